/*
 * Shows a recording in an FLTK window and turns keys, button clicks and timeline drags into calls
 * on the controller. Most input ends in frameMaybeChanged, which compares the controller's frame
 * with the one last shown, settles the message line, refreshes the labels and sets the timer
 * again. That timer calls playbackTick, which lets the controller work and comes back to
 * frameMaybeChanged, so playback and long seeks run as a chain of one-shot timeouts on the UI
 * thread. The seek index comes from another thread and enters only through a function posted to
 * the UI thread.
 */
#include "taliro/view/window/viewer_window.h"

#include <FL/Fl.H>

#include <algorithm>

#include "platform/toolkit.h"
#include "platform/ui_thread.h"
#include "taliro/view/frame_png.h"

namespace taliro::tools::view {
namespace {

using Clock = std::chrono::steady_clock;

// layOut uses 80 of these: 4 above the timeline, 20 for it, 4 between, 26 for the row, 2 between,
// 24 for the message. A taller row needs a larger bar.
constexpr int barHeight = 86;  // the timeline, the row of controls, the line of messages
constexpr int margin = 8;
constexpr int rowHeight = 26;
constexpr int messageHeight = 24;
constexpr int buttonWidth = 64;
constexpr int timeWidth = 120;
constexpr int frameWidth = 150;
constexpr int speedWidth = 140;
constexpr int minimumWidth = 480;
constexpr int minimumHeight = 300;
constexpr double screenShare = 0.9;

// The frame at its size with the bar below it, within most of the screen, centred on it.
platform::Rectangle placementFor(const graphics::Picture& picture) {
  const platform::Rectangle screen = platform::primaryScreen();
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires, even on a tiny screen. A picture 1920 wide on a screen 1600 wide gets 1440; one 200
  // wide gets 480.
  const int width = std::clamp(picture.width(), minimumWidth,
                               std::max(minimumWidth, static_cast<int>(screen.width * screenShare)));
  const int height = std::clamp(picture.height() + barHeight, minimumHeight,
                                std::max(minimumHeight, static_cast<int>(screen.height * screenShare)));
  return {screen.x + (screen.width - width) / 2, screen.y + (screen.height - height) / 2, width, height};
}

// The toolkit's keys the viewer knows by name; any other key counts by the one character it types.
struct NamedKey {
  int toolkitKey;
  Key key;
  char character;
};
constexpr NamedKey namedKeys[] = {
    {FL_Left, Key::left, 0},
    {FL_Right, Key::right, 0},
    {FL_Home, Key::home, 0},
    {FL_End, Key::end, 0},
    {FL_Escape, Key::escape, 0},
    {FL_KP + '+', Key::character, '+'},
    {FL_KP + '-', Key::character, '-'},
};

// Reads shift and ctrl from the toolkit's current event, so it must be called while that event is
// being handled. Named keys are matched first, whatever text they carry.
std::optional<KeyPress> keyPressOf(int key, const char* text) {
  KeyPress press{.shift = Fl::event_state(FL_SHIFT) != 0, .ctrl = Fl::event_state(FL_CTRL) != 0};
  for (const NamedKey& named : namedKeys) {
    if (named.toolkitKey != key) continue;
    press.key = named.key;
    press.character = named.character;
    return press;
  }
  // Only text of exactly one byte counts. A character outside ASCII takes several bytes in UTF-8
  // and gives no key press.
  if (text == nullptr || text[0] == '\0' || text[1] != '\0') return std::nullopt;
  press.character = text[0];
  return press;
}

}  // namespace

ViewerWindow::ViewerWindow(ViewerController& controller, const std::string& title, std::string recordingPath)
    : Fl_Double_Window(0, 0, minimumWidth, minimumHeight),
      controller_(&controller),
      recordingPath_(std::move(recordingPath)) {
  copy_label(title.c_str());
  xclass("taliro-player");
  // The base constructor leaves the window open as the current group, so each widget made before
  // end() becomes its child and is deleted with it. The pointers kept here own nothing.
  picture_ = new PictureView(0, 0, w(), h() - barHeight, controller.picture());
  picture_->onDoubleClick([this] { perform(ViewerAction::toggleFullScreen); });
  // Dragging only asks for frames, hence the false: the work on them is done by later ticks.
  timeline_ = new TimelineView(0, 0, 10, 20,
                               {.held = [this] { controller_->holdTimeline(Clock::now()); },
                                .moved =
                                    [this](std::int32_t frame) {
                                      controller_->seekTo(frame, Clock::now());
                                      frameMaybeChanged(false);
                                    },
                                .released =
                                    [this] {
                                      controller_->releaseTimeline(Clock::now());
                                      frameMaybeChanged(false);
                                    }});
  playButton_ = new Fl_Button(0, 0, buttonWidth, rowHeight);
  playButton_->callback(
      [](Fl_Widget*, void* window) {
        static_cast<ViewerWindow*>(window)->perform(ViewerAction::togglePlaying);
      },
      this);
  time_ = new Fl_Box(0, 0, timeWidth, rowHeight);
  frameNumber_ = new Fl_Box(0, 0, frameWidth, rowHeight);
  speed_ = new Fl_Box(0, 0, speedWidth, rowHeight);
  message_ = new Fl_Box(0, 0, 10, rowHeight);
  for (Fl_Widget* widget :
       std::initializer_list<Fl_Widget*>{playButton_, time_, frameNumber_, speed_, message_}) {
    // Without focus of its own, the button does not take keys such as the space bar from the
    // window's handle.
    widget->clear_visible_focus();
    widget->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  }
  playButton_->align(FL_ALIGN_CENTER);
  end();
  resizable(picture_);
  size_range(minimumWidth, minimumHeight);
  // The close box closes; Esc never gets here, it is a key like the others (it leaves full screen first).
  callback([](Fl_Widget* window, void*) { window->hide(); });
  const platform::Rectangle place = placementFor(controller.picture());
  // Runs layOut, which gives the widgets their real places, so all of them must exist by now.
  resize(place.x, place.y, place.width, place.height);
  showState();
}

ViewerWindow::~ViewerWindow() {
  // Cleared first, so that an index already posted but not yet run finds the window closed and
  // leaves it alone. The flag outlives the window because each hand-over shares it.
  handOff_->windowOpen = false;
  indexing_.reset();
  // A timeout still pending would call playbackTick with a pointer to a destroyed window.
  Fl::remove_timeout(playbackTick, this);
}

void ViewerWindow::buildIndexInBackground(const core::FrameEntries& entries,
                                          const seek::CompositionBasis& basis, unsigned workers) {
  say(controller_->indexingText(), false);
  // The outer function only copies the pointer and the shared flag; the window itself is touched
  // in the posted one.
  indexing_ = std::make_unique<BackgroundIndexing>(
      entries, basis, workers, [this, handOff = handOff_](std::unique_ptr<seek::SeekIndex> index) {
        // The toolkit's hand-over takes a copyable function.
        std::shared_ptr<seek::SeekIndex> handed = std::move(index);
        platform::postToUiThread([this, handOff, handed] {
          // The flag is read on the thread that clears it, so no lock is needed and the window
          // cannot go between the test and the call.
          if (handOff->windowOpen) useIndex(std::make_unique<seek::SeekIndex>(std::move(*handed)));
        });
      });
}

void ViewerWindow::useIndex(std::unique_ptr<seek::SeekIndex> index) {
  controller_->useIndex(std::move(index), Clock::now());
  timeline_->setProblemFrames(controller_->problemFrames());
  // A message about the frame stays; frameMaybeChanged brings the indexing text back once that
  // message no longer applies.
  if (!messageAboutFrame_) say(controller_->indexingText(), false);
  showState();
}

// The base class comes first: layOut reads the new w() and h(), and overrides the proportional
// scaling the toolkit gives the children.
void ViewerWindow::resize(int x, int y, int width, int height) {
  Fl_Double_Window::resize(x, y, width, height);
  layOut();
}

void ViewerWindow::layOut() {
  picture_->resize(0, 0, w(), h() - barHeight);
  // In a window 600 high the picture takes 514, the timeline starts at 518, the row at 542 and the
  // message at 570.
  const int timelineTop = h() - barHeight + 4;
  timeline_->resize(margin, timelineTop, w() - 2 * margin, 20);
  const int rowTop = timelineTop + 24;
  int left = margin;
  const std::pair<Fl_Widget*, int> row[] = {
      {playButton_, buttonWidth}, {time_, timeWidth}, {frameNumber_, frameWidth}, {speed_, speedWidth}};
  for (const auto& [widget, width] : row) {
    widget->resize(left, rowTop, width, rowHeight);
    left += width + margin;
  }
  message_->resize(margin, rowTop + rowHeight + 2, w() - 2 * margin, messageHeight);
}

int ViewerWindow::handle(int event) {
  if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
    const std::optional<KeyPress> press = keyPressOf(Fl::event_key(), Fl::event_text());
    const std::optional<ViewerAction> action = press ? actionFor(*press) : std::nullopt;
    // Keys without an action go on to the toolkit's own handling.
    if (!action) return Fl_Double_Window::handle(event);
    perform(*action);
    return 1;
  }
  return Fl_Double_Window::handle(event);
}

