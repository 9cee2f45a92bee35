// Recordings made to hurt the tool, each the smallest case of a fault once found with hostile files, run
// through every command that reads recordings as the user would run them: each command ends (a hang is
// stopped after a minute and fails), within an address-space limit far below what the fault took, with
// its status and a line that says what it found.
#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <string>
#include <vector>

#include "seek/tileless_recording.h"
#include "support/bmp_fixture.h"
#include "support/child_process.h"
#include "support/recording_files.h"
#include "support/sanitizers.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

// A recording of one frame of the given tiles at the given frame size.
std::string oneFrame(std::int32_t width, std::int32_t height, const std::vector<std::string>& tiles) {
  std::string pictures, numbers;
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    pictures += (k ? "AAAA" : "") + tiles[k];
    numbers += (k ? "|" : "") + std::to_string(k % 100 + 1);
  }
  return joinSections(
      {pictures, headerSectionOf({.width = width, .height = height, .framesPerSecond = 10}), numbers, "5|5"});
}

// A PCX file that claims an 8000 x 8000 picture and holds a few bytes of it: 921 bytes in all.
std::string claimingPcx() {
  std::string pcx(128, '\0');
  pcx[0] = 10, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8;                // ZSoft, version 5, run-length, 8 bits
  pcx[8] = static_cast<char>(7999 & 0xFF), pcx[9] = 7999 >> 8;    // right edge
  pcx[10] = static_cast<char>(7999 & 0xFF), pcx[11] = 7999 >> 8;  // bottom edge
  pcx[65] = 1;                                                    // one plane
  pcx[66] = static_cast<char>(8000 & 0xFF), pcx[67] = 8000 >> 8;  // bytes a row
  pcx += std::string(24, '\x11');
  pcx += '\x0C';
  return pcx + std::string(768, '\x40');
}

// A GIF of one pixel on an 8000 x 8000 screen.
std::string claimingGif() {
  std::string gif = "GIF89a";
  gif += "\x40\x1F\x40\x1F";  // 8000 x 8000
  gif += std::string("\x80\x00\x00", 3) + std::string("\xFF\x00\x00\x00\x00\xFF", 6);
  gif += std::string(",\0\0\0\0\1\0\1\0\0", 10);
  gif += std::string("\x02\x02\x44\x01\x00", 5);
  return gif + ";";
}

struct Outcome {
  int status = -1;
  std::string output;  // standard output and error together
};

// The first two processors this process may run on, as taskset takes them. The encoders and decoders
// start threads (each with its stack and malloc arena) by the processors they find, so a budget holds
// the same on a machine of many cores only with the child kept to a few.
std::string firstTwoProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return "0";
  std::string list;
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    list += (taken++ ? "," : "") + std::to_string(cpu);
  }
  return list;
}

// Runs the tool on two processors with the address space limited to budgetMegabytes (not under a
// sanitizer, which reserves far more for itself) and stops it after a minute.
Outcome runLimited(const std::vector<std::string>& arguments, int budgetMegabytes) {
  std::string command =
      test::underSanitizer() ? "" : "ulimit -v " + std::to_string(budgetMegabytes * 1024) + "; ";
  command += "timeout -s KILL 60 taskset -c " + firstTwoProcessors() + " '" TALIRO_TOOL_PATH "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  const std::string output = test::commandOutput("(" + command + " </dev/null 2>&1; echo \"status $?\")");
  const auto at = output.rfind("status ");
  if (at == std::string::npos) return {};
  return {std::stoi(output.substr(at + 7)), output.substr(0, at)};
}

struct Row {
  const char* file;
  std::vector<std::string> arguments;  // the file's path and OUT (an output path in a fresh folder) added
  int status;
  const char* says;  // a part of what the command prints
  int budgetMegabytes;
};

TEST(HostileRecordings, EveryCommandEndsWithinItsMemoryAndSaysWhatItFound) {
  const std::string folder = test::makeTemporaryFolder();
  const std::vector<std::string> claimingPcxTiles(100, claimingPcx());
  const std::vector<std::string> claimingGifTiles(100, claimingGif());
  const struct {
    const char* name;
    std::string recording;
  } files[] = {
      {"largest-frame", oneFrame(32627, 32627, {test::solidBmp(10, 7, 0x336699)})},
      {"scaler-limit", oneFrame(23171, 23171, {test::solidBmp(10, 7, 0x336699)})},
      {"wide", oneFrame(30000, 1, {test::solidBmp(10, 1, 0x336699)})},
      {"pcx-claims", oneFrame(1920, 1080, claimingPcxTiles)},
      {"gif-claims", oneFrame(1920, 1080, claimingGifTiles)},
      {"empty-frames", seek::test::tilelessRecording(1'000'000)},
  };
  for (const auto& file : files) {
    fs::copy_file(test::writePlayableRecording(file.recording, file.name), folder + "/" + file.name);
  }
  const Row rows[] = {
      {"largest-frame", {"info"}, 0, "32627", 512},
      {"largest-frame", {"info", "--json"}, 0, "\"status\"", 512},
      {"largest-frame", {"export", "-o", "OUT.mp4"}, 2, "cannot be made into a video at any --scale", 512},
      {"largest-frame", {"export", "-o", "OUT.gif"}, 2, "cannot be made into a video at any --scale", 512},
      {"largest-frame", {"edit", "--title", "x", "-o", "OUT"}, 0, "", 512},
      {"scaler-limit", {"export", "--scale", "50%", "-o", "OUT.mp4"}, 2, "scaler", 512},
      {"wide", {"export", "-o", "OUT.mp4"}, 2, "larger than H.264 can hold", 512},
      {"pcx-claims", {"info", "--check-tiles"}, 1, "does not decode: the player draws nothing for it", 512},
      {"pcx-claims", {"export", "-o", "OUT.mp4"}, 0, "", 1024},
      {"gif-claims", {"info", "--check-tiles"}, 0, "", 512},
      {"gif-claims", {"export", "-o", "OUT.mp4"}, 0, "", 1024},
      {"empty-frames", {"info"}, 0, "1000000", 512},
      {"empty-frames", {"info", "--check-tiles"}, 0, "", 512},
      {"empty-frames", {"edit", "--title", "x", "-o", "OUT"}, 0, "", 512},
      {"empty-frames", {"export", "--to", "50", "-o", "OUT.mp4"}, 0, "", 1024},
  };
  for (const Row& row : rows) {
    std::vector<std::string> arguments = row.arguments;
    const std::string out = test::makeTemporaryFolder();
    for (std::string& argument : arguments) {
      if (argument.starts_with("OUT")) argument = out + "/" + argument;
    }
    arguments.insert(arguments.begin() + 1, folder + "/" + row.file);
    std::string shown;
    for (const std::string& argument : row.arguments) shown += " " + argument;
    SCOPED_TRACE(std::string(row.file) + ":" + shown);
    const Outcome outcome = runLimited(arguments, row.budgetMegabytes);
    EXPECT_EQ(outcome.status, row.status) << outcome.output;
    EXPECT_NE(outcome.output.find(row.says), std::string::npos) << outcome.output;
    if (row.status == 2) {
      EXPECT_TRUE(fs::is_empty(out)) << "a refused command left something behind";
    }
    fs::remove_all(out);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace taliro::tools
