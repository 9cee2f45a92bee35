/*
 * Opens a desktop screencast and hands out its newest frame at each grab. open goes from the
 * restore token to the portal session, then to the PipeWire stream and its first frame, because
 * each step needs what the one before gave. The stream's size at that point is the yardstick: a
 * region is checked against it once, and grab compares later frames with it. grab refills one kept
 * frame and lends the caller a view of it.
 */
#include "taliro/capture/portal_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "taliro/capture/restore_token_store.h"

namespace taliro::tools::capture {
namespace {

// When this runs out, open does not fail but starts from a black frame, provided the portal gave a
// size.
constexpr std::chrono::seconds firstFrameWait{1};

PortalFailure failure(std::string what) {
  return {std::move(what), false};
}

std::string sizeText(std::int32_t width, std::int32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

// The size and the pointer are read from frame_, not from first, which is already moved from;
// frame_ must therefore stay declared before them in the class.
PortalCapture::PortalCapture(std::unique_ptr<PortalSession> session, std::unique_ptr<PipewireStream> stream,
                             PixelRect area, StreamFrame first)
    : session_(std::move(session)),
      stream_(std::move(stream)),
      area_(area),
      frame_(std::move(first)),
      streamWidth_(frame_.streamWidth),
      streamHeight_(frame_.streamHeight),
      pointer_(frame_.pointer.value_or(core::PointerPosition{})) {}

Result<std::unique_ptr<PortalCapture>, PortalFailure> PortalCapture::open(const CaptureTarget& target,
                                                                          const PortalOpening& how) {
  const SourceKind kind = target.kind == TargetKind::window ? SourceKind::window : SourceKind::monitor;
  const auto folder = restoreTokenFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  std::optional<RestoreTokenStore> store;
  // Without a folder the store stays empty and the capture goes on with no token loaded or saved.
  if (folder) store.emplace(*folder);
  if (store && how.forgetSharing) {
    if (auto error = store->forget()) return failure(error->what);
  }
  const std::optional<std::string> token = store && !how.forgetSharing ? store->load(kind) : std::nullopt;
  auto session = PortalSession::start({kind, token}, how.stopRequested);
  if (!session) return session.error();
  const PortalStreamGrant& grant = (*session)->grant();
  if (!grant.cursorNotice.empty()) how.notice(grant.cursorNotice);
  if (store && grant.restoreToken) {
    if (auto error = store->save(kind, *grant.restoreToken))
      how.notice(error->what + "; the desktop will ask again");
  }
  const std::optional<PixelRect> crop =
      target.kind == TargetKind::region ? std::optional<PixelRect>(target.region) : std::nullopt;
  // The session keeps its own descriptor; PipeWire takes this one.
  const int fd = ::fcntl(grant.pipewireFd, F_DUPFD_CLOEXEC, 3);
  if (fd < 0) return failure("cannot take the screencast's PipeWire connection");
  auto stream = PipewireStream::connect(fd, grant.nodeId, crop);
  if (!stream) return failure(stream.error().what);
  auto arrived = (*stream)->waitForFirstFrame(firstFrameWait);
  if (!arrived) return failure(arrived.error().what);
  StreamFrame first;
  if (*arrived) {
    if ((*stream)->takeNewest(first) != StreamTake::frame) return failure((*stream)->lostReason());
  } else {
    // The stream's first frame is still to come: the frames start black at the size the portal gave.
    if (grant.width <= 0 || grant.height <= 0) return failure("the screencast stream sent no frame");
    first.streamWidth = grant.width;
    first.streamHeight = grant.height;
    const PixelRect area = crop.value_or(PixelRect{0, 0, grant.width, grant.height});
    // A region outside the stream gets no pixels here and is refused below. The factors are
    // widened before multiplying; 1920x1080 needs 8,294,400 bytes.
    if (area.width > 0 && area.height > 0 && intersection(area, {0, 0, grant.width, grant.height}) == area) {
      first.pixels.assign(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) * 4,
                          0);
    }
    how.notice("the desktop sends no picture until the screen changes; the recording is black until then");
  }
  const PixelRect whole{0, 0, first.streamWidth, first.streamHeight};
  const PixelRect area = crop.value_or(whole);
  // The intersection equals the crop only when the crop lies wholly inside: 800x600 at 1500,0 on a
  // 1920x1080 stream would end at 2300 and is refused.
  if (crop && intersection(*crop, whole) != *crop) {
    return failure("--region " + sizeText(crop->width, crop->height) + "+" + std::to_string(crop->x) + "+" +
                   std::to_string(crop->y) + " reaches beyond the " + sizeText(whole.width, whole.height) +
                   " screen shared");
  }
  return std::unique_ptr<PortalCapture>(
      new PortalCapture(std::move(*session), std::move(*stream), area, std::move(first)));
}

Result<GrabStatus> PortalCapture::grab(GrabbedFrame& frame) {
  StreamTake take = StreamTake::frame;
  // The first grab uses the frame open already took; taking again here could swap it away
  // unrecorded.
  if (!firstGrab_) take = stream_->takeNewest(frame_);
  if (take == StreamTake::lost) return makeError(stream_->lostReason());
  if (frame_.streamWidth != streamWidth_ || frame_.streamHeight != streamHeight_)
    return GrabStatus::windowClosed;
  // Without news of the pointer, the last known position is repeated.
  if (frame_.pointer) pointer_ = *frame_.pointer;
  // A view into frame_, not a copy: it holds until the next grab takes into the same frame_.
  frame.pixels = {.firstRow = frame_.pixels.data(),
                  .strideBytes = static_cast<std::size_t>(area_.width) * 4,
                  .width = area_.width,
                  .height = area_.height,
                  .layout = PixelLayout::picture32};
  frame.pointer = pointer_;
  // A tick without a new frame is a frame without changes.
  if (firstGrab_) {
    // No earlier frame was handed out to compare with, so a change anywhere must be assumed.
    frame.changedAreas.reset();
  } else if (take == StreamTake::nothingNew) {
    frame.changedAreas = std::vector<PixelRect>{};
  } else {
    frame.changedAreas = frame_.changedAreas;
  }
  firstGrab_ = false;
  return GrabStatus::grabbed;
}

}  // namespace taliro::tools::capture
