/*
 * Turns a capture target into a fixed-size area of the screen and grabs it frame by frame. Opening
 * connects, works out the area, and sets up shared memory and damage reports where allowed; a grab
 * does without either when it is absent. Each grab reads the pending events, follows the window,
 * takes the damage, fetches the pixels and then asks for the pointer, in that order. The pixels
 * handed out lie in the shared image or in pixels_, both of which are reused by later grabs.
 */
#include "taliro/capture/x11_grabber.h"

#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

#include "taliro/capture/bgrx_conversion.h"

namespace taliro::tools::capture {
namespace {

std::string sizeText(const ScreenRect& rect) {
  return std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

std::string hexadecimal(std::uint32_t id) {
  // The longest text, 0xffffffff, takes 10 characters and the closing null.
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", id);
  return text;
}

platform::ServerPixelFormat formatOf(const XImage& image) {
  return platform::serverPixelFormat(image.bits_per_pixel, image.red_mask, image.green_mask, image.blue_mask,
                                     image.byte_order == LSBFirst);
}

}  // namespace

Result<ScreenRect> X11Grabber::areaOf(X11Display& display, const CaptureTarget& target) {
  const ScreenRect screen = display.screenRect();
  switch (target.kind) {
    case TargetKind::wholeScreen:
      return screen;
    case TargetKind::region:
      // The overlap equals the region only when all of it is on the screen. On a 1920x1080 screen,
      // 800x600 at 1500,0 overlaps in 420x600 and is refused.
      if (intersection(target.region, screen) != target.region) {
        return makeError("--region " + sizeText(target.region) + "+" + std::to_string(target.region.x) + "+" +
                         std::to_string(target.region.y) + " reaches beyond the " + sizeText(screen) +
                         " screen of " + display.name());
      }
      return target.region;
    case TargetKind::window: {
      // Unlike a region, a window may reach beyond the screen; grabByCopy() fills that part with
      // black.
      auto area = display.windowArea(target.window);
      if (!area)
        return makeError("there is no window " + hexadecimal(target.window) + " on " + display.name());
      // Tells us when the window is destroyed.
      XSelectInput(display.get(), target.window, StructureNotifyMask);
      return *area;
    }
  }
  return screen;
}

Result<std::unique_ptr<X11Grabber>> X11Grabber::open(const CaptureTarget& target, CaptureSettings settings) {
  auto display = X11Display::open(target.display);
  if (!display) return display.error();
  auto area = areaOf(**display, target);
  if (!area) return area.error();
  if (!fitsFrameLimits(area->width, area->height)) {
    return makeError("the area to record, " + sizeText(*area) + ", is larger than a frame may be");
  }
  const std::optional<Window> window =
      target.kind == TargetKind::window ? std::optional<Window>(target.window) : std::nullopt;
  std::unique_ptr<X11Grabber> grabber(new X11Grabber(std::move(*display), *area, window));
  // The local display was moved into the grabber and is empty now, so the connection is reached
  // through its new owner.
  X11Display& connection = *grabber->display_;
  if (settings.allowSharedMemory)
    grabber->shared_ = X11SharedImage::create(connection, area->width, area->height);
  if (settings.allowDamageReports) grabber->damage_ = X11Damage::create(connection);
  return grabber;
}

// Every event is read off as it comes (a destroyed window, damage turning non-empty), so none piles up;
// true when the recorded window was destroyed.
bool X11Grabber::readEvents() {
  bool destroyed = false;
  // XNextEvent() blocks on an empty queue, so XPending() is asked first. The loop goes on after a
  // DestroyNotify to empty the queue.
  while (XPending(display_->get()) > 0) {
    XEvent event;
    XNextEvent(display_->get(), &event);
    if (window_ && event.type == DestroyNotify && event.xdestroywindow.window == *window_) destroyed = true;
  }
  return destroyed;
}

// False once the window is gone; a lost connection is told apart by the caller.
bool X11Grabber::followWindow() {
  // Only the position is renewed. The size stays as it was at the start, so a resized window does
  // not change the size of the frames.
  auto position = display_->windowPosition(*window_, area_.width, area_.height);
  // With the connection lost this returns true, so that grab() goes on to its own check and
  // reports an error, not a closed window.
  if (!position) return display_->lost();
  area_ = *position;
  return true;
}

std::optional<std::vector<PixelRect>> X11Grabber::changedAreas(
    const std::optional<std::vector<ScreenRect>>& drawn) const {
  // After a move each pixel of the frame shows another place on the screen, so the reports say
  // nothing about the difference. An empty list, in contrast, means that nothing changed.
  if (!drawn || lastArea_ != area_) return std::nullopt;
  std::vector<PixelRect> areas;
  for (const ScreenRect& rect : *drawn) {
    const ScreenRect inside = intersection(rect, area_);
    if (inside.width == 0) continue;
    // From screen to frame coordinates: for an 800x600 area at 100,50, a 40x20 rectangle at 90,60
    // is cut to 30x20 at 100,60 and becomes 30x20 at 0,10.
    areas.push_back({inside.x - area_.x, inside.y - area_.y, inside.width, inside.height});
  }
  return areas;
}

Error X11Grabber::lostOrRefused() const {
  if (display_->lost()) return makeError("lost the connection to the X display " + display_->name());
  return makeError("the X server of " + display_->name() + " refused to give the screen's pixels");
}

// The view points into pixels_ without owning it, so it must be made after the resize, which may
// move the buffer.
FrameView X11Grabber::ownPixels() const {
  return {.firstRow = pixels_.data(),
          .strideBytes = static_cast<std::size_t>(area_.width) * 4,
          .width = area_.width,
          .height = area_.height,
          .layout = PixelLayout::picture32};
}

std::optional<Error> X11Grabber::grabShared(FrameView& view) {
  if (!shared_->grab(area_.x, area_.y)) return lostOrRefused();
  const XImage& image = shared_->image();
  const platform::ServerPixelFormat format = formatOf(image);
  const auto stride = static_cast<std::size_t>(image.bytes_per_line);
  const auto* data = reinterpret_cast<const std::uint8_t*>(image.data);
  // Rows already in the right layout are handed out straight from the shared image, without a
  // copy.
  if (isBgrx(format)) {
    view = {.firstRow = data,
            .strideBytes = stride,
            .width = area_.width,
            .height = area_.height,
            .layout = PixelLayout::picture32};
    return std::nullopt;
  }
  pixels_.resize(static_cast<std::size_t>(area_.width) * area_.height * 4);
  convertToBgrx(data, stride, format, area_.width, area_.height, pixels_.data(), ownPixels().strideBytes);
  view = ownPixels();
  return std::nullopt;
}

// The part of the area on the screen comes over the connection; the rest (a window partly off the
// screen) is black.
std::optional<Error> X11Grabber::grabByCopy(FrameView& view) {
  pixels_.resize(static_cast<std::size_t>(area_.width) * area_.height * 4);
  const ScreenRect visible = intersection(area_, display_->screenRect());
  // pixels_ still holds the frame before, whose pixels would otherwise show through where the
  // window is off the screen.
  if (visible != area_) std::memset(pixels_.data(), 0, pixels_.size());
  view = ownPixels();
  // Wholly off the screen: the black frame is the result, and there is nothing to ask the server
  // for.
  if (visible.width == 0) return std::nullopt;
  display_->catchErrors();
  // Only the visible part is requested, since the server answers a rectangle reaching beyond the
  // root window with an error.
  XImage* image =
      XGetImage(display_->get(), display_->root(), visible.x, visible.y, static_cast<unsigned>(visible.width),
                static_cast<unsigned>(visible.height), AllPlanes, ZPixmap);
  if (image == nullptr || display_->errorSoFar() != 0) {
    if (image != nullptr) XDestroyImage(image);
    return lostOrRefused();
  }
  // Where the visible part starts in the frame. A window of 800x600 at -100,-50 shows from 0,0, so
  // the offset is 50 rows of 3200 bytes plus 100 pixels of 4, 160400 bytes.
  const std::size_t offset = static_cast<std::size_t>(visible.y - area_.y) * view.strideBytes +
                             static_cast<std::size_t>(visible.x - area_.x) * 4;
  convertToBgrx(reinterpret_cast<const std::uint8_t*>(image->data),
                static_cast<std::size_t>(image->bytes_per_line), formatOf(*image), visible.width,
                visible.height, pixels_.data() + offset, view.strideBytes);
  XDestroyImage(image);
  return std::nullopt;
}

// The damage is taken before the pixels: whatever is drawn after that is either in this grab already
// or reported with the next one, so no change goes unseen.
Result<GrabStatus> X11Grabber::grab(GrabbedFrame& frame) {
  if (display_->lost()) return lostOrRefused();
  if (readEvents() || (window_ && !followWindow())) return GrabStatus::windowClosed;
  const std::optional<std::vector<ScreenRect>> drawn = damage_ ? damage_->take() : std::nullopt;
  // Catches a connection lost while following the window or taking the damage, before any pixels
  // are asked for.
  if (display_->lost()) return lostOrRefused();
  // The shared image covers the whole area, so it serves only while all of that is on the screen;
  // otherwise the copy is used for this frame.
  const bool onScreen = intersection(area_, display_->screenRect()) == area_;
  auto error = shared_ && onScreen ? grabShared(frame.pixels) : grabByCopy(frame.pixels);
  if (error) return *error;
  // While the pointer is on another screen, pointer_ keeps its last position.
  if (auto pointer = display_->pointer()) pointer_ = {pointer->x - area_.x, pointer->y - area_.y};
  if (display_->lost()) return lostOrRefused();
  frame.pointer = pointer_;
  frame.changedAreas = changedAreas(drawn);
  // Set after changedAreas(), which needs the area of the grab before; set earlier, a move would
  // go unnoticed.
  lastArea_ = area_;
  return GrabStatus::grabbed;
}

}  // namespace taliro::tools::capture