void ViewerWindow::perform(ViewerAction action) {
  switch (action) {
    case ViewerAction::toggleActualSize:
      picture_->toggleActualSize();
      break;
    case ViewerAction::toggleFullScreen:
      fullscreen_active() ? fullscreen_off() : fullscreen();
      break;
    case ViewerAction::leave:
      // Leaving and saving return early, as neither asks the controller for another frame.
      return leave();
    case ViewerAction::saveFrame:
      return saveFrame();
    default:
      controller_->act(action, Clock::now());
      break;
  }
  frameMaybeChanged(false);
}

void ViewerWindow::leave() {
  if (fullscreen_active()) {
    fullscreen_off();
    return;
  }
  hide();
}

void ViewerWindow::saveFrame() {
  const Result<std::string> saved =
      saveFramePng(controller_->picture(), recordingPath_, controller_->frame());
  say(saved ? "Saved frame " + std::to_string(controller_->frame()) + " to " + *saved
            : "Could not save the frame: " + saved.error().what,
      true);
}

void ViewerWindow::say(const std::string& message, bool aboutTheFrame) {
  messageAboutFrame_ = aboutTheFrame;
  // The label is copied because the text may be a temporary; the tooltip shows in full what the
  // line clips.
  message_->copy_label(message.c_str());
  message_->copy_tooltip(message.c_str());
  message_->redraw();
}

