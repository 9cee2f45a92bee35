// `taliro info --json`: one object that a JSON parser reads, with the documented field names and the
// same facts as the text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/gbk.h"
#include "support/bmp_fixture.h"
#include "support/recording_files.h"
#include "taliro/commands.h"
#include "taliro/info/json_writer.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the info command in process on files the tests write and reads its JSON back with a
// separate parser, so both the syntax and the values are checked. A test hands the bytes of a file
// to info(), which stores them in the fixture's fresh folder, runs the command and returns the
// parsed object for comparison field by field. The last test calls the string writer directly,
// without the fixture.
class InfoJsonTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = test::makeTemporaryFolder(); }
  void TearDown() override { fs::remove_all(folder_); }

  // The unnamed stream is destroyed at the end of its statement, so the bytes are written out
  // before the command opens the file. A wrong status is recorded but does not stop the test;
  // output that is not JSON makes parse throw, which fails it.
  json info(const std::string& bytes, int expectedStatus) {
    const std::string path = folder_ + "/recording";
    std::ofstream(path, std::ios::binary) << bytes;
    std::ostringstream out, err;
    EXPECT_EQ(runTaliro({"info", "--json", path}, out, err), expectedStatus) << err.str();
    return json::parse(out.str());
  }

  std::string folder_;
};

TEST_F(InfoJsonTest, ACleanRecordingWithItsFacts) {
  // The title goes in as GBK and is expected back as UTF-8; its quotes also need escaping in the
  // JSON.
  RecordingHeader header{.title = platform::utf8ToGbk("演示 \"quoted\"").value(),
                         .password = "hunter2",
                         .width = 320,
                         .height = 240,
                         .framesPerSecond = 25};
  const std::string tile = test::solidBmp(32, 24, 0x204060);
  auto recording = writeRecording(header, {{{{1, tile}}, {5, 6}}, {{{2, tile}, {3, tile}}, {7, 8}}});
  ASSERT_TRUE(recording);
  const std::string player = test::bareTestPlayer();
  const json report = info(player + *recording, 0);

  EXPECT_EQ(report["kind"], "playerWithRecording");
  EXPECT_EQ(report["fileBytes"], player.size() + recording->size());
  EXPECT_EQ(report["recording"]["offset"], player.size());
  EXPECT_EQ(report["recording"]["bytes"], recording->size());
  EXPECT_EQ(report["player"]["build"], "linux");
  EXPECT_EQ(report["player"]["bytes"], player.size());
  EXPECT_EQ(report["player"]["genuine"], true);
  EXPECT_EQ(report["player"]["sha256"].get<std::string>().size(), 64u);
  EXPECT_EQ(report["header"]["title"], "演示 \"quoted\"");
  // A text that was not set is reported as null.
  EXPECT_EQ(report["header"]["caption"], nullptr);
  EXPECT_EQ(report["header"]["passwordSet"], true);
  EXPECT_EQ(report["header"]["address"], nullptr);
  EXPECT_EQ(report["header"]["frameWidth"], 320);
  EXPECT_EQ(report["header"]["frameHeight"], 240);
  EXPECT_EQ(report["header"]["framesPerSecond"], 25);
  EXPECT_EQ(report["header"]["tickIntervalMs"], 40);
  EXPECT_EQ(report["frames"]["count"], 2);
  // At 25 frames a second a tick is 1000 / 25 = 40 ms, so two frames last 80 ms.
  EXPECT_EQ(report["frames"]["durationMs"], 80);
  EXPECT_EQ(report["frames"]["storedTiles"], 3);
  EXPECT_EQ(report["frames"]["tileFormats"], json({{"bmp", 3}}));
  // The rate counts the recording's bytes without the player in front of them.
  EXPECT_EQ(report["frames"]["bytesPerSecond"], recording->size() * 1000 / 80);
  EXPECT_EQ(report["frames"]["largestFrame"]["frame"], 2);
  EXPECT_EQ(report["problems"], json::array());
  EXPECT_EQ(report["unlistedProblems"], 0);
  EXPECT_EQ(report["status"], 0);
  EXPECT_EQ(report.dump().find("hunter2"), std::string::npos);
}

TEST_F(InfoJsonTest, ProblemsAndAFileThatIsNotARecording) {
  // Rate 0 gives no tick to compute a duration from, and without frames none can be the largest,
  // so both facts are null.
  const json broken =
      info(test::bareTestPlayer() + joinSections({"", "t|<no>|<no>|<no>|800|600|0", "", "1|1"}), 1);
  EXPECT_EQ(broken["frames"]["durationMs"], nullptr);
  EXPECT_EQ(broken["frames"]["largestFrame"], nullptr);
  ASSERT_EQ(broken["problems"].size(), 2u);
  EXPECT_EQ(broken["problems"][0]["kind"], "rateNeverTicks");
  EXPECT_EQ(broken["problems"][0]["stopsPlayer"], false);
  EXPECT_EQ(broken["problems"][0]["frame"], nullptr);
  EXPECT_EQ(broken["problems"][1]["kind"], "noFrames");
  EXPECT_TRUE(broken["problems"][1]["offset"].is_number_unsigned());

  const json other = info("plain text, not a recording\n", 2);
  EXPECT_EQ(other["kind"], "notARecording");
  EXPECT_EQ(other["player"], nullptr);
  EXPECT_EQ(other["header"], nullptr);
  EXPECT_EQ(other["frames"], nullptr);
  EXPECT_EQ(other["problems"][0]["stopsPlayer"], true);
  EXPECT_EQ(other["status"], 2);
}

TEST(JsonString, EscapesWhatJsonMustAndKeepsTheRestReadableAsAscii) {
  EXPECT_EQ(jsonString("a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(jsonString("\n\x01\x7f"), R"("\u000a\u0001\u007f")");
  EXPECT_EQ(jsonString("演"), R"("\u6f14")");
  // U+1F600 lies above U+FFFF and takes a surrogate pair: 0x1F600 - 0x10000 = 0xF600, whose upper
  // ten bits give 0xD83D and lower ten 0xDE00.
  EXPECT_EQ(jsonString("\xf0\x9f\x98\x80"), R"("\ud83d\ude00")");
  // A byte that is not valid UTF-8 becomes U+FFFD, so the result still parses.
  EXPECT_EQ(jsonString("bad \xff byte"), R"("bad \ufffd byte")");
  EXPECT_EQ(json::parse(jsonString("bad \xff, \"演\"\n")).get<std::string>(), "bad \xef\xbf\xbd, \"演\"\n");
}

}  // namespace
}  // namespace taliro::tools
