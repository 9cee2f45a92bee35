#pragma once
// The loaded windows of the program, by definition. Loading raises creation finished, position changed
// and size changed in that order (each only while the window still exists) and only then shows it.
#include "runtime/definitions.h"
#include "runtime/window.h"

namespace taliro::runtime {

// Where windows loaded from now on get their peers; the toolkit's unless told otherwise (tests give a
// stand-in that needs no display).
void setPeerFactory(platform::PeerFactory& peers);

// Loads a window that is not modal; on the UI thread. Raises "载入启动窗口失败" when it cannot be made.
Window& loadWindow(const WindowDef& def);

// Loads a window modally and returns when it has been closed. While it is shown the other windows are
// disabled; afterwards they get back the state they had. Callable from any thread.
void loadWindowModal(const WindowDef& def);

// The loaded window of a definition, or nullptr.
Window* findWindow(const WindowDef& def);
// The loaded window of a definition; the fatal report when it is not loaded.
Window& loadedWindow(const WindowDef& def);

// Raises about to be destroyed, then destroys the window.
void closeWindow(const WindowDef& def);
// Closes the window after the current handler has returned.
void requestClose(const WindowDef& def);

// Drops every window record without raising anything (program end).
void releaseAllWindows();

}  // namespace taliro::runtime
