// `taliro info` over a table of generated files: what each is, the problems the player meets and the
// exit status, then the facts of a clean recording, the text and the JSON form of a report.
#include "taliro/info/recording_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "core/container_format.h"
#include "platform/gbk.h"
#include "support/bmp_fixture.h"
#include "support/pe_stand_in.h"
#include "support/recording_files.h"
#include "taliro/commands.h"
#include "taliro/info/report_text.h"
#include "taliro/output/bare_player.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

// Builds small recordings in memory, writes them to a temporary folder and compares what the
// inspection reports with what was put in. recording() goes through the writer, while sections()
// joins raw texts so that one part can be wrong; player() or foreignPlayer() can go in front. The
// tests then read the InfoReport, its text form, or the command's status and output. The tile
// picture is built once and shared, so expected sizes can be computed from it.
const std::string& tilePicture() {
  static const std::string picture = test::solidBmp(80, 60, 0x305070);
  return picture;
}

// The defaults give the same title, size and rate as plainHeader, so a case changes only the
// values it is about.
RecordingHeader header(std::int32_t width = 800, std::int32_t height = 600, std::int32_t fps = 10) {
  RecordingHeader h;
  h.title = "Title";
  h.width = width;
  h.height = height;
  h.framesPerSecond = fps;
  return h;
}

// Frame 1 paints tiles 1 and 2, frame 2 tile 37.
std::vector<RecordedFrame> twoFrames() {
  return {{{{1, tilePicture()}, {2, tilePicture()}}, {10, 20}}, {{{37, tilePicture()}}, {30, 40}}};
}

// A failure of the writer is recorded and yields an empty string, since an EXPECT does not leave
// the function.
std::string recording(const RecordingHeader& h = header(),
                      const std::vector<RecordedFrame>& frames = twoFrames()) {
  auto bytes = writeRecording(h, frames);
  EXPECT_TRUE(bytes) << bytes.error().what;
  return bytes ? *bytes : std::string();
}

// Any four sections, for recordings a recorder would never write.
std::string sections(const std::string& pictures, const std::string& headerText, const std::string& tileLists,
                     const std::string& pointers) {
  return joinSections({pictures, headerText, tileLists, pointers});
}
// The picture part of one frame with two tiles; it matches a tile list of two numbers, such as
// 1|2.
std::string twoTiles() {
  return tilePicture() + std::string(core::tileSeparator) + tilePicture();
}
// Seven fields split by |: the title, three texts that are not set, then width 800, height 600 and
// rate 10.
const std::string plainHeader = "Title|<no>|<no>|<no>|800|600|10";

std::string player() {
  return test::bareTestPlayer();
}
// The built player with one byte of its read-only data changed: the same length, not the same player.
std::string foreignPlayer() {
  std::string bytes = player();
  const std::size_t at = bytes.find("GCC");
  // XOR with 0x20 changes the byte whatever its value, for example G (0x47) to g (0x67). If GCC is
  // not found, the middle byte is changed instead.
  bytes[at == std::string::npos ? bytes.size() / 2 : at] ^= 0x20;
  return bytes;
}

class InfoReportTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = test::makeTemporaryFolder(); }
  void TearDown() override { fs::remove_all(folder_); }

  std::string write(const std::string& bytes, const std::string& name = "file") {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Every call writes to the same file name, so a second call in a test replaces the first file. A
  // failed inspection is recorded and gives an empty report, so the caller's checks still run.
  InfoReport inspect(const std::string& bytes, bool checkTiles = false) {
    auto report = inspectFile(write(bytes), {.checkTiles = checkTiles});
    EXPECT_TRUE(report) << report.error().what;
    return report ? *report : InfoReport{};
  }

  std::string folder_;
};

// Keeps the order of the report, so comparing the result with a list checks order and repeats as
// well as the kinds.
std::vector<ProblemKind> kindsOf(const InfoReport& report) {
  std::vector<ProblemKind> kinds;
  for (const Problem& problem : report.problems) kinds.push_back(problem.kind);
  return kinds;
}

