#pragma once
// A core failure as the problem it is to a user: where in the file the player meets it and that it
// stops there with its error box.
#include <string_view>

#include "core/failure.h"
#include "core/parsed_recording.h"
#include "taliro/info/problem.h"

namespace taliro::tools {

struct FrameContext {
  const core::Sections& sections;
  const core::FrameEntries& entries;
  std::string_view file;  // the whole file, for byte offsets
};

// A failure of reading one frame (a missing tile-number or pointer entry, a short pointer entry, a list
// too large to hold).
Problem problemOfFrameFailure(const core::Failure& failure, const FrameContext& context);

struct LoadContext {
  std::string_view file;           // the whole file, for byte offsets
  std::string_view recording;      // the part of it behind the player
  std::string_view headerSection;  // empty while the sections are still being cut
  bool behindPlayer = false;       // behind the player installed here, which we can speak for
};

// A failure while loading: a missing section, a missing header field, a list too large to hold.
Problem problemOfLoadFailure(const core::Failure& failure, const LoadContext& context);

}  // namespace taliro::tools
