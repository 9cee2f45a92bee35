#pragma once
// The recording loader: on its own thread it cuts the recording out of the program's own file, reads the
// header (title, caption, password gate, address, frame size, rate), sizes the draw panel and splits the
// frame entries, handing every result to the UI thread.
namespace taliro::recording {

// Creation-finished steps on the UI thread: the program's own file into the model, then the loader thread.
void readOwnExecutable();
void startLoader();

// The loader thread's body.
void loadRecording();

// Called on the UI thread at program end: later hand-offs of the loader are dropped, and the loader is
// waited for until it has returned or is blocked where it touches nothing.
void stopLoader();

}  // namespace taliro::recording
