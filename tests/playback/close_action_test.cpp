// Closing hands the web address to the desktop's default handler: only web addresses, as one argument,
// never through a shell, and nobody waits for the handler.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/default_handler.h"
#include "platform/gbk.h"
#include "playback/close_action.h"
#include "recording/recording_model.h"
#include "support/child_process.h"

namespace taliro::playback {
namespace {

namespace fs = std::filesystem;

TEST(DefaultHandler, OpensOnlyWebAddresses) {
  struct Row {
    const char* address;
    const char* opened;  // what the handler gets; nullptr when the address is refused
  };
  // The prefix must stand at the very start, so a leading blank refuses the address. A control
  // character anywhere (newline, tab, 0x7F) refuses the whole of it, even behind a valid prefix.
  const Row rows[] = {
      {"http://example.com/", "http://example.com/"},
      {"https://example.com/a?b=c", "https://example.com/a?b=c"},
      {"HTTPS://EXAMPLE.COM", "HTTPS://EXAMPLE.COM"},
      {"hTtP://x", "hTtP://x"},
      {"www.example.com/a?b=c", "http://www.example.com/a?b=c"},
      {"WwW.Example.com", "http://WwW.Example.com"},
      {"www.-x", "http://www.-x"},
      {"wwwexample.com", nullptr},
      {"www", nullptr},
      {" www.example.com", nullptr},
      {"file:///etc/passwd", nullptr},
      {"ftp://example.com", nullptr},
      {"javascript:alert(1)", nullptr},
      {"mailto:a@b.c", nullptr},
      {"/usr/bin/xterm", nullptr},
      {"--help", nullptr},
      {"", nullptr},
      {"http:/example.com", nullptr},
      {" https://example.com", nullptr},
      {"https://example.com/\nfile:///etc/passwd", nullptr},
      {"https://example.com/\x7f", nullptr},
      {"www.example.com\n--help", nullptr},
      {"www.example.com\t", nullptr},
  };
  for (const Row& row : rows) {
    // The optional keeps a refusal apart from an empty string.
    const auto expected = row.opened != nullptr ? std::optional<std::string>(row.opened) : std::nullopt;
    EXPECT_EQ(platform::webAddressToOpen(row.address), expected) << row.address;
  }
}

// A stand-in xdg-open first on PATH that appends its argument count and arguments to a log.
class StandInHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/taliro-open-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    log_ = folder_ / "log";
    const fs::path script = folder_ / "xdg-open";
    // The first line logged is the argument count, then printf repeats its format for each
    // argument, so one call with one address leaves two lines. The temporary stream closes the
    // script at the end of this statement, before anything runs it.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << log_.string() << "'\n";
    chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Copied because the setenv below may invalidate the pointer getenv returned.
    savedPath_ = path != nullptr ? path : "";
    setenv("PATH", (folder_.string() + ":" + savedPath_).c_str(), 1);
    // The model is shared by the whole process, so an address left by another test must not be
    // opened here.
    recording::recordingModel().linkAddress.clear();
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    recording::recordingModel().linkAddress.clear();
    fs::remove_all(folder_);
  }

  // The handler runs on its own time, so the log is read again from the start on each poll, and
  // clearing first avoids double entries. When the wait gives up, the lines found so far are
  // returned, so callers check the count or content themselves.
  std::vector<std::string> waitForLog(std::size_t lines) {
    std::vector<std::string> entries;
    taliro::test::waitUntil([&] {
      entries.clear();
      std::ifstream in(log_);
      for (std::string line; std::getline(in, line);) entries.push_back(line);
      return entries.size() >= lines;
    });
    return entries;
  }

  static bool hasZombieChild() {
    // The task whose id equals the process id is the main thread, so this lists the children that
    // thread started.
    std::ifstream children("/proc/self/task/" + std::to_string(getpid()) + "/children");
    for (int pid; children >> pid;) {
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
      // The command name sits in parentheses and may itself hold blanks or parentheses, so the
      // last ")" is the fixed point and the state letter follows two places on: in "12 (sh) Z"
      // they are at 6 and 8. A child gone in the meantime gives an empty text and is skipped.
      const auto end = text.rfind(')');
      if (end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'Z') return true;
    }
    return false;
  }

  fs::path folder_;
  fs::path log_;
  std::string savedPath_;
};

TEST_F(StandInHandler, TheAddressIsOneArgumentInUtf8AndReachesNoShell) {
  const std::string utf8 = "https://example.com/路径?q=a b&c=$(touch pwned);`id`|x";
  // Had a shell expanded the address, its touch command would have left this file in the current
  // directory.
  const std::string marker = (fs::current_path() / "pwned").string();
  ASSERT_TRUE(platform::openWithDefaultHandler(platform::gbk(utf8)));
  const auto entries = waitForLog(2);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], "1");
  EXPECT_EQ(entries[1], utf8);
  EXPECT_FALSE(fs::exists(marker));
  // Polled, since the handler may still be running just after its log lines appear.
  EXPECT_TRUE(taliro::test::waitUntil([] { return !hasZombieChild(); })) << "the handler was not reaped";
}

TEST_F(StandInHandler, ClosingOpensTheRecordingsWebAddressOnly) {
  onMainWindowDestroyed();  // no address
  recording::recordingModel().linkAddress = "file:///etc/passwd";
  onMainWindowDestroyed();
  recording::recordingModel().linkAddress = "https://example.com/watch";
  onMainWindowDestroyed();
  // Only the third call may reach the handler, so the log holds one count and one address.
  const auto entries = waitForLog(2);
  EXPECT_EQ(entries, (std::vector<std::string>{"1", "https://example.com/watch"}));
}

TEST_F(StandInHandler, NoHandlerOnPathIsNotAnError) {
  setenv("PATH", folder_.c_str(), 1);
  fs::remove(folder_ / "xdg-open");
  EXPECT_FALSE(platform::openWithDefaultHandler("https://example.com"));
}

}  // namespace
}  // namespace taliro::playback
