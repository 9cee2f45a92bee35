#pragma once
// Asks for a recording's viewing password in a small modal window. What is typed is masked on screen and
// never written anywhere.
#include <optional>
#include <string>

namespace taliro::tools::view {

// The typed text (UTF-8), or nullopt when the window was closed or Cancel was pressed.
std::optional<std::string> askForPassword(const std::string& recordingName);

}  // namespace taliro::tools::view
