// A take's journal and its recovery: what a killed recorder leaves is read back up to the last whole
// frame, however the journal or the temporary file was cut.
#include "taliro/recover/take_recovery.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/container_format.h"
#include "taliro/commands.h"
#include "taliro/output/recording_file_writer.h"
#include "taliro/output/take_journal.h"
#include "taliro/output/take_journal_format.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view player =
    "\x7f"
    "ELF stands in for the bare player";

RecordingHeader header() {
  return {.title = "a title with spaces\nand a line end",
          .caption = std::nullopt,
          .password = "",
          .address = "https://example.org/",
          .width = 800,
          .height = 600,
          .framesPerSecond = 20};
}

const std::vector<RecordedFrame>& frames() {
  static const std::vector<RecordedFrame> made = {
      {{{1, "\xff\xd8P1"}, {2, "\xff\xd8P2"}}, {10, 20}},
      {{{37, "\xff\xd8P3"}}, {-4, 700}},
      {{}, {5, 6}},
  };
  return made;
}

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(TakeJournal, ReadsBackWhatWasWrittenUpToTheFirstLineThatIsNotWhole) {
  std::string text = journalOpeningOf(header(), 123);
  const std::size_t opening = text.size();
  for (std::size_t i = 0; i < frames().size(); ++i) text += journalLineOf(1000 + i, frames()[i]);
  auto whole = parseJournal(text);
  ASSERT_TRUE(whole) << whole.error().what;
  EXPECT_EQ(whole->header.title, header().title);
  EXPECT_EQ(whole->header.caption, std::nullopt);
  EXPECT_EQ(whole->header.password, "");
  EXPECT_EQ(whole->header.address, header().address);
  EXPECT_EQ(whole->header.framesPerSecond, 20);
  EXPECT_EQ(whole->playerBytes, 123u);
  ASSERT_EQ(whole->frames.size(), 3u);
  EXPECT_EQ(whole->frames[0].tileNumbers, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(whole->frames[1].pointer.x, -4);
  EXPECT_EQ(whole->frames[2].tileNumbers, std::vector<std::int32_t>{});
  EXPECT_EQ(whole->frames[2].pictureEnd, 1002u);

  // Every prefix, as a power loss may leave it: whole lines count, the opening must be all there.
  for (std::size_t cut = 0; cut < text.size(); ++cut) {
    auto part = parseJournal(text.substr(0, cut));
    if (cut < opening) {
      EXPECT_FALSE(part) << cut;
      continue;
    }
    ASSERT_TRUE(part) << cut;
    const std::size_t lines = std::count(text.begin() + opening, text.begin() + cut, '\n');
    EXPECT_EQ(part->frames.size(), lines) << cut;
  }
  // A line that is not one ends the journal there.
  for (const std::string bad : {"frame 5 1 2 0\n", "frame 5 1 2 101\n", "frame x 1 2 -\n", "junk\n", "\n"}) {
    auto cut = parseJournal(journalOpeningOf(header(), 1) + journalLineOf(9, frames()[0]) + bad +
                            journalLineOf(12, frames()[1]));
    ASSERT_TRUE(cut) << bad;
    EXPECT_EQ(cut->frames.size(), 1u) << bad;
  }
}

class TakeRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "taliro-take-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A take of `count` frames left as a killed recorder leaves it; its temporary file's path.
  std::string leftTake(std::size_t count) {
    auto file = RecordingFileWriter::createTake(output(), player, header());
    EXPECT_TRUE(file);
    for (std::size_t i = 0; i < count; ++i) EXPECT_FALSE((*file)->appendFrame(frames()[i]));
    auto kept = (*file)->keepTake();
    EXPECT_TRUE(kept);
    EXPECT_EQ(leftoverTakesBeside(output()), std::vector<std::string>{*kept});
    return kept.value_or("");
  }
  std::string output() const { return (folder_ / "out").string(); }
  std::string recovered() const { return (folder_ / "recovered").string(); }
  // The recording of the first `count` frames, a last one without tiles closed by tile 1's picture (the
  // smallest latest picture, all being of one size).
  static std::string recordingOf(std::size_t count) {
    std::vector<RecordedFrame> kept(frames().begin(), frames().begin() + count);
    if (kept.back().tiles.empty()) kept.back().tiles.push_back({1, "\xff\xd8P1"});
    return std::string(player) + *writeRecording(header(), kept);
  }

  fs::path folder_;
};

