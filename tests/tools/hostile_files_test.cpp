// Files that are not what a command expects: a FIFO, a device or a folder given as input or as output,
// a password file that never ends. Each is refused at once with one line and status 2, and whatever was
// at an output's place is left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <thread>

#include "support/address_space_limit.h"
#include "support/bmp_fixture.h"
#include "support/command_run.h"
#include "support/recording_files.h"
#include "support/sanitizers.h"
#include "taliro/commands.h"
#include "taliro/output/staged_file.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

using test::CommandRun;
using test::runInProcess;

bool isFifo(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

bool isTheNullDevice(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode) && major(status.st_rdev) == 1 &&
         minor(status.st_rdev) == 3;
}

class HostileFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordingHeader header{.title = "t", .width = 320, .height = 240, .framesPerSecond = 10};
    auto bytes = writeRecording(header, {{{{1, test::solidBmp(32, 24, 0x408060)}}, {1, 2}}});
    ASSERT_TRUE(bytes) << bytes.error().what;
    recording_ = test::writePlayableRecording(*bytes);
    folder_ = test::makeTemporaryFolder();
    fifo_ = folder_ + "/fifo";
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    fs::remove_all(fs::path(recording_).parent_path());
  }

  std::set<std::string> namesInFolder() const {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      names.insert(entry.path().lexically_relative(folder_).string());
    }
    return names;
  }

  std::string recording_, folder_, fifo_;
};

// A FIFO with no writer would keep the command waiting, deaf to Ctrl-C, before it could say anything.
TEST_F(HostileFilesTest, InputsThatAreNotRegularFilesAreRefusedAtOnce) {
  const std::string out = folder_ + "/out";
  const struct {
    std::vector<std::string> arguments;
    std::string says;
    std::string prints = "";  // on standard output
  } rows[] = {
      {{"export", fifo_, "-o", out + ".mp4"}, "taliro export: " + fifo_ + ": not a regular file (a FIFO)\n"},
      {{"edit", fifo_, "--title", "x", "-o", out},
       "taliro edit: " + fifo_ + ": not a regular file (a FIFO)\n"},
      {{"pack", fifo_, "-o", out}, "taliro pack: " + fifo_ + ": not a regular file (a FIFO)\n"},
      {{"info", fifo_}, "taliro info: " + fifo_ + ": not a regular file (a FIFO)\n"},
      {{"info", "--json", fifo_},
       "taliro info: " + fifo_ + ": not a regular file (a FIFO)\n",
       "{\n  \"file\": \"" + fifo_ + "\",\n  \"error\": \"" + fifo_ +
           ": not a regular file (a FIFO)\",\n  \"status\": 2\n}\n"},
      {{"info", "/dev/zero"}, "taliro info: /dev/zero: not a regular file (a character device)\n"},
      {{"info", folder_}, "taliro info: " + folder_ + ": not a regular file (a folder)\n"},
      {{"edit", recording_, "--player", fifo_, "-o", out},
       "taliro edit: " + fifo_ + ": not a regular file (a FIFO)\n"},
  };
  for (const auto& row : rows) {
    const CommandRun run = runInProcess(row.arguments);
    EXPECT_EQ(run.status, 2) << row.says;
    EXPECT_EQ(run.err, row.says);
    EXPECT_EQ(run.out, row.prints);
  }
  EXPECT_EQ(namesInFolder(), std::set<std::string>{"fifo"});
}

