#pragma once
// Every frame of a parsed recording read the way the player reads it when it shows the frame, on all
// cores: what the frames hold, and the problems the player meets, in frame order, up to the first one
// it stops at. Tile pictures are decoded only when asked.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/parsed_recording.h"
#include "graphics/picture_format.h"
#include "taliro/info/problem.h"

namespace taliro::tools {

inline constexpr std::size_t pictureFormatCount = static_cast<std::size_t>(graphics::PictureFormat::pcx1) + 1;

// How a tile format is named in the JSON output and in the text.
struct PictureFormatName {
  graphics::PictureFormat format;
  std::string_view json;
  std::string_view text;
};
inline constexpr std::array<PictureFormatName, pictureFormatCount> pictureFormatNames{{
    {graphics::PictureFormat::none, "unknown", "of no known format"},
    {graphics::PictureFormat::bmp, "bmp", "BMP"},
    {graphics::PictureFormat::jpeg, "jpeg", "JPEG"},
    {graphics::PictureFormat::ico, "ico", "ICO"},
    {graphics::PictureFormat::cur, "cur", "CUR"},
    {graphics::PictureFormat::gif, "gif", "GIF"},
    {graphics::PictureFormat::pcx8, "pcx8", "PCX 8-bit"},
    {graphics::PictureFormat::pcx1, "pcx1", "PCX 1-bit"},
}};
const PictureFormatName& pictureFormatName(graphics::PictureFormat format);

struct FrameSurvey {
  std::int32_t frameCount = 0;
  std::uint64_t storedTiles = 0;
  std::array<std::uint64_t, pictureFormatCount> tilesByFormat{};  // indexed by PictureFormat; none counts
                                                                  // the tiles of no known format
  std::int32_t largestFrame = 0;  // the frame with the largest picture entry, 0 when there are none
  std::uint64_t largestFrameBytes = 0;
  std::vector<Problem> problems;  // at most maxListedProblems, in frame order, before stop
  std::uint64_t unlistedProblems = 0;
  std::optional<Problem> stop;  // the frame the player stops at with its error box; never left unlisted
};

inline constexpr std::size_t maxListedProblems = 1000;

struct SurveyRequest {
  const core::Sections& sections;
  const core::FrameEntries& entries;
  std::int32_t frameWidth = 0;
  std::int32_t frameHeight = 0;
  std::string_view file;  // the whole file the entries are views into, for byte offsets
  bool decodeTiles = false;
};

FrameSurvey surveyFrames(const SurveyRequest& request);

}  // namespace taliro::tools