// Called after a request (false) and after a tick (true). A seek asked for now says nothing; if
// the next tick leaves it unfinished, the message appears and sayingSeeking_ is set.
void ViewerWindow::frameMaybeChanged(bool afterWork) {
  const bool changed = controller_->frame() != shownFrame_;
  if (changed) {
    shownFrame_ = controller_->frame();
    picture_->pictureChanged();
  }
  // A long seek goes on between the window's events, the frames on its way showing meanwhile. One just
  // asked for is said only once work on it has not finished it: most take a single tick.
  const std::optional<std::int32_t> target = controller_->seeking();
  if (target) {
    if (afterWork) say("Seeking frame " + std::to_string(*target) + "\u2026", true);
  } else if (changed || sayingSeeking_) {
    // A message about another frame (its problem, where it was saved, the seek) no longer applies.
    const std::string problem = controller_->frameProblem();
    if (!problem.empty()) {
      say(problem, true);
    } else if (messageAboutFrame_) {
      say(controller_->indexingText(), false);
    }
  }
  // A mere request during a seek leaves the flag as it was, so a seeking message already on show
  // is still cleared at the end.
  if (afterWork || !target) sayingSeeking_ = target.has_value();
  showState();
  schedulePlayback();
}

void ViewerWindow::showState() {
  time_->copy_label(controller_->timeText().c_str());
  frameNumber_->copy_label(controller_->frameText().c_str());
  speed_->copy_label(controller_->speedText().c_str());
  // These literals last as long as the program, so label() may keep the pointer; the other texts
  // are temporaries and are copied.
  playButton_->label(controller_->clock().playing() ? "Pause" : "Play");
  timeline_->showPosition(controller_->frame(), controller_->frameCount());
  time_->redraw();
  frameNumber_->redraw();
  speed_->redraw();
  playButton_->redraw();
}

void ViewerWindow::schedulePlayback() {
  // Again each time: a key may want at once the tick that was due only at the next frame.
  Fl::remove_timeout(playbackTick, this);
  const std::optional<std::chrono::nanoseconds> wait = controller_->untilNextFrame(Clock::now());
  // With nothing to wait for, the chain of ticks stops until the next input calls this again.
  if (!wait) return;
  // The toolkit counts in seconds: a wait of 40 ms becomes 0.04, and one of zero or less is raised
  // to 0.001.
  Fl::add_timeout(std::max(0.001, std::chrono::duration<double>(*wait).count()), playbackTick, this);
}

void ViewerWindow::playbackTick(void* data) {
  auto* window = static_cast<ViewerWindow*>(data);
  window->controller_->tick(Clock::now());
  window->frameMaybeChanged(true);
}

}  // namespace taliro::tools::view
