#pragma once
// Whole-process tests of the player: a private X server, the player started from a recording file, and
// the windows it shows found by class and title.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/child_process.h"
#include "support/recording_files.h"
#include "support/x_windows.h"
#include "support/xvfb_session.h"

namespace taliro::test {

class PlayerProcess : public ::testing::Test {
 protected:
  void SetUp() override { server_ = std::make_unique<XvfbSession>(); }
  void TearDown() override {
    player_.reset();
    server_.reset();
  }

  void start(const std::string& path) { player_ = std::make_unique<ChildProcess>(path); }
  std::optional<int> exitStatus() { return player_->waitForExit(std::chrono::seconds(20)); }

  static void xdotool(const std::string& arguments) {
    commandOutput("xdotool " + arguments + " 2>/dev/null");
  }
  // Presses the box's only button (it sits centred at the bottom).
  static void pressOk(const std::string& box) {
    const WindowGeometry geometry = windowGeometry(box);
    xdotool("mousemove --window " + box + " " + std::to_string(geometry.width / 2) + " " +
            std::to_string(geometry.height - 16 - 13) + " click 1");
  }

  std::unique_ptr<XvfbSession> server_;
  std::unique_ptr<ChildProcess> player_;
};

}  // namespace taliro::test