// One row of the table. The bytes come from a function so that they are built inside the loop,
// where the row's name is already in the trace if building them fails.
struct FileCase {
  const char* name;
  std::function<std::string()> bytes;
  FileKind kind;
  std::vector<ProblemKind> problems;
  int status;
  bool checkTiles = false;
};

using PK = ProblemKind;

TEST_F(InfoReportTest, SaysWhatEachFileIsWhatThePlayerMeetsAndHowItPlays) {
  // The status is 0 with no problem, 1 when the player meets problems but plays on, and 2 when it
  // stops or there is no recording. In the raw sections AAAA separates tiles, BBBB separates
  // frames and | separates the numbers within a frame; the sections come in the order pictures,
  // header, tile numbers, pointers. A rate of 1001 leaves 1000 / 1001 = 0 whole milliseconds for a
  // tick.
  const std::vector<FileCase> cases = {
      {"clean", [] { return player() + recording(); }, FileKind::playerWithRecording, {}, 0},
      {"data only", [] { return recording(); }, FileKind::dataOnlyRecording, {}, 0},
      {"behind a Windows player",
       [] { return test::peStandIn(true).bytes + recording(); },
       FileKind::windowsPlayerWithRecording,
       {},
       0},
      {"bare player", [] { return player(); }, FileKind::barePlayer, {PK::notARecording}, 2},
      {"a foreign program with nothing behind it",
       [] { return foreignPlayer(); },
       FileKind::notARecording,
       {PK::notARecording},
       2},
      {"a Windows program with nothing behind it",
       [] { return test::peStandIn(false).bytes; },
       FileKind::notARecording,
       {PK::notARecording},
       2},
      {"not a recording",
       [] { return std::string("\x89PNG\r\n\x1a\n and the rest of a picture"); },
       FileKind::notARecording,
       {PK::notARecording},
       2},
      {"foreign player part",
       [] { return foreignPlayer() + recording(); },
       FileKind::playerWithRecording,
       {PK::foreignPlayer},
       1},
      {"three sections",
       [] {
         return player() + joinSections({tilePicture(), plainHeader, "1"});
       },
       FileKind::playerWithRecording,
       {PK::missingSection},
       2},
      {"six header fields",
       [] { return player() + sections(tilePicture(), "Title|<no>|<no>|<no>|800|600", "1", "0|0"); },
       FileKind::playerWithRecording,
       {PK::missingHeaderField},
       2},
      {"rate 0, width 40000, height -5",
       [] { return player() + recording(header(40000, -5, 0)); },
       FileKind::playerWithRecording,
       {PK::rateNeverTicks, PK::panelSize, PK::panelSize},
       1},
      {"rate above 1000",
       [] { return player() + recording(header(800, 600, 1001)); },
       FileKind::playerWithRecording,
       {PK::rateNeverTicks},
       1},
      {"no frames",
       [] { return player() + sections("", plainHeader, "", "0|0"); },
       FileKind::playerWithRecording,
       {PK::noFrames},
       1},
      {"two pictures, one tile number",
       [] {
         // Frame 2 has two pictures but only the number 2 in its list; frame 1 matches, so one
         // problem is expected.
         return player() + sections(tilePicture() + "BBBB" + twoTiles(), plainHeader, "1BBBB2", "0|0BBBB0|0");
       },
       FileKind::playerWithRecording,
       {PK::tileCountMismatch},
       1},
      {"a tile of no known format",
       [] {
         // Two numbers match two pictures, so the count is right and only the first tile's unknown
         // leading bytes are a problem.
         return player() +
                sections("XYZxyz123" + std::string("AAAA") + tilePicture(), plainHeader, "1|2", "0|0");
       },
       FileKind::playerWithRecording,
       {PK::unknownTileFormat},
       1},
      {"a BMP tile that does not decode, unchecked",
       [] { return player() + sections("BMxxxxxxxxxxxx", plainHeader, "1", "0|0"); },
       FileKind::playerWithRecording,
       {},
       0},
      {"a BMP tile that does not decode, checked",
       [] { return player() + sections("BMxxxxxxxxxxxx", plainHeader, "1", "0|0"); },
       FileKind::playerWithRecording,
       {PK::undecodableTile},
       1,
       true},
      {"tile numbers 0 and abc",
       [] { return player() + sections(twoTiles(), plainHeader, "0|abc", "0|0"); },
       FileKind::playerWithRecording,
       {PK::tileOutsideGrid, PK::tileOutsideGrid},
       1},
      {"section 3 ends a frame early",
       [] {
         // Two frames of pictures and two pointer entries, but tile numbers for the first frame
         // only. The next row turns this round: numbers for both frames, a pointer for the first.
         return player() + sections(tilePicture() + "BBBB" + tilePicture(), plainHeader, "1", "0|0BBBB0|0");
       },
       FileKind::playerWithRecording,
       {PK::missingTileList},
       2},
      {"section 4 ends a frame early",
       [] {
         return player() + sections(tilePicture() + "BBBB" + tilePicture(), plainHeader, "1BBBB1", "0|0");
       },
       FileKind::playerWithRecording,
       {PK::missingPointer},
       2},
      {"a pointer entry of one field, then more problems the player never reaches",
       [] {
         // Frame 1 has two pictures for one number, and the pointer 5 of frame 2 lacks its second
         // field, which stops the player. Frame 3 repeats the fault of frame 1 but must not be
         // listed, because the player never gets there.
         return player() + sections(twoTiles() + "BBBB" + twoTiles() + "BBBB" + twoTiles(), plainHeader,
                                    "1BBBB1|2BBBB1", "0|0BBBB5BBBB0|0");
       },
       FileKind::playerWithRecording,
       {PK::tileCountMismatch, PK::pointerFields},
       2},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const InfoReport report = inspect(c.bytes(), c.checkTiles);
    EXPECT_EQ(report.kind, c.kind);
    EXPECT_EQ(kindsOf(report), c.problems);
    EXPECT_EQ(report.exitStatus(), c.status);
    for (const Problem& problem : report.problems)
      EXPECT_LE(problem.offset, report.fileBytes) << problem.message;
  }
}

