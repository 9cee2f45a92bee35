#pragma once
// The portal backend of the capture: the screen (or the window) the user picked in the desktop's own
// dialog, as the screencast's PipeWire stream shows it, the newest frame at each grab. A --region crops
// the monitor's stream; a change of the stream's size ends the recording as a closed window does.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/pointer_position.h"
#include "platform/result.h"
#include "taliro/capture/capture_source.h"
#include "taliro/capture/capture_target.h"
#include "taliro/capture/pipewire_stream.h"
#include "taliro/capture/portal_session.h"

namespace taliro::tools::capture {

struct PortalOpening {
  bool forgetSharing = false;                      // --forget: drop the kept restore tokens first
  std::function<bool()> stopRequested;             // asked while the dialog is up
  std::function<void(const std::string&)> notice;  // one line for the user
};

class PortalCapture final : public CaptureSource {
 public:
  static Result<std::unique_ptr<PortalCapture>, PortalFailure> open(const CaptureTarget& target,
                                                                    const PortalOpening& how);

  std::int32_t width() const override { return area_.width; }
  std::int32_t height() const override { return area_.height; }
  Result<GrabStatus> grab(GrabbedFrame& frame) override;

 private:
  PortalCapture(std::unique_ptr<PortalSession> session, std::unique_ptr<PipewireStream> stream,
                PixelRect area, StreamFrame first);

  std::unique_ptr<PortalSession> session_;
  std::unique_ptr<PipewireStream> stream_;
  PixelRect area_;
  StreamFrame frame_;
  std::int32_t streamWidth_;
  std::int32_t streamHeight_;
  core::PointerPosition pointer_;
  bool firstGrab_ = true;
};

}  // namespace taliro::tools::capture
