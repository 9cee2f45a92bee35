// The screencast portal session against a stand-in portal on a private bus: what is asked for, what
// the answers give, and how a cancelled dialog, a refusal, a stop while the dialog is up and a missing
// portal end it.
#include "taliro/capture/portal_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/portal/fake_screencast_portal.h"

namespace taliro::tools::capture {
namespace {

using test::FakePortalScript;
using test::FakeScreencastPortal;

// Runs PortalSession::start against a fake portal scripted by each test, then reads back what that
// portal recorded: the options given to SelectSources and the calls in the order they came. Where
// a portal is wanted it is made before the session, because start looks for it on the bus at once.
// A start that works yields a session holding the grant, and one that does not yields an error
// whose byUser tells a wanted stop from a fault.
const auto never = [] { return false; };

class PortalSessionTest : public ::testing::Test {
 protected:
  // Built before the test body and destroyed after it, so the bus outlives the portal and the
  // session made there.
  test::PrivateSessionBus bus_;
};

TEST_F(PortalSessionTest, GrantsTheStreamAskingForThePointerWithoutBurningItInAndKeepsTheToken) {
  FakeScreencastPortal portal({});
  {
    auto session = PortalSession::start({SourceKind::monitor, "earlier"}, never);
    ASSERT_TRUE(session) << session.error().what;
    const PortalStreamGrant& grant = (*session)->grant();
    EXPECT_EQ(grant.nodeId, 42u);
    EXPECT_EQ(grant.width, 640);
    EXPECT_EQ(grant.height, 480);
    EXPECT_EQ(grant.restoreToken, "restore-1");
    struct stat status {};
    // fstat succeeds only on an open descriptor, which shows that the grant's one is live while
    // the session exists.
    EXPECT_EQ(::fstat(grant.pipewireFd, &status), 0);
    EXPECT_FALSE(grant.cursorNotice.empty());  // hidden: the portal offers no metadata
    // Comparing the whole map also catches an option too many. The handle token is not known
    // beforehand, so it is copied from what arrived; at() throws if it was not sent.
    const std::map<std::string, std::string> expected = {
        {"types", "1"},
        {"multiple", "false"},
        {"cursor_mode", "1"},
        {"persist_mode", "2"},
        {"restore_token", "earlier"},
        {"handle_token", portal.sourceOptions().at("handle_token")},
    };
    EXPECT_EQ(portal.sourceOptions(), expected);
  }
  // Close is expected because the session ended with the inner braces; the list has to be read
  // after them.
  EXPECT_EQ(portal.calls(), (std::vector<std::string>{"CreateSession", "SelectSources", "Start",
                                                      "OpenPipeWireRemote", "Close"}));
}

TEST_F(PortalSessionTest, AWindowSourceMetadataPointerAndAnOlderPortalAreAskedForAsTheyCan) {
  FakeScreencastPortal portal({.version = 3, .cursorModes = 7, .restoreToken = ""});
  auto session = PortalSession::start({SourceKind::window, "unused"}, never);
  ASSERT_TRUE(session) << session.error().what;
  EXPECT_TRUE((*session)->grant().cursorNotice.empty());
  EXPECT_FALSE((*session)->grant().restoreToken);
  const auto options = portal.sourceOptions();
  EXPECT_EQ(options.at("types"), "2");
  // The mask 7 offers the modes 1, 2 and 4, and metadata, 4, is preferred.
  EXPECT_EQ(options.at("cursor_mode"), "4");
  EXPECT_FALSE(options.contains("persist_mode"));  // before version 4 there is no persistence
  EXPECT_FALSE(options.contains("restore_token"));
}

TEST_F(PortalSessionTest, ACancelledDialogIsTheUsersStopARefusalIsNotAndBothCloseTheSession) {
  const struct {
    std::uint32_t answer;
    std::string what;
    bool byUser;
  } rows[] = {
      {1, "the screen sharing dialog was cancelled; nothing was written", true},
      {2, "the desktop's screencast portal refused Start; nothing was written", false},
  };
  for (const auto& row : rows) {
    // Made anew for each row, so calls() holds only the calls of that row.
    FakeScreencastPortal portal({.startAnswer = row.answer});
    auto session = PortalSession::start({}, never);
    ASSERT_FALSE(session);
    EXPECT_EQ(session.error().what, row.what);
    EXPECT_EQ(session.error().byUser, row.byUser);
    // start handed back no session that could close itself later, so Close must have been sent
    // before it returned.
    EXPECT_EQ(portal.calls().back(), "Close");
  }
}

TEST_F(PortalSessionTest, AStopWhileTheDialogIsUpEndsTheWait) {
  FakeScreencastPortal portal({.answerStart = false});
  int asked = 0;
  // False for the first three calls and true from the fourth, so start ends only if it keeps
  // asking while Start stays unanswered.
  auto session = PortalSession::start({}, [&] { return ++asked > 3; });
  ASSERT_FALSE(session);
  EXPECT_EQ(session.error().what, "stopped before the first frame; nothing was written");
  EXPECT_TRUE(session.error().byUser);
  EXPECT_EQ(portal.calls().back(), "Close");
}

TEST_F(PortalSessionTest, ADesktopWithoutThePortalIsSaidSo) {
  auto session = PortalSession::start({}, never);
  ASSERT_FALSE(session);
  // With position 0, rfind can match only at the very start, which makes this a prefix check; the
  // detail in the parentheses is left open.
  EXPECT_EQ(session.error().what.rfind("the desktop offers no screencast portal (", 0), 0u)
      << session.error().what;
  EXPECT_FALSE(session.error().byUser);
}

}  // namespace
}  // namespace taliro::tools::capture
