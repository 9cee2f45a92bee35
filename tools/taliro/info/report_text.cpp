/*
 * Lays out an InfoReport as lines of text for a reader. reportText puts the parts in order: the
 * kind of file, the player, the recording, the header, the frames, the problems and the verdict.
 * Each part has a helper that returns finished lines, and parts the report lacks are skipped.
 * Paths, header texts and problem messages pass through printable before they are joined in.
 */
#include "taliro/info/report_text.h"

#include <cstdio>

#include "taliro/output/bare_player.h"

namespace taliro::tools {
namespace {

std::string playerText(const PlayerFacts& player) {
  const std::string name = playerFileName(player.windows ? PlayerBuild::windows : PlayerBuild::linux);
  std::string text = std::to_string(player.bytes) + " bytes, SHA-256 " + player.sha256 + "\n  genuine:   ";
  // This return has to come first: the lines below read both genuine and installedPath, and
  // playerFactsOf sets genuine only once installedPath is known.
  if (!player.genuine) return text + "unknown: no " + name + " is installed here to compare it with";
  const std::string installed = "the " + name + " installed here (" + printable(*player.installedPath) + ")";
  return text + (*player.genuine ? "yes, byte for byte " + installed : "NO: it differs from " + installed);
}

// absent is used only for a missing text; one that is present but empty prints as nothing.
std::string optionalText(const std::optional<std::string>& text, std::string_view absent = "none") {
  return text ? printable(*text) : std::string(absent);
}

// The remainder is padded to three digits, so 12345 ms gives "12.345 s" and 5 ms gives "0.005 s".
// The largest 64-bit value needs 24 bytes with its terminator, which fits the buffer.
std::string seconds(std::uint64_t milliseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%llu.%03llu s", static_cast<unsigned long long>(milliseconds / 1000),
                static_cast<unsigned long long>(milliseconds % 1000));
  return text;
}

std::string headerText(const HeaderFacts& header) {
  std::string text;
  text +=
      "  title:     " + optionalText(header.title, "none (the window shows the player's own name)") + "\n";
  text += "  caption:   " + optionalText(header.caption) + "\n";
  text += std::string("  password:  ") + (header.passwordSet ? "set (not shown)" : "none") + "\n";
  text += "  address:   " + optionalText(header.address) + "\n";
  text +=
      "  frame:     " + std::to_string(header.frameWidth) + " x " + std::to_string(header.frameHeight) + "\n";
  // An interval below 1 ms has no "every N ms" to print; it is the same case in which durationMs()
  // returns nullopt.
  text += "  rate:      " + std::to_string(header.framesPerSecond) + " frames per second (" +
          (header.tickIntervalMs >= 1 ? "a frame every " + std::to_string(header.tickIntervalMs) + " ms"
                                      : std::string("the clock never ticks")) +
          ")\n";
  return text;
}

std::string tilesText(const FrameSurvey& frames) {
  std::string text = std::to_string(frames.storedTiles) + " stored";
  // A colon goes before the first format and commas before the rest, as in "7 stored: 5 A, 2 B".
  // With no format to list, the text ends after "stored".
  const char* separator = ": ";
  for (const PictureFormatName& name : pictureFormatNames) {
    const std::uint64_t count = frames.tilesByFormat[static_cast<std::size_t>(name.format)];
    if (count == 0) continue;
    text += separator + std::to_string(count) + " " + std::string(name.text);
    separator = ", ";
  }
  return text;
}

std::string framesText(const InfoReport& report) {
  const FrameSurvey& frames = *report.frames;
  std::string text = "  frames:    " + std::to_string(frames.frameCount);
  // The playing time and the byte rate are each left out when they cannot be derived, for example
  // when the clock never ticks.
  if (const auto duration = report.durationMs()) text += ", playing " + seconds(*duration);
  text += "\n  tiles:     " + tilesText(frames) + "\n";
  if (const auto rate = report.bytesPerSecond()) {
    text += "  bytes per second: " + std::to_string(*rate) + "\n";
  }
  if (frames.largestFrame != 0) {
    text += "  largest frame: " + std::to_string(frames.largestFrame) + " (" +
            std::to_string(frames.largestFrameBytes) + " bytes of tile pictures)\n";
  }
  return text;
}

std::string problemsText(const InfoReport& report) {
  if (report.problems.empty()) return {};
  std::string text = "problems:\n";
  for (const Problem& problem : report.problems) {
    text += "  at byte " + std::to_string(problem.offset) + ": " + printable(problem.message) + "\n";
  }
  if (report.unlistedProblems != 0) {
    text += "  and " + std::to_string(report.unlistedProblems) + " more problems of the frames\n";
  }
  return text;
}

std::string verdict(const InfoReport& report) {
  // Tested before the status, because notARecording shares status 2 with the recordings that stop
  // the player.
  if (report.kind == FileKind::notARecording) return "not a recording";
  switch (report.exitStatus()) {
    case 0:
      return "it plays cleanly";
    case 1:
      return "it plays, with the problems above";
    default:
      return "the player stops with its error box";
  }
}

}  // namespace

// Each control character becomes one escape such as \x1b. Other bytes from 0x80 up pass unchanged,
// so ordinary UTF-8 letters survive.
std::string printable(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // C1 controls come as C2 80 to C2 9F in UTF-8.
    const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0 &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80;
    if (byte < 0x20 || byte == 0x7F || c1) {
      // For a C1 control the increment also consumes the second byte, so C2 85 comes out as the
      // single escape \x85.
      const unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : byte;
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", code);
      out += escaped;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string reportText(const InfoReport& report) {
  std::string text = printable(report.path) + ": " + std::string(namesOf(report.kind).text) + "\n";
  if (report.player) text += "  player:    " + playerText(*report.player) + "\n";
  // For these two kinds there is no recording whose size and place could be given.
  if (report.kind != FileKind::notARecording && report.kind != FileKind::barePlayer) {
    text += "  recording: " + std::to_string(report.recordingBytes) + " bytes from byte " +
            std::to_string(report.recordingOffset) + "\n";
  }
  if (report.header) text += headerText(*report.header);
  if (report.frames) text += framesText(report);
  // The verdict must come last, since one of its texts speaks of "the problems above".
  return text + problemsText(report) + verdict(report) + "\n";
}

}  // namespace taliro::tools