TEST_F(TakeRecoveryTest, RecoversEveryFrameTheJournalNamesAndRemovesTheLeftover) {
  const std::string take = leftTake(3);
  auto done = recoverTake(take, recovered());
  ASSERT_TRUE(done) << done.error().what;
  EXPECT_EQ(done->frameCount, 3u);
  EXPECT_EQ(done->tileCount, 4u);
  EXPECT_EQ(read(recovered()), recordingOf(3));
  EXPECT_EQ(done->fileBytes, recordingOf(3).size());
  EXPECT_FALSE(fs::exists(take));
  EXPECT_FALSE(fs::exists(TakeJournal::pathFor(take)));
}

// The journal may name a frame whose pictures did not all reach the file, or the file may hold more than
// the journal names: only frames that are whole in both count.
TEST_F(TakeRecoveryTest, StopsAtTheLastFrameWholeInTheFile) {
  const std::string take = leftTake(3);
  const std::string bytes = read(take);
  const std::string journal = read(TakeJournal::pathFor(take));
  const auto leaveCut = [&](std::size_t size) {
    std::ofstream(take, std::ios::binary) << bytes.substr(0, size);
    std::ofstream(TakeJournal::pathFor(take), std::ios::binary) << journal;
  };
  // The third frame's entry is empty: the file ends with the separator before it.
  const std::size_t secondEnds = bytes.size() - core::frameSeparator.size();
  for (const auto& [size, frameCount] : {std::pair{bytes.size() - 1, 2u}, std::pair{secondEnds - 1, 1u}}) {
    leaveCut(size);
    auto done = recoverTake(take, recovered());
    ASSERT_TRUE(done) << done.error().what;
    EXPECT_EQ(done->frameCount, frameCount);
    EXPECT_EQ(read(recovered()), recordingOf(frameCount));
  }
  leaveCut(player.size() + 3);
  auto nothing = recoverTake(take, recovered());
  ASSERT_FALSE(nothing);
  EXPECT_EQ(nothing.error().what, take + ": the take holds no whole frame; nothing to recover");
  EXPECT_TRUE(fs::exists(take));
}

// The take goes once its recording is in place, so the recording is never written over the take, nor
// over a file at the recorder's output, nor over a file at -o OUT without --force.
TEST_F(TakeRecoveryTest, TheCommandRefusesAnOutputThatWouldLoseAFile) {
  const std::string take = leftTake(2);
  std::ofstream(output()) << "a later recording";
  const struct {
    std::vector<std::string> arguments;
    std::string says;
  } rows[] = {
      {{"recover", take, "-o", take},
       "taliro recover: OUT is the take or its journal: give another -o OUT; try taliro recover --help\n"},
      {{"recover", take, "-o", TakeJournal::pathFor(take)},
       "taliro recover: OUT is the take or its journal: give another -o OUT; try taliro recover --help\n"},
      {{"recover", take},
       "taliro recover: " + output() +
           " is there already: give -o OUT for the recovered recording; try taliro recover --help\n"},
      {{"recover", take, "-o", output()},
       "taliro recover: " + output() + ": the file exists; give --force (-y) to replace it\n"},
  };
  for (const auto& row : rows) {
    std::ostringstream out, err;
    EXPECT_EQ(runTaliro(row.arguments, out, err), 2);
    EXPECT_EQ(err.str(), row.says);
  }
  fs::remove(output());
  std::ostringstream out, err;
  ASSERT_EQ(runTaliro({"recover", take}, out, err), 0) << err.str();
  EXPECT_EQ(
      out.str().rfind("wrote " + output() + ": 2 frames (0.1 s at 20 frames/s) recovered from " + take, 0),
      0u)
      << out.str();
  EXPECT_EQ(read(output()), recordingOf(2));
}

}  // namespace
}  // namespace taliro::tools
