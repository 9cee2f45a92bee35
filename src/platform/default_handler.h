#pragma once
// Hands a web address to the desktop's default handler (xdg-open). Only http and https addresses leave
// the program: a recording must not be able to make the desktop open local files or run other handlers.
#include <optional>
#include <string>
#include <string_view>

namespace taliro::platform {

// What is handed to the handler for an address: an address that starts with "http://" or "https://" as
// it is, one that starts with "www." behind "http://" (each prefix in any case). Nothing for any other
// address, nor for one that holds control characters, which a handler could take for a line or argument
// break.
std::optional<std::string> webAddressToOpen(std::string_view utf8Address);

// Starts the desktop's handler (xdg-open; on Windows the shell) with the address (GBK inside, UTF-8 or
// UTF-16 for the desktop) as its only argument, without a
// shell, and does not wait for it. False when the address is refused or nothing could be started.
bool openWithDefaultHandler(std::string_view gbkAddress);

}  // namespace taliro::platform
