#pragma once
// A screencast session with the desktop's portal (org.freedesktop.portal.ScreenCast on the session
// bus): CreateSession, SelectSources, Start (the desktop's own dialog, where the user picks the monitor
// or the window), then OpenPipeWireRemote. What comes out is the PipeWire connection and the stream to
// record; the session closes with the object.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/result.h"
#include "taliro/capture/restore_token_store.h"

namespace taliro::tools::capture {

struct PortalSessionRequest {
  SourceKind source = SourceKind::monitor;
  std::optional<std::string> restoreToken;  // from the last recording of the same kind of source
};

struct PortalStreamGrant {
  int pipewireFd = -1;  // owned by the session
  std::uint32_t nodeId = 0;
  std::int32_t width = 0;  // the stream's size as the portal gives it; 0 when it does not say
  std::int32_t height = 0;
  std::optional<std::string> restoreToken;  // to keep for the next recording
  std::string cursorNotice;                 // empty when the pointer is recorded
};

struct PortalFailure {
  std::string what;
  bool byUser = false;  // the dialog was cancelled or a stop signal came: the user's own stop
};

class PortalSession {
 public:
  // stopRequested is asked while the dialog is up; true ends the wait as the user's stop.
  static Result<std::unique_ptr<PortalSession>, PortalFailure> start(
      const PortalSessionRequest& request, const std::function<bool()>& stopRequested);
  ~PortalSession();
  PortalSession(const PortalSession&) = delete;
  PortalSession& operator=(const PortalSession&) = delete;

  const PortalStreamGrant& grant() const { return grant_; }

 private:
  struct Bus;
  PortalSession(std::unique_ptr<Bus> bus, std::string sessionHandle, PortalStreamGrant grant);

  std::unique_ptr<Bus> bus_;
  std::string sessionHandle_;
  PortalStreamGrant grant_;
};

}  // namespace taliro::tools::capture