TEST_F(InfoReportTest, ProblemsNameTheirFrameTheirByteAndWhatThePlayerDoes) {
  const std::string bare = player();
  // Frame 1 is sound; frame 2 has two pictures and one number, frame 3 a tile of just the three
  // bytes GIF, and frame 4 a pointer of one field.
  const std::string data =
      sections(tilePicture() + "BBBB" + twoTiles() + "BBBB" + "GIF" + "BBBB" + tilePicture(), plainHeader,
               "1BBBB2BBBB1BBBB1", "0|0BBBB0|0BBBB0|0BBBB7");
  const InfoReport report = inspect(bare + data);
  ASSERT_EQ(report.problems.size(), 3u);

  const Problem& mismatch = report.problems[0];
  EXPECT_EQ(mismatch.frame, 2);
  // Offsets count from the start of the file, so the player's length is added to the position in
  // the data. The search lands on frame 2, since the single tile of frame 1 is followed by a frame
  // separator and not by a second tile.
  EXPECT_EQ(mismatch.offset, bare.size() + data.find(twoTiles()));
  EXPECT_EQ(mismatch.message,
            "frame 2: 2 pictures but 1 tile numbers: the frame shows no tiles, no caption and no counter");

  const Problem& unknown = report.problems[1];
  EXPECT_EQ(unknown.frame, 3);
  EXPECT_EQ(unknown.offset, bare.size() + data.find("GIF"));
  EXPECT_EQ(unknown.message, "frame 3: tile 1 is not a picture the player decodes: it is skipped");

  const Problem& pointer = report.problems[2];
  EXPECT_EQ(pointer.frame, 4);
  // The 7 is the single field of the last entry in the last section, so searching from the end
  // finds it and not an equal byte further forward.
  EXPECT_EQ(pointer.offset, bare.size() + data.rfind('7'));
  EXPECT_EQ(pointer.message,
            "frame 4: the pointer entry has one field: the player stops there with its error box (run-time "
            "error 1)");
  EXPECT_TRUE(pointer.stopsPlayer());
}

