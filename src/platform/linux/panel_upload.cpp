/*
 * Brings an area of the window up to date on the X server. Each send fits the mirror to the window
 * size, converts the area into it row by row and puts the resulting box with XShmPutImage or
 * XPutImage. Without a mirror image, or with a pixel format left to the toolkit, the area goes
 * through fl_draw_image instead. A shared image may still be read by the server after the put
 * returns, so the next conversion waits for it. The shared-memory switch and the counters are
 * common to all PanelUpload objects.
 */
#include "platform/linux/panel_upload.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>

#include "platform/server_pixel_format.h"

namespace taliro::platform {
namespace {

bool sharedMemoryAllowed = true;
UploadCounters counters;

// An Xlib error handler gets no pointer of the caller's, so it reports through this file-wide
// flag.
bool attachRefused = false;
// Stands in for Xlib's default handler, which would end the process on a refused attach. Xlib
// ignores the return value.
int noteRefusal(Display*, XErrorEvent*) {
  attachRefused = true;
  return 0;
}

}  // namespace

UploadCounters panelUploadCounters() {
  return counters;
}

void allowSharedMemoryUploads(bool allowed) {
  sharedMemoryAllowed = allowed;
}

// The window's content in the server's format, window-sized.
struct PanelUpload::Mirror {
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  bool shared = false;
  bool awaitingServer = false;  // shared puts the server may not have read yet
  ServerPixelFormat format;

  ~Mirror() {
    if (image == nullptr) return;
    if (shared) {
      // The sync waits until the server has processed the detach before the memory is unmapped on
      // this side.
      XShmDetach(fl_display, &segment);
      XSync(fl_display, False);
      XDestroyImage(image);  // frees the structure only
      shmdt(segment.shmaddr);
    } else {
      XDestroyImage(image);  // frees the data as well
    }
  }

  int width() const { return image == nullptr ? 0 : image->width; }
  int height() const { return image == nullptr ? 0 : image->height; }
  char* row(int y) const { return image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line; }

  static std::unique_ptr<Mirror> create(int width, int height) {
    auto mirror = std::make_unique<Mirror>();
    // A failed attachShared leaves image null, which is the signal to try the plain path. If that
    // fails too, image stays null and send falls back to the toolkit.
    if (sharedMemoryAllowed && XShmQueryExtension(fl_display)) mirror->attachShared(width, height);
    if (mirror->image == nullptr) mirror->allocatePlain(width, height);
    if (mirror->image != nullptr) {
      const XImage& made = *mirror->image;
      mirror->format = serverPixelFormat(made.bits_per_pixel, made.red_mask, made.green_mask, made.blue_mask,
                                         made.byte_order == LSBFirst);
    }
    return mirror;
  }

  void attachShared(int width, int height) {
    XImage* made =
        XShmCreateImage(fl_display, fl_visual->visual, static_cast<unsigned>(fl_visual->depth), ZPixmap,
                        nullptr, &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (made == nullptr) return;
    segment.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(made->bytes_per_line) * made->height, IPC_CREAT | 0600);
    // (void*)-1 is shmat's own failure value, so a failed shmget takes the same way out. The
    // segment is removed there only if it was made.
    void* address = segment.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
      if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
      XDestroyImage(made);
      return;
    }
    segment.shmaddr = made->data = static_cast<char*>(address);
    segment.readOnly = False;
    // A server on another machine refuses the segment; that is no error of ours, only the plain path.
    XSync(fl_display, False);
    attachRefused = false;
    // The sync just before has brought in the errors of earlier requests, so they went to the
    // previous handler. The one after XShmAttach fetches its answer while noteRefusal is still in
    // place; without it a refusal would arrive after the handler is restored.
    const auto previous = XSetErrorHandler(noteRefusal);
    const Status attached = XShmAttach(fl_display, &segment);
    XSync(fl_display, False);
    XSetErrorHandler(previous);
    // Marked for removal now, so it goes away with the last detach even if the process dies.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached || attachRefused) {
      // image and shared are still unset here, so the destructor will not touch this segment again
      // and create goes on to the plain path.
      XDestroyImage(made);
      shmdt(address);
      return;
    }
    image = made;
    shared = true;
  }

  void allocatePlain(int width, int height) {
    XImage* made =
        XCreateImage(fl_display, fl_visual->visual, static_cast<unsigned>(fl_visual->depth), ZPixmap, 0,
                     nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (made == nullptr) return;
    // Allocated with calloc because XDestroyImage releases a plain image's data with free.
    made->data =
        static_cast<char*>(std::calloc(static_cast<std::size_t>(made->bytes_per_line), made->height));
    if (made->data == nullptr) {
      XDestroyImage(made);
      return;
    }
    image = made;
  }
};

PanelUpload::PanelUpload() = default;
PanelUpload::~PanelUpload() = default;

void PanelUpload::fitMirror(int windowWidth, int windowHeight) {
  if (mirror_ && mirror_->width() == windowWidth && mirror_->height() == windowHeight) return;
  // The old mirror is destroyed before the new one is made, so two window-sized images are not
  // held at once.
  mirror_.reset();
  mirror_ = Mirror::create(windowWidth, windowHeight);
}

