/*
 * Runs the view command: parses the arguments, opens the recording, sets up the display, asks for
 * a password where the header has one, and only then reads the frames and enters the event loop. A
 * failing step ends the command with a message and a status; after the arguments are parsed, these
 * go through Teller. The objects that show the recording are locals of runView that build on one
 * another, so their order of declaration matters.
 */
#include "taliro/view/window/view_command.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/gbk.h"
#include "platform/message_box.h"
#include "platform/toolkit.h"
#include "platform/toolkit_fonts.h"
#include "platform/ui_thread.h"
#include "taliro/cli/exit_status.h"
#include "taliro/cli/option_table.h"
#include "taliro/view/viewed_recording.h"
#include "taliro/view/window/password_prompt.h"
#include "taliro/view/window/viewer_window.h"

namespace taliro::tools::view {
namespace {

constexpr std::string_view name = "view";
constexpr int passwordStatus = 1;

struct ViewArguments {
  std::string path;
  bool fromDesktop = false;
};

constexpr Option<ViewArguments> viewOptions[] = {
    {"--desktop", "", "",
     "started from the desktop menu or a file manager: when standard error is no terminal, a file that "
     "cannot be shown is also said in a message window",
     switchOn<&ViewArguments::fromDesktop>},
};

constexpr OptionGroup<ViewArguments> optionGroups[] = {{"Options:", viewOptions}};

// The speeds, step sizes and idle times named in this text repeat constants of the clock, the
// controller and the frame schedule, so a change to one of those has to be made here as well.
constexpr OptionTable<ViewArguments> optionTable = {
    .usage = R"(Usage: taliro view [--desktop] FILE

Shows a recording in a window, with seeking, speeds and frame steps, without
running it. FILE is a recording behind the Taliro player, behind the Windows
player, or a recording alone. A recording with a viewing password asks for it
first.

Keys:
  Space             play or pause
  Left, Right       one frame back or on (Shift: 10 frames, Ctrl: 10 seconds)
  Home, End         the first or the last frame
  - or [, + or ]    slower or faster, from 0.25x to 16x
  I                 skip idle stretches: more than 2 s without a change play
                    in 0.5 s
  1                 actual size (drag or scroll to move); again: fit the window
  F, double-click   full screen; Esc leaves it, and otherwise closes the viewer
  S                 save the frame on screen as PNG beside FILE (or in the
                    current folder)
Click or drag on the timeline to seek. Red marks on it are frames the player
would stop at; the viewer shows the last good picture there.

)",
    .groups = optionGroups,
};

Result<ViewArguments> parseViewArguments(const std::vector<std::string>& arguments) {
  ViewArguments result;
  // Options are written straight into result; what is left over comes back as operands, of which
  // there must be exactly one.
  auto operands = parseOptions(arguments, optionTable, result);
  if (!operands) return operands.error();
  if (operands->size() != 1) return makeError("expects one FILE");
  result.path = operands->front();
  return result;
}

// Workers beside the calling thread for decoding and indexing: up to four threads in all.
unsigned helperThreads() {
  // hardware_concurrency may return 0 when the count is unknown; without the max, cores - 1 would
  // then wrap to a huge number. 0 or 1 core gives no helpers, 2 cores give 1, 8 cores give 3.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return std::min(3u, cores - 1);
}

// The display and the toolkit, set up on the first call; false when there is no display.
bool toolkitReady() {
  // A static local is initialised once, so a failure is remembered too: later calls return false
  // without trying the display again.
  static const bool ready = [] {
    if (!platform::openDisplay()) return false;
    platform::initUiThread();
    platform::prepareToolkit();
    return true;
  }();
  return ready;
}

// Where the viewer's refusals go: always to standard error, and in a message window too only when it was
// started from the desktop with no terminal to read them on (a box would stop a script until clicked).
class Teller {
 public:
  Teller(const CommandContext& context, bool boxes) : context_(context), boxes_(boxes) {}