TEST_F(InfoReportTest, ACleanRecordingGivesItsFacts) {
  // Rate 3 does not divide 1000: the tick is cut to 333 ms, and two frames last 2 x 333 = 666 ms.
  RecordingHeader h = header(1000, 700, 3);
  h.caption = platform::utf8ToGbk("字幕").value();
  h.password = "secret-word";
  h.address = "https://example.org/";
  const InfoReport report = inspect(player() + recording(h));
  ASSERT_TRUE(report.player && report.header && report.frames);
  EXPECT_EQ(report.player->genuine, true);
  EXPECT_EQ(report.player->bytes, player().size());
  EXPECT_EQ(report.player->sha256.size(), 64u);
  EXPECT_EQ(report.header->title, "Title");
  EXPECT_EQ(report.header->caption, "字幕");
  EXPECT_TRUE(report.header->passwordSet);
  EXPECT_EQ(report.header->address, "https://example.org/");
  EXPECT_EQ(report.header->tickIntervalMs, 333);
  EXPECT_EQ(report.frames->frameCount, 2);
  EXPECT_EQ(report.durationMs(), 666u);
  EXPECT_EQ(report.frames->storedTiles, 3u);
  EXPECT_EQ(report.frames->tilesByFormat[static_cast<std::size_t>(graphics::PictureFormat::bmp)], 3u);
  EXPECT_EQ(report.frames->largestFrame, 1);
  // The size of a frame includes the separator between its two tiles.
  EXPECT_EQ(report.frames->largestFrameBytes, twoTiles().size());
  EXPECT_EQ(report.bytesPerSecond(), report.recordingBytes * 1000 / 666);

  const std::string text = reportText(report);
  EXPECT_EQ(text.find("secret-word"), std::string::npos) << text;
  EXPECT_NE(text.find("password:  set (not shown)"), std::string::npos) << text;
  EXPECT_NE(text.find("it plays cleanly"), std::string::npos) << text;
}

TEST_F(InfoReportTest, ProblemsBeyondTheListedOnesAreCountedAndTheStopIsAlwaysListed) {
  // Frames 1 to 4999 each with a picture but no tile number (they spread over many chunks of work), then
  // a frame without a pointer entry.
  constexpr int frames = 5000;
  std::string pictures, tileLists, pointers;
  for (int frame = 1; frame <= frames; ++frame) {
    pictures += (frame > 1 ? "BBBB" : "") + std::string("picture");
    tileLists += frame > 1 ? "BBBB" : "";
    if (frame < frames) pointers += (frame > 1 ? "BBBB" : "") + std::string("0|0");
  }
  // The 1 lands in the list of frame 5000, whose pictures and numbers then agree in count, so its
  // one reported problem is the absent pointer entry.
  const InfoReport report = inspect(player() + sections(pictures, plainHeader, tileLists + "1", pointers));
  ASSERT_EQ(report.problems.size(), maxListedProblems + 1);
  EXPECT_EQ(report.problems[0].frame, 1);
  EXPECT_EQ(report.problems[maxListedProblems - 1].frame, 1000);
  // The list holds 1000 mismatches, one a frame, so 5000 - 1 - 1000 = 3999 are counted without
  // being listed. The problem that stops the player is kept on top of that limit.
  EXPECT_EQ(report.unlistedProblems, frames - 1 - maxListedProblems);
  EXPECT_EQ(report.problems.back().kind, PK::missingPointer);
  EXPECT_EQ(report.problems.back().frame, frames);
  EXPECT_EQ(report.exitStatus(), 2);
}

