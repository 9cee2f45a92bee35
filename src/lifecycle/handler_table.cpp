/*
 * Turns a handler number from the runtime into a call of the player's code. installHandlerTable
 * registers runHandler as the dispatcher, and runHandler uses the number as an index into a
 * constant table of plain functions. Entries therefore have to stand in the order of their ids,
 * which the build checks. Most entries drop the event arguments; the wheel entry passes on its
 * steps and flags.
 */
#include "lifecycle/handler_table.h"

#include "lifecycle/main_window_events.h"
#include "playback/close_action.h"
#include "playback/playback_clock.h"
#include "playback/pointer_actions.h"
#include "playback/screenshot.h"
#include "playback/view_layout.h"
#include "playback/view_scrolling.h"
#include "playback/window_presets.h"
#include "recording/password_gate.h"
#include "runtime/handler_dispatch.h"

namespace taliro::lifecycle {
namespace {

using runtime::EventArgs;

// The preset is a template argument, so each size gets a plain function that fits HandlerFunction,
// with nothing to capture.
template <playback::WindowPreset preset>
void applyPreset(const EventArgs&) {
  playback::applyWindowPreset(preset.width, preset.height);
}

// An entry left out shifts the ids or leaves a zero id at the end, so ids in number order also mean
// that every entry has its handler. (Comparing the handlers themselves with null is no constant
// expression in sanitizer builds.)
constexpr bool everyEntryInItsPlace(const std::array<HandlerEntry, ui::handlerCount>& table) {
  // For example, without the scrollByWheel entry slot 3 would hold applyHorizontalScroll, whose id
  // is 4, and the check fails.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].id) != i) return false;
  }
  return true;
}

}  // namespace

// The extern declaration in the header gives the table external linkage; a constexpr object alone
// would be private to this file.
constexpr std::array<HandlerEntry, ui::handlerCount> handlerTable{{
    {ui::onMainWindowCreated, [](const EventArgs&) { onMainWindowCreated(); }},
    {ui::layoutView, [](const EventArgs&) { playback::layoutView(); }},
    {ui::onMainWindowDestroyed, [](const EventArgs&) { playback::onMainWindowDestroyed(); }},
    {ui::scrollByWheel, [](const EventArgs& args) { playback::scrollByWheel(args.steps, args.flags); }},
    {ui::applyHorizontalScroll, [](const EventArgs&) { playback::applyHorizontalScroll(); }},
    {ui::applyVerticalScroll, [](const EventArgs&) { playback::applyVerticalScroll(); }},
    {ui::onClockTick, [](const EventArgs&) { playback::onClockTick(); }},
    {ui::togglePlayback, [](const EventArgs&) { playback::togglePlayback(); }},
    {ui::stopPlayback, [](const EventArgs&) { playback::stopPlayback(); }},
    {ui::saveScreenshot, [](const EventArgs&) { playback::saveScreenshot(); }},
    {ui::applyPreset800x600, applyPreset<playback::preset800x600>},
    {ui::applyPreset1280x800, applyPreset<playback::preset1280x800>},
    {ui::applyPreset1600x900, applyPreset<playback::preset1600x900>},
    {ui::onPanelLeftDown, [](const EventArgs&) { playback::onPanelLeftDown(); }},
    {ui::onPanelDoubleClick, [](const EventArgs&) { playback::onPanelDoubleClick(); }},
    {ui::onPanelRightUp, [](const EventArgs&) { playback::onPanelRightUp(); }},
    {ui::onWatchClicked, [](const EventArgs&) { recording::onWatchClicked(); }},
}};
static_assert(everyEntryInItsPlace(handlerTable), "every handler number has its own entry, in number order");

// Both bounds are tested before the cast, as -1 would otherwise become a huge index.
void runHandler(runtime::HandlerId handler, const EventArgs& args) {
  if (handler >= 0 && handler < ui::handlerCount) handlerTable[static_cast<std::size_t>(handler)].run(args);
}

// startProgram calls this before it loads the main window, so the table is in place for the
// window's creation event.
void installHandlerTable() {
  runtime::setHandlerDispatcher(runHandler);
}

}  // namespace taliro::lifecycle
