/*
 * Takes a recording from file to composing in stages. open yields an object only when the header
 * could be read, opensWith tests typed text against that header, and readFrames fills the frame
 * entries. basis comes last, because it takes its frame count from those entries.
 */
#include "taliro/view/viewed_recording.h"

#include "core/panel_look.h"
#include "core/password_rule.h"
#include "taliro/reading/recording_refusal.h"

namespace taliro::tools::view {

Result<ViewedRecording> ViewedRecording::open(const std::string& path, unsigned threads) {
  Result<core::OpenedRecording> opened = openRecording(path, threads);
  if (!opened) return opened.error();
  // header() dereferences without a check, so a file with a header failure has to be turned away
  // before an object exists.
  if (const std::optional<core::Failure>& failure = opened->headerFailure())
    return refusedRecording(path, *failure);
  return ViewedRecording(std::move(*opened));
}

bool ViewedRecording::opensWith(std::string_view typed) const {
  return !header().password || core::typedPasswordMatches(*header().password, typed);
}

std::optional<Error> ViewedRecording::readFrames() {
  if (const std::optional<core::Failure> failure = opened_.readFrames())
    return makeError(failure->describe());
  return std::nullopt;
}

// The look keeps the header's own frame size while the canvas takes the clamped one, so the two
// can differ.
seek::CompositionBasis ViewedRecording::basis(int dotsPerInch) const {
  return {.look = {.frameWidth = header().frameWidth,
                   .frameHeight = header().frameHeight,
                   .frameCount = frames().frameCount(),
                   .caption = header().caption.value_or(core::ByteView())},
          .canvasWidth = core::clampPanelExtent(header().frameWidth),
          .canvasHeight = core::clampPanelExtent(header().frameHeight),
          .initialStyle = core::initialTextStyle(dotsPerInch),
          .background = core::initialPanelLook.background};
}

}  // namespace taliro::tools::view
