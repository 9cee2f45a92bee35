#pragma once
// The request half of the screencast portal's calls: each call names a handle token, the portal answers
// on a Request object whose path follows from the caller's unique bus name and that token, and the
// answer's code says whether the user agreed, cancelled the dialog or the call failed.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace taliro::tools::capture {

// A token for the handle_token and session_handle_token options: letters, digits and '_' only, as an
// object path element must be; unique within this process.
std::string nextHandleToken();

// "/org/freedesktop/portal/desktop/request/SENDER/TOKEN", SENDER being the unique name without its ':'
// and with every '.' as '_'.
std::string requestObjectPath(std::string_view uniqueName, std::string_view token);

enum class PortalAnswer { accepted, cancelled, failed };

// The Response signal's code: 0 accepted, 1 cancelled by the user, 2 (or anything else) failed.
PortalAnswer portalAnswerOf(std::uint32_t code);

// What the recorder says when the dialog gives no screen: a cancellation is the user's stop.
Error refusedDialog(std::string_view call, PortalAnswer answer);

}  // namespace taliro::tools::capture
