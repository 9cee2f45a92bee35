// The screencast portal's restore tokens kept in the user's state folder: found again, replaced whole,
// forgotten, and never read from or written into a place someone else could change.
#include "taliro/capture/restore_token_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/file_bytes.h"
#include "support/recording_files.h"

namespace taliro::tools::capture {
namespace {

namespace fs = std::filesystem;

// Checks how the token folder is chosen from two paths, and how RestoreTokenStore saves, loads and
// forgets one token per source kind on a real file system. The store makes the folder itself, so a
// test that places files in it by hand saves something first. save and forget return nothing on
// success and an error otherwise, while load returns the token or nothing and gives no reason.
// Modes are read with lstat, so a link would show its own mode and not its target's.
mode_t modeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

class RestoreTokens : public ::testing::Test {
 protected:
  // The destructor's body runs before the members are destroyed, so home_ still holds the path.
  ~RestoreTokens() override { fs::remove_all(home_); }
  // Members are initialised in the order they are declared, and each of these three is built from
  // the one above it, so the order must stay.
  std::string home_ = test::makeTemporaryFolder();
  std::string folder_ = home_ + "/state/taliro";
  RestoreTokenStore store_{folder_};
};

TEST(RestoreTokenFolder, IsTheXdgStateHomeElseTheHomesOwnAndNeverARelativePlace) {
  EXPECT_EQ(restoreTokenFolder("/s", "/h"), "/s/taliro");
  EXPECT_EQ(restoreTokenFolder(nullptr, "/h"), "/h/.local/state/taliro");
  EXPECT_EQ(restoreTokenFolder("", "/h"), "/h/.local/state/taliro");
  // A relative first path is treated as if it were unset; when the home is relative too, as in the
  // last row, there is no folder at all.
  EXPECT_EQ(restoreTokenFolder("state", "/h"), "/h/.local/state/taliro");
  EXPECT_EQ(restoreTokenFolder(nullptr, nullptr), std::nullopt);
  EXPECT_EQ(restoreTokenFolder("rel", "rel"), std::nullopt);
}

TEST_F(RestoreTokens, AreKeptPerSourceKindInFilesOnlyTheUserCanReadAndAreForgottenTogether) {
  EXPECT_EQ(store_.load(SourceKind::monitor), std::nullopt);
  ASSERT_EQ(store_.save(SourceKind::monitor, "6f1c0b2e-aa"), std::nullopt);
  ASSERT_EQ(store_.save(SourceKind::window, "w-1"), std::nullopt);
  ASSERT_EQ(store_.save(SourceKind::monitor, "second"), std::nullopt);
  EXPECT_EQ(store_.load(SourceKind::monitor), "second");
  EXPECT_EQ(store_.load(SourceKind::window), "w-1");
  EXPECT_EQ(modeOf(home_ + "/state"), 0700u);
  EXPECT_EQ(modeOf(folder_), 0700u);
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
  // Three saves over two kinds must leave two entries; a temporary file left by the replacing
  // would make a third.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);  // no leftovers

  ASSERT_EQ(store_.forget(), std::nullopt);
  EXPECT_EQ(store_.load(SourceKind::monitor), std::nullopt);
  EXPECT_EQ(store_.load(SourceKind::window), std::nullopt);
  EXPECT_EQ(store_.forget(), std::nullopt);  // nothing kept is not an error
}

TEST_F(RestoreTokens, WhatIsNotAUsableTokenIsNeitherKeptNorHandedBack) {
  for (const std::string& token :
       {std::string(), std::string("a b"), std::string("a\nb"), std::string(257, 'x')}) {
    // A value here is an error, so true means that the token was refused.
    EXPECT_TRUE(store_.save(SourceKind::monitor, token)) << token;
  }
  // 256 bytes is the longest token taken, one less than the last one refused above. This save also
  // creates the folder and file that the next line overwrites.
  ASSERT_EQ(store_.save(SourceKind::monitor, std::string(256, 'x')), std::nullopt);
  std::ofstream(folder_ + "/screencast-monitor.token") << "two\nlines\n";
  EXPECT_EQ(store_.load(SourceKind::monitor), std::nullopt);
}

TEST_F(RestoreTokens, AFolderOrFileSomeoneElseCouldChangeIsNotUsed) {
  // A token file that is a link: not followed, neither for reading nor for writing.
  ASSERT_EQ(store_.save(SourceKind::window, "mine"), std::nullopt);
  const std::string elsewhere = home_ + "/elsewhere";
  std::ofstream(elsewhere) << "planted\n";
  fs::create_symlink(elsewhere, folder_ + "/screencast-monitor.token");
  EXPECT_EQ(store_.load(SourceKind::monitor), std::nullopt);
  // The save succeeds by putting a file in the link's place: the link's target keeps its bytes,
  // and the load below finds the new token.
  ASSERT_EQ(store_.save(SourceKind::monitor, "new"), std::nullopt);
  EXPECT_EQ(test::readWholeFile(elsewhere), "planted\n");
  EXPECT_EQ(store_.load(SourceKind::monitor), "new");

  // A folder others may write to, and a folder that is a link.
  fs::permissions(folder_, fs::perms::group_write, fs::perm_options::add);
  // The token saved at the start is still there, so only the folder's mode can make this load come
  // back empty.
  EXPECT_EQ(store_.load(SourceKind::window), std::nullopt);
  auto refused = store_.save(SourceKind::window, "again");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->what,
            folder_ + ": not a folder of this user's own; the screen sharing token is not kept");
  // The folder is made acceptable again, so that the refusals below come from the link alone.
  fs::permissions(folder_, fs::perms::group_write, fs::perm_options::remove);
  const std::string linked = home_ + "/linked";
  fs::create_directory_symlink(folder_, linked);
  EXPECT_EQ(RestoreTokenStore(linked).load(SourceKind::window), std::nullopt);
  EXPECT_TRUE(RestoreTokenStore(linked).save(SourceKind::window, "x"));
}

}  // namespace
}  // namespace taliro::tools::capture
