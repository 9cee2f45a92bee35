#pragma once
// The exit statuses every taliro command uses.
namespace taliro::tools {

inline constexpr int exitSuccess = 0;
inline constexpr int exitDoneWithProblems = 1;  // the work is done, but something is worth knowing
inline constexpr int exitFailure = 2;           // bad input or use; nothing was written
inline constexpr int exitInterrupted = 130;     // stopped by the user, after cleaning up

}  // namespace taliro::tools
