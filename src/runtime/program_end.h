#pragma once
// The orderly end of the process, which every end goes through: the ending flag, the end handler run
// exactly once and on the UI thread, the window records and the late-bound libraries released, the process
// gone with its status.
namespace taliro::runtime {

using EndHandler = void (*)();

void setEndHandler(EndHandler handler);
// A fatal report withdraws the end handler: the program's own clean-up is not run on that path.
void withdrawEndHandler();

// Gives back the libraries loaded for external commands. Every end runs it after the end handler, the
// fatal one as well.
using LibraryRelease = void (*)();
void setLibraryRelease(LibraryRelease release);

// Ends the process with exitCode. From another thread the request is carried out by the UI thread while
// the caller waits; the call returns only when an end is already under way.
void endProgram(int exitCode);

}  // namespace taliro::runtime