  int tell(const std::string& text, int status) const {
    // A refusal can come before runView has set up the toolkit, as when the file cannot be opened,
    // so it is set up here on demand. Without a display the box is dropped and the text still goes
    // to reportError.
    if (boxes_ && toolkitReady()) platform::showMessageBox("taliro view", text, platform::BoxIcon::stop);
    return reportError(context_, name, makeError(text), status);
  }
  // For endings that call for no box: the user closed the prompt, or there is no display to put
  // one on.
  int quietly(const std::string& text, int status) const {
    return reportError(context_, name, makeError(text), status);
  }

 private:
  // Held by reference, so the context must outlive the Teller.
  const CommandContext& context_;
  bool boxes_;
};

std::string windowTitle(const ViewedRecording& recording, const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  // A title that is absent or empty falls back to the file name, so an untitled demo.taliro is
  // shown under that name. A title is stored as GBK and converted, because FLTK takes UTF-8.
  const std::optional<core::ByteView>& title = recording.header().title;
  const std::string shown =
      title && !platform::textOf(*title).empty() ? platform::gbkToUtf8(platform::textOf(*title)) : name;
  return shown + " \u2013 taliro view";
}

// The typed password against the stored one, by the player's rule; closing the prompt types nothing.
bool passwordGiven(const ViewedRecording& recording, const std::string& path, const Teller& teller,
                   int& status) {
  const std::optional<std::string> typed = askForPassword(std::filesystem::path(path).filename().string());
  if (recording.opensWith(typed.value_or(""))) return true;
  // status is written only on refusal. A wrong password may raise a message box, whereas closing
  // the prompt does not.
  status = typed ? teller.tell("wrong password", passwordStatus)
                 : teller.quietly("no password given", passwordStatus);
  return false;
}

}  // namespace

int runView(const std::vector<std::string>& arguments, const CommandContext& context) {
  auto parsed = parseViewArguments(arguments);
  if (!parsed) return reportUsageError(context, name, parsed.error());
  const std::string& path = parsed->path;
  const Teller teller(context, parsed->fromDesktop && !context.errIsTerminal);
  const unsigned helpers = helperThreads();
  // open takes the total number of threads, the calling one included, while the decoder below
  // takes only the helpers: with 8 cores, 4 here and 3 there.
  Result<ViewedRecording> recording = ViewedRecording::open(path, helpers + 1);
  if (!recording) return teller.tell(recording.error().what, exitFailure);
  // Asked only after opening, so that a bad file is reported even where there is no display, but
  // before the password prompt and the dots per inch, which need one.
  if (!toolkitReady()) return teller.quietly("no display to show " + path + " on", exitFailure);
  if (recording->header().password) {
    int status = 0;
    if (!passwordGiven(*recording, path, teller, status)) return status;
  }
  if (std::optional<Error> error = recording->readFrames())
    return teller.tell(path + ": " + error->what, exitFailure);
  // Past this check there is at least one frame, so the controller starts by showing frame 1.
  if (recording->frames().frameCount() == 0)
    return teller.tell(path + " holds a recording without frames", exitFailure);

  const seek::CompositionBasis basis = recording->basis(platform::screenDotsPerInch());
  graphics::ParallelDecoder decoder(helpers);
  Result<seek::FrameSeeker> seeker = seek::FrameSeeker::create(recording->frames(), basis, decoder);
  if (!seeker)
    return teller.tell(path + ": the frame cannot be held (" + seeker.error().what + ")", exitFailure);
  // The controller keeps pointers to the seeker and to the recording's frame entries, so both must
  // stay in place until the window is done.
  ViewerController controller(*seeker, recording->frames(), recording->header().framesPerSecond);
  ViewerWindow window(controller, windowTitle(*recording, path), path);
  window.show();
  // The window is shown first, so viewing need not wait for the index; until it is whole, the
  // controller works with as much of it as has been handed over.
  window.buildIndexInBackground(recording->frames(), basis, helpers);
  platform::runEventLoop();
  return 0;
}

}  // namespace taliro::tools::view

namespace taliro::tools {

// The listing comes from the same table the parser uses, so the options shown and the options
// accepted cannot drift apart.
const Command viewCommand = {
    .name = view::name,
    .summary = "watch a recording with seeking and speeds, without running it",
    .options = [] { return listingOf(view::optionTable); },
    .run = view::runView,
};

}  // namespace taliro::tools