void PanelUpload::send(const PanelImage& image, int imageX, int imageY, const Rectangle& area,
                       int windowWidth, int windowHeight, bool onlyChanged) {
  if (area.width <= 0 || area.height <= 0) return;
  // Must be worked out before fitMirror, after which the sizes agree.
  const bool sizeChanged = !mirror_ || mirror_->width() != windowWidth || mirror_->height() != windowHeight;
  fitMirror(windowWidth, windowHeight);
  if (mirror_->image == nullptr || mirror_->format.path == PixelPath::toolkit) {
    sendThroughToolkit(image, imageX, imageY, area);
    return;
  }
  // A new mirror knows nothing of what the window shows.
  const Rectangle box = convert(image, imageX, imageY, area, onlyChanged && !sizeChanged);
  if (box.width > 0 && box.height > 0) put(box);
}

Rectangle PanelUpload::convert(const PanelImage& image, int imageX, int imageY, const Rectangle& area,
                               bool onlyChanged) {
  // The server may still be reading earlier puts out of the shared image.
  if (mirror_->awaitingServer) {
    XSync(fl_display, False);
    mirror_->awaitingServer = false;
  }
  const ServerPixelFormat& format = mirror_->format;
  // left and right start crossed over, so the first changed row sets both; top stays -1 until a
  // row has changed. For an area at (10, 20) where row 22 changed in columns 3 to 8 and row 24 in
  // 5 to 12 (ends excluded), the box is x 13, y 22, width 9, height 3.
  int left = area.width, right = 0, top = -1, bottom = -1;
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::uint32_t* from =
        image.pixels + static_cast<std::ptrdiff_t>(y - imageY) * image.width + (area.x - imageX);
    char* to = mirror_->row(y) + static_cast<std::ptrdiff_t>(area.x) * format.bytesPerPixel;
    // The row is converted even when everything is to be sent, since the put reads from the
    // mirror; only the reported range is then widened to the full row.
    std::pair<int, int> changed = convertRow(format, from, to, area.width);
    if (!onlyChanged) changed = {0, area.width};
    if (changed.first >= changed.second) continue;
    left = std::min(left, changed.first);
    right = std::max(right, changed.second);
    if (top < 0) top = y;
    bottom = y + 1;
  }
  if (top < 0) return {area.x, area.y, 0, 0};
  return {area.x + left, top, right - left, bottom - top};
}

void PanelUpload::put(const Rectangle& box) {
  XImage* image = mirror_->image;
  const auto width = static_cast<unsigned>(box.width), height = static_cast<unsigned>(box.height);
  if (mirror_->shared) {
    // Source and target positions are the same because the mirror is window-sized. The final False
    // asks for no completion event, which is why awaitingServer is set and convert syncs before
    // writing again.
    XShmPutImage(fl_display, fl_window, fl_gc, image, box.x, box.y, box.x, box.y, width, height, False);
    mirror_->awaitingServer = true;
  } else {
    XPutImage(fl_display, fl_window, fl_gc, image, box.x, box.y, box.x, box.y, width, height);
  }
  // Counts pixel data only, without row padding or request headers: a 100 x 20 box at 4 bytes per
  // pixel adds 2000 pixels and 8000 bytes.
  const auto pixels = static_cast<std::uint64_t>(width) * height;
  counters.pixels += pixels;
  counters.bytes += pixels * static_cast<std::uint64_t>(mirror_->format.bytesPerPixel);
  ++counters.requests;
}

namespace {

// Passed to rgbRow as its user data. fl_draw_image asks for positions relative to the area, and
// the origin turns them into image positions.
struct ToolkitRows {
  const PanelImage* image;
  int originX;  // image column of the area's first pixel
  int originY;
};

// The toolkit's own path takes RGB bytes.
void rgbRow(void* data, int x, int y, int width, uchar* out) {
  const auto* rows = static_cast<const ToolkitRows*>(data);
  const std::uint32_t* row = rows->image->pixels +
                             static_cast<std::ptrdiff_t>(rows->originY + y) * rows->image->width +
                             rows->originX + x;
  for (int i = 0; i < width; ++i) {
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x00123456 gives the bytes 12,
    // 34, 56 in hex. The casts drop the higher bits.
    out[3 * i] = static_cast<uchar>(row[i] >> 16);
    out[3 * i + 1] = static_cast<uchar>(row[i] >> 8);
    out[3 * i + 2] = static_cast<uchar>(row[i]);
  }
}

}  // namespace

void PanelUpload::sendThroughToolkit(const PanelImage& image, int imageX, int imageY, const Rectangle& area) {
  // May live on the stack, as fl_draw_image makes its calls to rgbRow before it returns.
  ToolkitRows rows{&image, area.x - imageX, area.y - imageY};
  fl_draw_image(rgbRow, &rows, area.x, area.y, area.width, area.height, 3);
  const auto pixels = static_cast<std::uint64_t>(area.width) * static_cast<std::uint64_t>(area.height);
  counters.pixels += pixels;
  counters.bytes += pixels * 3;
  ++counters.requests;
}

}  // namespace taliro::platform
