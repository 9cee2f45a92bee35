#pragma once
// The header of a recording as a user wants to know it (never the password itself), and what the player
// makes of a rate or a frame size it cannot use as it stands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/parsed_recording.h"
#include "taliro/info/problem.h"

namespace taliro::tools {

struct HeaderFacts {
  // Texts in UTF-8; nullopt for an absent field. An absent title gives the window the player's own name.
  std::optional<std::string> title;
  std::optional<std::string> caption;
  bool passwordSet = false;
  std::optional<std::string> address;
  std::int32_t frameWidth = 0;
  std::int32_t frameHeight = 0;
  std::int32_t framesPerSecond = 0;
  std::int32_t tickIntervalMs = 0;  // what the playback clock waits between frames; below 1: it never ticks
};

HeaderFacts headerFactsOf(const core::HeaderValues& values);

// file is the whole file the header is a view into, for byte offsets.
std::vector<Problem> headerProblems(const HeaderFacts& facts, const core::Header& header,
                                    std::string_view file);

}  // namespace taliro::tools
