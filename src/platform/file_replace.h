#pragma once
// Writing a whole file in place of the one that may be there, and the separator of the system's paths.
#include <string>
#include <string_view>

namespace taliro::platform {

#ifdef _WIN32
inline constexpr char pathSeparator = '\\';
#else
inline constexpr char pathSeparator = '/';
#endif

// Creates or truncates the file (UTF-8 path) and writes the bytes; false when any of it fails. A link
// planted at the path is not followed: the write must not reach some other file of the user's.
bool replaceFile(const std::string& path, std::string_view bytes);

}  // namespace taliro::platform