TEST_F(InfoReportTest, TextsFromTheRecordingCannotDriveTheTerminal) {
  RecordingHeader h = header();
  // ESC ] 0 ; text BEL is the sequence with which xterm-like terminals set the window title.
  h.title = "evil\x1b]0;owned\x07title";
  auto bytes = player() + joinSections({pictureSectionOf(twoFrames()), headerSectionOf(h),
                                        tileListSectionOf(twoFrames()), pointerSectionOf(twoFrames())});
  const std::string text = reportText(inspect(bytes));
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_NE(text.find("evil\\x1b]0;owned\\x07title"), std::string::npos) << text;
}

TEST_F(InfoReportTest, TheCommandExitsWithTheReportsStatus) {
  // Both strings are overwritten by each run, so a check on out or err sees the latest run alone.
  const auto run = [](std::vector<std::string> arguments, std::string& out, std::string& err) {
    std::ostringstream outStream, errStream;
    const int status = runTaliro(arguments, outStream, errStream);
    out = outStream.str();
    err = errStream.str();
    return status;
  };
  std::string out, err;
  EXPECT_EQ(run({"info", write(player() + recording())}, out, err), 0);
  EXPECT_EQ(run({"info", write(foreignPlayer() + recording())}, out, err), 1);
  EXPECT_NE(out.find("this player is not the one installed here: do not run it; use taliro view"),
            std::string::npos)
      << out;
  EXPECT_EQ(run({"info", write(player())}, out, err), 2);
  EXPECT_EQ(run({"info", folder_ + "/missing"}, out, err), 2);
  EXPECT_TRUE(err.starts_with("taliro info: ")) << err;
  EXPECT_EQ(run({"info"}, out, err), 2);
  EXPECT_EQ(run({"info", "--frobnicate", "x"}, out, err), 2);
  EXPECT_EQ(err, "taliro info: unknown option --frobnicate; try taliro info --help\n");
  EXPECT_EQ(run({"info", "--help"}, out, err), 0);
  EXPECT_NE(out.find("JSON fields:"), std::string::npos);
}

TEST_F(InfoReportTest, InstalledPlayersAreFoundBesideTaliroAndTheWindowsOneAlsoAsData) {
  fs::create_directories(folder_ + "/bin");
  fs::create_directories(folder_ + "/share/taliro");
  const std::string bin = folder_ + "/bin";
  EXPECT_EQ(installedPlayerPath(PlayerBuild::linux, bin), std::nullopt);
  EXPECT_EQ(installedPlayerPath(PlayerBuild::windows, bin), std::nullopt);
  // Empty files are enough here: the lookup is expected to find a player by its path, whatever the
  // contents.
  write("", "bin/taliro-player");
  write("", "share/taliro/taliro-player.exe");
  EXPECT_EQ(installedPlayerPath(PlayerBuild::linux, bin), bin + "/taliro-player");
  EXPECT_EQ(installedPlayerPath(PlayerBuild::windows, bin), folder_ + "/share/taliro/taliro-player.exe");
  // With both files there, the one beside the program wins over the one in the data folder.
  write("", "bin/taliro-player.exe");
  EXPECT_EQ(installedPlayerPath(PlayerBuild::windows, bin), bin + "/taliro-player.exe");
}

TEST(FileKinds, EachRowSitsAtItsKind) {
  // The loop runs up to notARecording, so a kind placed after it goes unchecked until the bound is
  // moved. A row out of place would give one kind the names of another.
  for (int k = 0; k <= static_cast<int>(FileKind::notARecording); ++k) {
    EXPECT_EQ(namesOf(static_cast<FileKind>(k)).kind, static_cast<FileKind>(k));
  }
}

TEST(ProblemKinds, EachRowSitsAtItsKindAndHasAName) {
  std::set<std::string_view> names;
  for (int k = 0; k <= static_cast<int>(ProblemKind::tileOutsideGrid); ++k) {
    const auto kind = static_cast<ProblemKind>(k);
    EXPECT_EQ(infoOf(kind).kind, kind);
    // insert reports false for a name already in the set, so two kinds that share a name fail
    // here.
    EXPECT_TRUE(names.insert(infoOf(kind).name).second) << infoOf(kind).name;
  }
}

}  // namespace
}  // namespace taliro::tools
