#pragma once
// A viewing password from where a user keeps it: the first line of a file, or typed at the terminal
// without being shown. It is never echoed, logged or quoted in an error.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace taliro::tools {

// The first line of the file (a regular file or a pipe), without its line end.
Result<std::string> passwordFromFile(const std::string& path);

// Asks on standard error and reads a line from standard input with echo off, when standard input is
// a terminal; nullopt when it is not, or when stopRequested() turns true while it waits.
std::optional<std::string> promptPassword(std::string_view prompt,
                                          const std::function<bool()>& stopRequested);

}  // namespace taliro::tools
