#include "taliro/capture/x11_shared_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xutil.h>

namespace taliro::tools::capture {

X11SharedImage::~X11SharedImage() {
  if (attached_ && !display_.lost()) {
    XShmDetach(display_.get(), &segment_);
    XSync(display_.get(), False);
  }
  if (segment_.shmaddr != nullptr) shmdt(segment_.shmaddr);
  if (image_ != nullptr) {
    // Both point into memory Xlib did not allocate: the segment and segment_.
    image_->data = nullptr;
    image_->obdata = nullptr;
    XDestroyImage(image_);
  }
}

std::unique_ptr<X11SharedImage> X11SharedImage::create(X11Display& display, std::int32_t width,
                                                       std::int32_t height) {
  Display* x = display.get();
  if (!XShmQueryExtension(x)) return nullptr;
  std::unique_ptr<X11SharedImage> shared(new X11SharedImage(display));
  XShmSegmentInfo& segment = shared->segment_;
  segment.shmid = -1;
  XImage* image = shared->image_ =
      XShmCreateImage(x, display.visual(), static_cast<unsigned>(display.depth()), ZPixmap, nullptr, &segment,
                      static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image == nullptr) return nullptr;
  const std::size_t bytes =
      static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height);
  // Readable by this user only: the screen's pixels are nobody else's business.
  segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (segment.shmid < 0) return nullptr;
  void* address = shmat(segment.shmid, nullptr, 0);
  // Removed now, freed by the system once both sides have detached, however the process ends.
  shmctl(segment.shmid, IPC_RMID, nullptr);
  if (address == reinterpret_cast<void*>(-1)) return nullptr;
  segment.shmaddr = image->data = static_cast<char*>(address);
  segment.readOnly = False;
  // The server may refuse the segment only when it tries to attach it: wait for its answer.
  display.catchErrors();
  const Status attached = XShmAttach(x, &segment);
  if (display.errorAfterSync() != 0 || !attached || display.lost()) return nullptr;
  shared->attached_ = true;
  return shared;
}

bool X11SharedImage::grab(std::int32_t x, std::int32_t y) {
  display_.catchErrors();
  const Bool done = XShmGetImage(display_.get(), display_.root(), image_, x, y, AllPlanes);
  return done && display_.errorSoFar() == 0 && !display_.lost();
}

}  // namespace taliro::tools::capture
