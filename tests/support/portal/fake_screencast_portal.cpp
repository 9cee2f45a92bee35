/*
 * Runs a private dbus-daemon and serves the screencast portal's interfaces on it from a background
 * thread. The bus object must be made first and outlive the portal, because the portal connects
 * through the address which the bus object puts in the environment. Each method call is noted in
 * Served, its options are read into a map, and the reply names a request path on which a Response
 * signal then follows. The test thread reads the notes back through locked copies while the bus
 * thread goes on serving.
 */
#include "support/portal/fake_screencast_portal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/recording_files.h"

namespace taliro::test {

// A session bus that starts no services of its own: a name nobody owns stays unowned, and no portal of
// the machine's is started by a test.
PrivateSessionBus::PrivateSessionBus() : folder_(makeTemporaryFolder()) {
  const std::string socket = folder_ + "/bus";
  const std::string config = folder_ + "/bus.conf";
  std::ofstream(config) << "<busconfig><type>session</type><listen>unix:path=" << socket
                        << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                           "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                           "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n";
  daemon_ = std::make_unique<ChildProcess>(
      "/usr/bin/dbus-daemon", std::vector<std::string>{"--config-file=" + config, "--nofork", "--nosyslog"});
  // The daemon creates the socket while starting up, so the address is published only after the
  // wait, when clients have something to connect to.
  EXPECT_TRUE(waitUntil([&] { return std::filesystem::exists(socket); })) << "dbus-daemon did not start";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 1);
}

PrivateSessionBus::~PrivateSessionBus() {
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // The daemon is stopped before its folder goes, since its socket and configuration lie there.
  daemon_.reset();
  std::filesystem::remove_all(folder_);
}

// Shared by the test's thread and the bus thread. The mutex guards calls and sourceOptions, stop
// is atomic, and script is set before the thread starts and only read afterwards.
struct FakeScreencastPortal::Served {
  FakePortalScript script;
  sd_bus* bus = nullptr;
  std::atomic<bool> stop{false};
  mutable std::mutex mutex;
  std::vector<std::string> calls;
  std::map<std::string, std::string> sourceOptions;
  int sessions = 0;

  void called(const char* name) {
    std::lock_guard lock(mutex);
    calls.push_back(name);
  }
};

namespace {

using Served = FakeScreencastPortal::Served;

// Every option as text; the handle token names the request's path.
std::map<std::string, std::string> readOptions(sd_bus_message* message) {
  std::map<std::string, std::string> options;
  sd_bus_message_enter_container(message, 'a', "{sv}");
  // Entering returns 0 at the end of the array, which ends the loop.
  while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
    const char* key = nullptr;
    sd_bus_message_read_basic(message, 's', &key);
    char type = 0;
    const char* contents = nullptr;
    // For a variant, contents receives the signature of the value inside, which picks the branch
    // below. Types other than s, u and b are skipped, leaving their key with an empty text.
    sd_bus_message_peek_type(message, &type, &contents);
    std::string value;
    if (contents && std::string(contents) == "s") {
      const char* text = nullptr;
      sd_bus_message_read(message, "v", "s", &text);
      value = text;
    } else if (contents && std::string(contents) == "u") {
      std::uint32_t number = 0;
      sd_bus_message_read(message, "v", "u", &number);
      value = std::to_string(number);
    } else if (contents && std::string(contents) == "b") {
      int truth = 0;
      sd_bus_message_read(message, "v", "b", &truth);
      value = truth ? "true" : "false";
    } else {
      sd_bus_message_skip(message, "v");
    }
    options[key] = value;
    sd_bus_message_exit_container(message);
  }
  sd_bus_message_exit_container(message);
  return options;
}

std::string senderPart(sd_bus_message* message) {
  // The unique name loses its leading colon and its dots become underscores: \":1.42\" gives
  // \"1_42\", the form used in request and session paths.
  std::string sender = sd_bus_message_get_sender(message) + 1;
  for (char& c : sender) {
    if (c == '.') c = '_';
  }
  return sender;
}

