// `taliro edit` as a user runs it: what it refuses (and that it then writes nothing), and edits that
// show in what the player reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/gbk.h"
#include "support/bmp_fixture.h"
#include "support/file_bytes.h"
#include "support/recording_files.h"
#include "taliro/commands.h"
#include "taliro/info/recording_report.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

class EditCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::makeTemporaryFolder();
    RecordingHeader header;
    header.title = "Old";
    header.caption = "caption";
    header.password = "old secret";
    header.width = 320;
    header.height = 240;
    header.framesPerSecond = 10;
    const std::string tile = test::solidBmp(32, 24, 0x608040);
    auto bytes = writeRecording(header, {{{{1, tile}}, {1, 2}}, {{{2, tile}}, {3, 4}}});
    ASSERT_TRUE(bytes);
    input_ = folder_ + "/in";
    std::ofstream(input_, std::ios::binary) << test::bareTestPlayer() << *bytes;
    fs::permissions(input_, fs::perms(0755));
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Puts the command name in front and replaces out_ and err_, so both always belong to the latest
  // run.
  int edit(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "edit");
    std::ostringstream out, err;
    const int status = runTaliro(arguments, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }
  // A report without a header is recorded as a failure, and empty facts are returned so the caller
  // can go on without reading a missing value.
  HeaderFacts headerOf(const std::string& path) {
    auto report = inspectFile(path, {});
    EXPECT_TRUE(report && report->header);
    return report && report->header ? *report->header : HeaderFacts{};
  }
  std::size_t filesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  std::string folder_, input_, out_, err_;
};

// The commands share one output path that must never come into being. Each refusal has status 2,
// and the rows of the table also fix the whole error text, including the pointer to the help.
TEST_F(EditCommandTest, RefusesBadUseAndWritesNothing) {
  const std::string out = folder_ + "/out";
  // Text that would break the format is refused: '|' separates header fields and "<lei>" separates
  // sections. The four bytes F0 9F 98 80 are the UTF-8 form of U+1F600, which GBK has no code for.
  // A plain --password is unknown here, because the password is taken from a file.
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--title", "T", input_}, "give -o OUT, or --in-place to replace FILE"},
      {{"--title", "T", "-o", out, "--in-place", input_}, "-o and --in-place cannot both be given"},
      {{"-o", out, input_}, "nothing to change: give a change such as --title, --player or --target"},
      {{"--title", "T", "-o", input_, input_}, "OUT is FILE itself: use --in-place to replace it"},
      {{"--title", "T", "-o", out}, "no FILE given"},
      {{"--address", "a", "--no-address", "-o", out, input_},
       "--address and --no-address cannot both be given"},
      {{"--title", "a|b", "-o", out, input_}, "--title: must not contain \"|\""},
      {{"--caption", "x<lei>y", "-o", out, input_}, "--caption: must not contain \"<lei>\""},
      {{"--title", "\xf0\x9f\x98\x80", "-o", out, input_},
       "--title: the text holds characters GBK cannot hold"},
      {{"--fps", "0", "-o", out, input_}, "--fps needs a whole number from 1 to 1000"},
      {{"--password", "pw", "-o", out, input_}, "unknown option --password"},
      {{"--target", "mac", "-o", out, input_}, "--target: give linux or windows, not mac"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(edit(c.arguments), 2);
    EXPECT_EQ(err_, "taliro edit: " + c.error + "; try taliro edit --help\n");
  }
  // From here on the arguments are well formed and the files are at fault: a missing recording, a
  // missing player, and a player that does not fit the target.
  EXPECT_EQ(edit({"--title", "T", "-o", out, folder_ + "/missing"}), 2);
  EXPECT_TRUE(err_.starts_with("taliro edit: " + folder_ + "/missing")) << err_;
  EXPECT_EQ(edit({"--player", input_ + "-none", "-o", out, input_}), 2);
  EXPECT_EQ(edit({"--target", "windows", "--player", input_, "-o", out, input_}), 2);
  EXPECT_EQ(err_, "taliro edit: " + input_ + ": not a player for --target windows\n");
  // Only "in" is left, so no refusal created the output or left a temporary file.
  EXPECT_EQ(filesInFolder(), 1u);
}

// Works in two steps: the first edit writes a new file, the second changes that file in place and
// takes two fields away again. The second therefore also shows that an edited file can be edited
// once more.
TEST_F(EditCommandTest, ChangesTheHeaderAsTheRecordingReadsIt) {
  std::ofstream(folder_ + "/password") << "new secret\n";
  const std::string out = folder_ + "/out";
  ASSERT_EQ(edit({"--title", "新标题", "--no-caption", "--password-file", folder_ + "/password", "--address",
                  "https://example.org/", "--fps", "25", "-o", out, input_}),
            0)
      << err_;
  EXPECT_TRUE(out_.starts_with("wrote " + out + ": title, caption, password, address, rate changed; "))
      << out_;
  // The word is part of both the old and the new password, so this covers either one being
  // printed.
  EXPECT_EQ(out_.find("secret"), std::string::npos);
  const HeaderFacts header = headerOf(out);
  EXPECT_EQ(header.title, "新标题");
  EXPECT_EQ(header.caption, std::nullopt);
  EXPECT_TRUE(header.passwordSet);
  EXPECT_EQ(header.address, "https://example.org/");
  EXPECT_EQ(header.framesPerSecond, 25);
  // The separators on both sides show that the line break of the password file did not get into
  // the field.
  EXPECT_NE(test::readWholeFile(out).find("|new secret|"), std::string::npos);
  EXPECT_EQ(fs::status(out).permissions(), fs::perms(0755));

  ASSERT_EQ(edit({"--no-password", "--no-title", "--in-place", out}), 0) << err_;
  EXPECT_EQ(headerOf(out).passwordSet, false);
  EXPECT_EQ(headerOf(out).title, std::nullopt);
  // A fourth entry would be a temporary file left by the edit in place.
  EXPECT_EQ(filesInFolder(), 3u);  // in, password, out
}

}  // namespace
}  // namespace taliro::tools
