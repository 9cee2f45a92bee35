/*
 * Names the request behind each portal call, so that its answer can be listened for in advance,
 * and sorts the answer's code.
 */
#include "taliro/capture/portal_request.h"

#include <unistd.h>

#include <atomic>

namespace taliro::tools::capture {

std::string nextHandleToken() {
  // Atomic, so two threads cannot draw the same number; process 4242 gets taliro_4242_1 first.
  static std::atomic<unsigned> counter{0};
  return "taliro_" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1) + 1);
}

std::string requestObjectPath(std::string_view uniqueName, std::string_view token) {
  // The bus name :1.42 ends up as 1_42 in the path.
  std::string sender(uniqueName.starts_with(':') ? uniqueName.substr(1) : uniqueName);
  for (char& c : sender) {
    if (c == '.') c = '_';
  }
  return "/org/freedesktop/portal/desktop/request/" + sender + "/" + std::string(token);
}

PortalAnswer portalAnswerOf(std::uint32_t code) {
  if (code == 0) return PortalAnswer::accepted;
  if (code == 1) return PortalAnswer::cancelled;
  return PortalAnswer::failed;
}

Error refusedDialog(std::string_view call, PortalAnswer answer) {
  // Only a cancellation gets its own text; other answers name the refused call.
  if (answer == PortalAnswer::cancelled) {
    return makeError("the screen sharing dialog was cancelled; nothing was written");
  }
  return makeError("the desktop's screencast portal refused " + std::string(call) + "; nothing was written");
}

}  // namespace taliro::tools::capture