// Replies with the request's path, then answers on it as the portal does.
int answer(sd_bus_message* call, const std::map<std::string, std::string>& options, std::uint32_t code,
           const std::function<void(sd_bus_message*)>& results) {
  // The path follows from the caller's name and its handle_token, so a client can subscribe to it
  // before calling. Sender \":1.42\" with token \"t1\" gives a path ending in \"/1_42/t1\". The
  // options must hold handle_token.
  const std::string path =
      "/org/freedesktop/portal/desktop/request/" + senderPart(call) + "/" + options.at("handle_token");
  sd_bus_reply_method_return(call, "o", path.c_str());
  sd_bus_message* signal = nullptr;
  sd_bus_message_new_signal(sd_bus_message_get_bus(call), &signal, path.c_str(),
                            "org.freedesktop.portal.Request", "Response");
  sd_bus_message_append(signal, "u", code);
  // The dictionary is opened and closed here, so the results callback appends only entries;
  // without a callback it stays empty.
  sd_bus_message_open_container(signal, 'a', "{sv}");
  if (results) results(signal);
  sd_bus_message_close_container(signal);
  // A null bus means the one the message was created for.
  sd_bus_send(nullptr, signal, nullptr);
  sd_bus_message_unref(signal);
  // A positive result tells sd-bus that the call was handled; the reply has already been sent
  // above.
  return 1;
}

int createSession(sd_bus_message* call, void* userdata, sd_bus_error*) {
  auto& served = *static_cast<Served*>(userdata);
  served.called("CreateSession");
  const auto options = readOptions(call);
  const std::string session = "/org/freedesktop/portal/desktop/session/" + senderPart(call) + "/" +
                              options.at("session_handle_token");
  // Capturing session by reference works because answer runs the callback before it returns.
  return answer(call, options, 0, [&](sd_bus_message* results) {
    sd_bus_message_append(results, "{sv}", "session_handle", "s", session.c_str());
  });
}

int selectSources(sd_bus_message* call, void* userdata, sd_bus_error*) {
  auto& served = *static_cast<Served*>(userdata);
  served.called("SelectSources");
  const char* session = nullptr;
  // Arguments are read in signature order, so the session path has to be taken before the options
  // behind it.
  sd_bus_message_read(call, "o", &session);
  const auto options = readOptions(call);
  {
    // The test's thread may be copying the map at this moment. Each call replaces the options of
    // the one before.
    std::lock_guard lock(served.mutex);
    served.sourceOptions = options;
  }
  return answer(call, options, 0, {});
}

int start(sd_bus_message* call, void* userdata, sd_bus_error*) {
  auto& served = *static_cast<Served*>(userdata);
  served.called("Start");
  const char* session = nullptr;
  const char* parent = nullptr;
  sd_bus_message_read(call, "os", &session, &parent);
  const auto options = readOptions(call);
  const FakePortalScript& script = served.script;
  // The call still gets its request path, but no Response follows, so the client is left waiting
  // as with an open dialog.
  if (!script.answerStart) {
    const std::string path =
        "/org/freedesktop/portal/desktop/request/" + senderPart(call) + "/" + options.at("handle_token");
    return sd_bus_reply_method_return(call, "o", path.c_str());
  }
  return answer(call, options, script.startAnswer, [&](sd_bus_message* results) {
    // Builds the entry \"streams\" by hand, from the outside in: dictionary entry, variant, array,
    // then one structure of node id and properties. The four closes below undo these in reverse
    // order.
    sd_bus_message_open_container(results, 'e', "sv");
    sd_bus_message_append(results, "s", "streams");
    sd_bus_message_open_container(results, 'v', "a(ua{sv})");
    sd_bus_message_open_container(results, 'a', "(ua{sv})");
    sd_bus_message_open_container(results, 'r', "ua{sv}");
    sd_bus_message_append(results, "u", script.node);
    // The 2 is the number of dictionary entries; each gives a key, the signature of its variant
    // and the values, so \"(ii)\" takes both width and height.
    sd_bus_message_append(results, "a{sv}", 2, "source_type", "u", 1, "size", "(ii)", script.width,
                          script.height);
    sd_bus_message_close_container(results);
    sd_bus_message_close_container(results);
    sd_bus_message_close_container(results);
    sd_bus_message_close_container(results);
    // An empty token leaves the entry out altogether instead of sending an empty text.
    if (!script.restoreToken.empty()) {
      sd_bus_message_append(results, "{sv}", "restore_token", "s", script.restoreToken.c_str());
    }
  });
}

