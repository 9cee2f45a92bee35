/*
 * Has the server collect the areas drawn on and fetches them as rectangles. create() makes two
 * server-side objects, a damage record and an empty region; take() moves the record into the
 * region and reads that back. Both live on the connection, so the X11Display has to outlive this
 * object.
 */
#include "taliro/capture/x11_damage.h"

#include <X11/extensions/Xfixes.h>

namespace taliro::tools::capture {

std::unique_ptr<X11Damage> X11Damage::create(X11Display& display) {
  Display* x = display.get();
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XDamageQueryExtension(x, &eventBase, &errorBase) || !XFixesQueryExtension(x, &eventBase, &errorBase)) {
    return nullptr;
  }
  // Regions need XFixes 2; asking for the versions also tells the server which protocol we speak.
  if (!XFixesQueryVersion(x, &major, &minor) || major < 2 || !XDamageQueryVersion(x, &major, &minor)) {
    return nullptr;
  }
  display.catchErrors();
  // One event each time the damage becomes non-empty: the grabber reads and drops them.
  const Damage damage = XDamageCreate(x, display.root(), XDamageReportNonEmpty);
  const XserverRegion region = XFixesCreateRegion(x, nullptr, 0);
  // The creation requests get no reply, so a refusal shows only after a sync.
  if (display.errorAfterSync() != 0 || display.lost()) return nullptr;
  return std::unique_ptr<X11Damage>(new X11Damage(display, damage, region));
}

X11Damage::~X11Damage() {
  if (display_.lost()) return;
  XDamageDestroy(display_.get(), damage_);
  XFixesDestroyRegion(display_.get(), region_);
}

std::optional<std::vector<ScreenRect>> X11Damage::take() {
  Display* x = display_.get();
  display_.catchErrors();
  // With None as the repair region the whole record is emptied and its content put in region_ in
  // one request, so nothing drawn in between is lost.
  XDamageSubtract(x, damage_, None, region_);
  int count = 0;
  XRectangle* rectangles = XFixesFetchRegion(x, region_, &count);
  // The fetch waits for its reply, so an error from the subtraction has arrived by now too.
  if (display_.errorSoFar() != 0 || display_.lost()) {
    if (rectangles) XFree(rectangles);
    return std::nullopt;
  }
  std::vector<ScreenRect> areas;
  areas.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    areas.push_back({rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height});
  }
  if (rectangles) XFree(rectangles);
  return areas;
}

}  // namespace taliro::tools::capture
