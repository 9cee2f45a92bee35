// Closing the main window with Esc hands a web address, and only a web address, to the desktop's
// default handler (a bare "www." host as http); the player ends with status 0 either way.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "gui/playback_session.h"

namespace taliro::test {
namespace {

TEST_F(PlaybackSession, EscapeOpensAWebAddressWithTheDefaultHandler) {
  struct Row {
    const char* address;
    const char* opened;  // what the handler gets; nullptr when it is not started
  };
  const Row rows[] = {
      {"https://example.com/watch?v=1&t=$(id) `id`", "https://example.com/watch?v=1&t=$(id) `id`"},
      {"www.example.com/a b;$(id)", "http://www.example.com/a b;$(id)"},
      {"file:///etc/passwd", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address);
    // A stand-in xdg-open first on the player's PATH records how it was called.
    const std::string handlerFolder = makeTemporaryFolder();
    const std::string log = handlerFolder + "/log";
    const std::string script = handlerFolder + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << log << ".part' && mv '" << log
                          << ".part' '" << log << "'\n";
    chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    const std::string window = startRecording(
        {.title = "taliro-close", .address = row.address, .width = 64, .height = 48, .framesPerSecond = 10},
        {solidFrame(64, 48, 0x808080)}, {"PATH=" + handlerFolder + ":" + (path != nullptr ? path : "")});
    ASSERT_FALSE(window.empty());

    xdotool("windowfocus --sync " + window + " key Escape");
    EXPECT_EQ(exitStatus(), 0);
    if (row.opened != nullptr) {
      ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(log); }));
      EXPECT_EQ(readWholeFile(log), std::string("1\n") + row.opened + "\n");
    } else {
      // Nothing to await here: the handler would have been started before the player ended.
      EXPECT_FALSE(waitUntil([&] { return std::filesystem::exists(log); }, std::chrono::milliseconds(500)));
    }
    std::filesystem::remove_all(handlerFolder);
    std::filesystem::remove_all(folder_);
  }
}

}  // namespace
}  // namespace taliro::test
