#pragma once
// The viewer's window: the picture above, and below it the timeline, a row with the play/pause button,
// the time, the frame number and the speed, and a line for messages. Keys and pointer go to the controller;
// what it says is shown here. The playback timer and the hand-over of the seek index, built on another
// thread and handed over as it grows, live here.
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>

#include <memory>
#include <string>

#include "taliro/view/background_indexing.h"
#include "taliro/view/viewer_controller.h"
#include "taliro/view/window/picture_view.h"
#include "taliro/view/window/timeline_view.h"

namespace taliro::tools::view {

class ViewerWindow : public Fl_Double_Window {
 public:
  // title: UTF-8; recordingPath: where saved frames go beside.
  ViewerWindow(ViewerController& controller, const std::string& title, std::string recordingPath);
  ~ViewerWindow() override;

  // Builds the seek index on a thread of its own and hands it to the controller as it grows, the progress on
  // the message line.
  void buildIndexInBackground(const core::FrameEntries& entries, const seek::CompositionBasis& basis,
                              unsigned workers);

  void resize(int x, int y, int width, int height) override;

 protected:
  int handle(int event) override;

 private:
  // What a hand-over of the index finds still there when it runs; the window may be gone by then.
  struct IndexHandOff {
    bool windowOpen = true;  // UI thread only
  };

  void useIndex(std::unique_ptr<seek::SeekIndex> index);
  void layOut();
  void perform(ViewerAction action);
  void leave();
  void saveFrame();
  // afterWork: the controller has just worked on the frame (a tick), not only been asked for one.
  void frameMaybeChanged(bool afterWork);
  void showState();
  // aboutTheFrame: the message goes when another frame is shown.
  void say(const std::string& message, bool aboutTheFrame);
  void schedulePlayback();
  static void playbackTick(void* window);

  ViewerController* controller_;
  std::string recordingPath_;
  PictureView* picture_;
  Fl_Button* playButton_;
  TimelineView* timeline_;
  Fl_Box* time_;
  Fl_Box* frameNumber_;
  Fl_Box* speed_;
  Fl_Box* message_;
  bool messageAboutFrame_ = false;
  bool sayingSeeking_ = false;
  std::int32_t shownFrame_ = -1;
  std::shared_ptr<IndexHandOff> handOff_ = std::make_shared<IndexHandOff>();
  std::unique_ptr<BackgroundIndexing> indexing_;
};

}  // namespace taliro::tools::view
