#pragma once
// Our own modal message box: title, a stop or information icon, text, one OK button. It blocks the
// calling thread until OK is pressed or the box is closed; the other thread goes on meanwhile. Where no
// display can be reached, the text is written to standard error (UTF-8) instead and the call returns.
#include <string_view>

namespace taliro::platform {

enum class BoxIcon { stop, information };

void showMessageBox(std::string_view titleUtf8, std::string_view textUtf8, BoxIcon icon);

}  // namespace taliro::platform
