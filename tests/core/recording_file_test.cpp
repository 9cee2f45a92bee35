// Where a recording starts: behind the real bare player, behind a Windows PE player, or at byte 0.
#include "core/recording_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/pe_stand_in.h"
#include "support/recording_files.h"

namespace taliro::core {
namespace {

// Begins with plain text, neither an ELF header nor "MZ", so on its own it must count as data
// only.
const std::string recording = "tile<lei>t|<no>|<no>|<no>|10|10|5<lei>1<lei>0|0";

TEST(LocateRecording, BehindEachKindOfPlayerOrAtZero) {
  const std::string elf = test::bareTestPlayer();
  const test::PeStandIn pe = test::peStandIn(false), signedPe = test::peStandIn(true);
  struct Row {
    std::string name;
    std::string player;
    // The offset where the recording must start; 0 when no player stands in front of it.
    std::size_t playerLength;
    RecordingPlacement placement;
  };
  const Row rows[] = {
      {"elf", elf, elf.size(), RecordingPlacement::behindElfPlayer},
      {"pe", pe.bytes, pe.imageEnd, RecordingPlacement::behindPePlayer},
      {"signed pe", signedPe.bytes, signedPe.imageEnd, RecordingPlacement::behindPePlayer},
      {"data only", "", 0, RecordingPlacement::dataOnly},
  };
  for (const Row& row : rows) {
    // Each player is tried twice, with the recording appended here and bare below, so finding the
    // player's end is tested apart from having data after it.
    const std::string image = row.player + recording;
    const RecordingStart start = locateRecording(image);
    EXPECT_EQ(start.placement, row.placement) << row.name;
    EXPECT_EQ(start.offset, row.playerLength) << row.name;
    EXPECT_EQ(recordingIn(image), recording) << row.name;
    // The bare player alone carries an empty recording.
    EXPECT_EQ(recordingIn(row.player), "") << row.name;
  }
}

TEST(LocateRecording, APeWhoseHeadersPointPastTheFileHasNoRecording) {
  test::PeStandIn pe = test::peStandIn(true);
  // One byte short is enough: the file is still recognised as a PE, yet its end cannot be trusted,
  // so the placement stays behindPePlayer while the recording comes back empty instead of holding
  // part of the player.
  const std::string cut = pe.bytes.substr(0, pe.imageEnd - 1);  // the certificate table runs past the end
  EXPECT_EQ(locateRecording(cut).placement, RecordingPlacement::behindPePlayer);
  EXPECT_EQ(recordingIn(cut), "");
  // Leading "MZ" without a PE signature is just data.
  EXPECT_EQ(locateRecording("MZ" + recording).placement, RecordingPlacement::dataOnly);
}

TEST(RecordingFile, MapsTheFileAndSaysWhereTheRecordingStarts) {
  const std::string path = test::writePlayableRecording(recording);
  auto file = RecordingFile::open(path);
  ASSERT_TRUE(file) << file.error().what;
  EXPECT_EQ(file->start().placement, RecordingPlacement::behindElfPlayer);
  EXPECT_EQ(file->recording(), recording);
  EXPECT_EQ(file->image().size(), test::bareTestPlayer().size() + recording.size());

  const std::string empty = test::makeTemporaryFolder() + "/empty";
  // The unnamed stream creates a file of zero bytes and closes it at the end of the statement, so
  // open meets an existing empty file first and then a path that names nothing.
  std::ofstream{empty};
  for (const std::string& bad : {empty, empty + ".missing"}) {
    auto opened = RecordingFile::open(bad);
    ASSERT_FALSE(opened) << bad;
    // Both failures must name the path in their message.
    EXPECT_NE(opened.error().what.find(bad), std::string::npos);
  }
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
  std::filesystem::remove_all(std::filesystem::path(empty).parent_path());
}

}  // namespace
}  // namespace taliro::core
