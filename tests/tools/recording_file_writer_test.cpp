/*
 * Drives a RecordingFileWriter through create, appendFrame and finish, and checks the file on disk
 * against the player's bytes followed by what writeRecording builds in memory from the same header
 * and frames. create gives a result that is true on success, while appendFrame and finish give an
 * error or nothing, so ASSERT_FALSE on them means success. Each test has its own temporary folder,
 * and the count of its entries shows whether a temporary file stays behind once a writer has
 * finished, failed or been destroyed.
 */
#include "taliro/output/recording_file_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

// The literal is split because a hex escape takes in every hex digit that follows it, and the E of
// ELF is one.
constexpr std::string_view player =
    "\x7f"
    "ELF stands in for the bare player";

class RecordingFileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the X's, so the pattern must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "taliro-file-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string output() const { return (folder_ / "out").string(); }
  std::size_t filesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  fs::path folder_;
};

RecordingHeader header() {
  RecordingHeader made;
  made.title = "t";
  made.width = 800;
  made.height = 600;
  made.framesPerSecond = 10;
  return made;
}

const std::vector<RecordedFrame>& frames() {
  // The middle frame has no tiles but the last one has, so in this order finish has no picture to
  // add. Tests that need an empty last frame append the middle one last.
  static const std::vector<RecordedFrame> made = {
      {{{1, "\xff\xd8P1"}, {2, "\xff\xd8P2"}}, {10, 20}},
      {{}, {-4, 700}},
      {{{37, "\xff\xd8P3"}}, {11, 21}},
  };
  return made;
}

TEST_F(RecordingFileWriterTest, StreamsTheSameBytesTheWriterBuildsInOnePiece) {
  auto file = RecordingFileWriter::create(output(), player);
  ASSERT_TRUE(file) << file.error().what;
  for (const RecordedFrame& frame : frames()) ASSERT_FALSE((*file)->appendFrame(frame));
  EXPECT_EQ((*file)->frameCount(), 3u);
  EXPECT_EQ((*file)->tileCount(), 3u);
  EXPECT_EQ(filesInFolder(), 1u);  // the temporary file only
  EXPECT_FALSE(fs::exists(output()));
  ASSERT_FALSE((*file)->finish(header()));

  EXPECT_EQ(read(output()), std::string(player) + *writeRecording(header(), frames()));
  EXPECT_EQ((*file)->recordingBytes(), read(output()).size() - player.size());
  struct stat status {};
  ASSERT_EQ(::stat(output().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0755u);
  EXPECT_EQ(filesInFolder(), 1u);
}

// A tile's latest picture, drawn again, changes nothing on the screen and makes the last frame count: the
// smallest is taken (the lowest tile among equals), read back from the file.
TEST_F(RecordingFileWriterTest, AnEmptyLastFrameGetsTheSmallestLatestPictureAgain) {
  auto file = RecordingFileWriter::create(output(), player);
  ASSERT_TRUE(file);
  // These 18 bytes replace the 4-byte picture as tile 1's latest, which leaves tile 2's 4 bytes as
  // the smallest. A choice among all pictures ever drawn would take tile 1's old one instead.
  const RecordedFrame larger = {{{1, "\xff\xd8P1 again, larger"}}, {3, 4}};
  for (const RecordedFrame& frame : {frames()[0], larger, frames()[1]})
    ASSERT_FALSE((*file)->appendFrame(frame));
  ASSERT_FALSE((*file)->finish(header()));
  std::vector<RecordedFrame> expected = {frames()[0], larger, frames()[1]};
  expected[2].tiles.push_back({2, "\xff\xd8P2"});
  EXPECT_EQ(read(output()), std::string(player) + *writeRecording(header(), expected));
  // The appended frames hold 2 + 1 + 0 tiles, and the picture drawn again counts as the fourth.
  EXPECT_EQ((*file)->tileCount(), 4u);

  // Without any picture to draw again there is no recording, and no file.
  auto failing = RecordingFileWriter::create(output() + "2", player);
  ASSERT_TRUE(failing);
  ASSERT_FALSE((*failing)->appendFrame(frames()[1]));
  auto error = (*failing)->finish(header());
  ASSERT_TRUE(error);
  EXPECT_NE(error->what.find("needs a picture"), std::string::npos) << error->what;
  // Destroying the writer removes its temporary file, so only the first recording is left to
  // count.
  failing->reset();
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(RecordingFileWriterTest, AnUnfinishedOrRefusedRecordingLeavesNothing) {
  {
    auto file = RecordingFileWriter::create(output(), player);
    ASSERT_TRUE(file);
    ASSERT_FALSE((*file)->appendFrame(frames()[0]));
    // AAAA separates the tiles of a frame, so this one picture would be read back as two. The
    // error below counts frames from 1.
    RecordedFrame separatorInside = {{{5,
                                       "\xff\xd8"
                                       "AAAA"}},
                                     {0, 0}};
    auto refused = (*file)->appendFrame(separatorInside);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->what.find("frame 2, tile 5"), std::string::npos) << refused->what;
  }
  EXPECT_EQ(filesInFolder(), 0u);
  auto nowhere = RecordingFileWriter::create((folder_ / "gone" / "out").string(), player);
  ASSERT_FALSE(nowhere);
  EXPECT_NE(nowhere.error().what.find("gone/out: cannot create"), std::string::npos) << nowhere.error().what;
}

TEST_F(RecordingFileWriterTest, AFullDiskEndsInOneErrorAndNoFile) {
  // A file size limit stands in for a full disk: writes past it fail with EFBIG.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  ::signal(SIGXFSZ, SIG_IGN);
  // The copy keeps the hard limit and only the soft one is lowered, so the saved value can be set
  // again afterwards.
  rlimit small = saved;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::optional<Error> failure;
  {
    auto file = RecordingFileWriter::create(output(), player);
    ASSERT_TRUE(file);
    const RecordedFrame big = {{{1, "\xff\xd8" + std::string(300 * 1024, 'x')}}, {0, 0}};
    // One frame of 300 KiB is already past the 64 KiB limit, but the error may come from any
    // append or only from finish; the first one is kept.
    for (int i = 0; i < 20 && !failure; ++i) failure = (*file)->appendFrame(big);
    if (!failure) failure = (*file)->finish(header());
    EXPECT_TRUE((*file)->appendFrame(frames()[0]));  // the same failure again
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->what.find("cannot write (File too large)"), std::string::npos) << failure->what;
  EXPECT_EQ(filesInFolder(), 0u);
}

}  // namespace
}  // namespace taliro::tools