// Renaming the finished file into place would put a regular file where the FIFO or the device was.
TEST_F(HostileFilesTest, OutputsThatAreNotRegularFilesAreRefusedAndLeftAsTheyAre) {
  ASSERT_EQ(::mkdir((folder_ + "/frames").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo((folder_ + "/frames/1.png").c_str(), 0600), 0);
  const auto refusal = [](const std::string& command, const std::string& path, const std::string& kind) {
    return "taliro " + command + ": " + path + ": not a regular file (" + kind + "); it is left as it is\n";
  };
  const struct {
    std::vector<std::string> arguments;
    std::string says;
    std::string place;  // what must still be there afterwards
  } rows[] = {
      // The FIFO rows come first: a command that replaced one stops the test before it reaches /dev/null.
      {{"edit", recording_, "--title", "x", "-o", fifo_}, refusal("edit", fifo_, "a FIFO"), fifo_},
      {{"export", recording_, "--format", "mp4", "-o", fifo_}, refusal("export", fifo_, "a FIFO"), fifo_},
      {{"pack", "--demo", "-o", fifo_}, refusal("pack", fifo_, "a FIFO"), fifo_},
      {{"export", recording_, "-o", folder_ + "/frames/"},
       refusal("export", folder_ + "/frames/1.png", "a FIFO"),
       folder_ + "/frames/1.png"},
      {{"edit", recording_, "--title", "x", "-o", "/dev/null"},
       refusal("edit", "/dev/null", "a character device"),
       "/dev/null"},
      {{"export", recording_, "--format", "mp4", "-o", "/dev/null"},
       refusal("export", "/dev/null", "a character device"),
       "/dev/null"},
      {{"pack", "--demo", "-o", "/dev/null"},
       refusal("pack", "/dev/null", "a character device"),
       "/dev/null"},
      {{"record", "--duration", "1", "-o", fifo_}, refusal("record", fifo_, "a FIFO"), fifo_},
      {{"record", "--duration", "1", "-o", "/dev/null"},
       refusal("record", "/dev/null", "a character device"),
       "/dev/null"},
  };
  for (const auto& row : rows) {
    const CommandRun run = runInProcess(row.arguments);
    EXPECT_EQ(run.status, 2) << row.says;
    EXPECT_EQ(run.err, row.says);
    if (row.place == "/dev/null") {
      ASSERT_TRUE(isTheNullDevice(row.place)) << row.says;
    } else {
      ASSERT_TRUE(isFifo(row.place)) << row.says;
    }
  }
  EXPECT_EQ(namesInFolder(), (std::set<std::string>{"fifo", "frames", "frames/1.png"}));
}

// A folder where the file goes, or a folder to put it in that is not there, is found out before a frame
// is recorded, read or encoded, not at the rename after all the work.
TEST_F(HostileFilesTest, AnOutputWithoutAPlaceIsRefusedBeforeAnyWork) {
  const std::string missing = folder_ + "/gone/out";
  const std::string folderSays = ": " + folder_ + ": not a regular file (a folder); it is left as it is\n";
  const std::string missingSays = ": " + missing + ": the folder " + folder_ + "/gone does not exist\n";
  const struct {
    std::string command;
    std::vector<std::string> arguments;  // before -o OUT
  } rows[] = {
      {"record", {"--duration", "1"}},
      {"pack", {"--demo"}},
      {"export", {recording_, "--format", "mp4"}},
      {"edit", {recording_, "--title", "x"}},
  };
  for (const auto& row : rows) {
    for (const auto& [out, says] : {std::pair{folder_, folderSays}, std::pair{missing, missingSays}}) {
      std::vector<std::string> arguments = {row.command};
      arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
      arguments.insert(arguments.end(), {"-o", out});
      const CommandRun run = runInProcess(arguments);
      EXPECT_EQ(run.status, 2) << row.command << " " << out;
      EXPECT_EQ(run.err, "taliro " + row.command + says);
      EXPECT_EQ(run.out, "");
    }
  }
  EXPECT_EQ(namesInFolder(), std::set<std::string>{"fifo"});
}

// What appears at the path while the output is written is looked at again before the rename.
TEST_F(HostileFilesTest, AStagedFileIsNotRenamedOverAFifoMadeMeanwhile) {
  const std::string path = folder_ + "/late";
  auto staged = StagedFile::create(path);
  ASSERT_TRUE(staged) << staged.error().what;
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const std::optional<Error> error = staged->commit();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->what, path + ": not a regular file (a FIFO); it is left as it is");
  EXPECT_TRUE(isFifo(path));
}

// A pipe that never ends, written by a thread of the test's own; the read end stays open in the test.
std::string endlessPipe() {
  int ends[2];
  if (::pipe(ends) != 0) return {};
  std::signal(SIGPIPE, SIG_IGN);
  std::thread([writeEnd = ends[1]] {
    const std::string zeros(1 << 16, '\0');
    while (::write(writeEnd, zeros.data(), zeros.size()) > 0) {
    }
  }).detach();
  return "/dev/fd/" + std::to_string(ends[0]);
}

// A first line without end is refused once it is longer than a password can be, long before the memory
// runs out: the address space is held to 256 MB above what the test uses.
TEST_F(HostileFilesTest, APasswordFileWithoutEndIsRefusedWithinBoundedMemory) {
  if (test::underSanitizer()) GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    std::string name;
    std::string says;
  } rows[] = {
      {"/dev/zero", "--password-file: /dev/zero: not a regular file \\(a character device\\)"},
      {"", "--password-file: /dev/fd/[0-9]+: the first line is too long for a password"},
  };
  for (const auto& row : rows) {
    EXPECT_EXIT(
        {
          const std::string path = row.name.empty() ? endlessPipe() : row.name;
          test::limitAddressSpaceToCurrentPlus(256ULL << 20);
          std::exit(runTaliro({"edit", recording_, "--password-file", path, "-o", folder_ + "/out"},
                              std::cout, std::cerr));
        },
        ::testing::ExitedWithCode(2), row.says);
  }
}

}  // namespace
}  // namespace taliro::tools