int openPipeWireRemote(sd_bus_message* call, void* userdata, sd_bus_error*) {
  static_cast<Served*>(userdata)->called("OpenPipeWireRemote");
  const int fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  // Appending a descriptor duplicates it, so the local one is closed here whether or not the reply
  // succeeded.
  const int replied = sd_bus_reply_method_return(call, "h", fd);
  ::close(fd);
  return replied;
}

int closeSession(sd_bus_message* call, void* userdata, sd_bus_error*) {
  static_cast<Served*>(userdata)->called("Close");
  return sd_bus_reply_method_return(call, "");
}

int property(sd_bus*, const char*, const char*, const char* name, sd_bus_message* reply, void* userdata,
             sd_bus_error*) {
  const FakePortalScript& script = static_cast<Served*>(userdata)->script;
  // One getter serves both properties in the table: any name but \"version\" yields the cursor
  // modes.
  const std::uint32_t value = std::string(name) == "version" ? script.version : script.cursorModes;
  return sd_bus_message_append(reply, "u", value);
}

// The signatures here must agree with what the handlers read and reply. The offsets of 0 hand each
// of them the Served pointer unchanged.
const sd_bus_vtable screenCastTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("version", "u", property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AvailableCursorModes", "u", property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("CreateSession", "a{sv}", "o", createSession, 0),
    SD_BUS_METHOD("SelectSources", "oa{sv}", "o", selectSources, 0),
    SD_BUS_METHOD("Start", "osa{sv}", "o", start, 0),
    SD_BUS_METHOD("OpenPipeWireRemote", "oa{sv}", "h", openPipeWireRemote, 0),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable sessionTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Close", "", "", closeSession, 0),
    SD_BUS_VTABLE_END,
};

}  // namespace

FakeScreencastPortal::FakeScreencastPortal(FakePortalScript script) : served_(std::make_unique<Served>()) {
  served_->script = script;
  EXPECT_GE(sd_bus_open_user(&served_->bus), 0);
  EXPECT_GE(sd_bus_add_object_vtable(served_->bus, nullptr, "/org/freedesktop/portal/desktop",
                                     "org.freedesktop.portal.ScreenCast", screenCastTable, served_.get()),
            0);
  // A fallback table answers for paths below the prefix too, which is needed because session paths
  // depend on the client's name and token.
  EXPECT_GE(
      sd_bus_add_fallback_vtable(served_->bus, nullptr, "/org/freedesktop/portal/desktop/session",
                                 "org.freedesktop.portal.Session", sessionTable, nullptr, served_.get()),
      0);
  // The name is owned before the constructor returns, so a recorder started afterwards finds the
  // portal.
  EXPECT_GE(sd_bus_request_name(served_->bus, "org.freedesktop.portal.Desktop", 0), 0);
  thread_ = std::thread([served = served_.get()] {
    while (!served->stop) {
      // Waits only when nothing is left to process, for at most 20,000 microseconds, so a stop
      // request is noticed within about 20 ms on an idle bus.
      if (sd_bus_process(served->bus, nullptr) == 0) sd_bus_wait(served->bus, 20'000);
    }
  });
}

FakeScreencastPortal::~FakeScreencastPortal() {
  served_->stop = true;
  // The thread uses the connection until it has been joined, so closing comes last.
  thread_.join();
  sd_bus_flush_close_unref(served_->bus);
}

std::vector<std::string> FakeScreencastPortal::calls() const {
  // The copy is made under the lock, so the caller can inspect it while further calls arrive.
  std::lock_guard lock(served_->mutex);
  return served_->calls;
}

std::map<std::string, std::string> FakeScreencastPortal::sourceOptions() const {
  std::lock_guard lock(served_->mutex);
  return served_->sourceOptions;
}

}  // namespace taliro::test
