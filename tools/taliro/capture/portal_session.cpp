/*
 * Negotiates a screencast with the desktop portal over the session bus and keeps the session open
 * while its owner lives. start runs CreateSession, SelectSources, Start and OpenPipeWireRemote in
 * that order, since the later calls need the session handle the first one yields. The first three
 * are answered by a signal: request registers onResponse, callAndWait pumps the bus until it has
 * run, and a Response on request's stack carries the result back. The fourth is answered directly
 * with a descriptor. That descriptor and the bus connection belong to Bus.
 */
#include "taliro/capture/portal_session.h"

#include <fcntl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstring>
#include <utility>
#include <vector>

#include "taliro/capture/portal_cursor_mode.h"
#include "taliro/capture/portal_request.h"

namespace taliro::tools::capture {
namespace {

constexpr const char* portalService = "org.freedesktop.portal.Desktop";
constexpr const char* portalObject = "/org/freedesktop/portal/desktop";
constexpr const char* screenCast = "org.freedesktop.portal.ScreenCast";
// Limits only the wait for a call's direct reply; the signal that follows, which may depend on the
// user, is waited for without a limit.
constexpr std::uint64_t callTimeoutMicroseconds = 30'000'000;
// The longest a quiet bus keeps a stop request from being noticed: a tenth of a second.
constexpr std::uint64_t stopPollMicroseconds = 100'000;
constexpr std::uint32_t persistUntilRevoked = 2;
constexpr std::uint32_t sourceMonitor = 1;
constexpr std::uint32_t sourceWindow = 2;

// The false tells a real failure from a stop or a cancelled dialog, for which callAndWait gives
// true.
PortalFailure failure(std::string what) {
  return {std::move(what), false};
}

// Prefers the message the bus sent; otherwise it falls back on the error number, which sd-bus
// returns negated, so -2 is looked up as 2. Callers with no bus error pass an empty one.
std::string busReason(int code, const sd_bus_error& error) {
  if (sd_bus_error_is_set(&error) && error.message) return error.message;
  return std::strerror(code < 0 ? -code : code);
}

// One option of an a{sv} dictionary, its value of the D-Bus type given.
struct Option {
  // Not owned: the text must outlive the option, as the string literals used here do.
  const char* key;
  char type;  // 'u', 's' or 'b'
  std::uint32_t number = 0;
  std::string text;
};

// Writes the options as a{sv}: an array of entries, each a string key and a variant. After the
// first negative code the remaining steps are skipped and that code is returned.
int appendOptions(sd_bus_message* message, const std::vector<Option>& options) {
  int code = sd_bus_message_open_container(message, 'a', "{sv}");
  for (const Option& option : options) {
    const char signature[2] = {option.type, '\0'};
    if (code >= 0) code = sd_bus_message_open_container(message, 'e', "sv");
    if (code >= 0) code = sd_bus_message_append_basic(message, 's', option.key);
    if (code >= 0) code = sd_bus_message_open_container(message, 'v', signature);
    if (code >= 0) {
      // sd-bus reads a 'b' value through a pointer to int, so the unsigned number is first turned
      // into an int of 0 or 1.
      const int truth = option.number != 0;
      code = option.type == 's'   ? sd_bus_message_append_basic(message, 's', option.text.c_str())
             : option.type == 'b' ? sd_bus_message_append_basic(message, 'b', &truth)
                                  : sd_bus_message_append_basic(message, 'u', &option.number);
    }
    // The variant closes first, then its entry: the reverse of the order in which they were
    // opened.
    if (code >= 0) code = sd_bus_message_close_container(message);
    if (code >= 0) code = sd_bus_message_close_container(message);
  }
  if (code >= 0) code = sd_bus_message_close_container(message);
  return code;
}

// What the Response signals carry that the session needs.
struct Response {
  // Ends the wait in callAndWait, whether or not the rest of the answer could be read.
  bool arrived = false;
  // Starts as failed, so that only a code really read from the signal can mean agreement.
  std::uint32_t code = 2;
  std::string sessionHandle;
  std::string restoreToken;
  std::vector<std::uint32_t> nodes;
  // Both sizes stay 0 when the portal gives none; the capture then has to learn the size from a
  // frame.
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// One stream of Start's "streams" (a(ua{sv})): its node id and its "size" (ii) where given.
int readStream(sd_bus_message* message, Response& response) {
  std::uint32_t node = 0;
  // The sd-bus readers return more than 0 for success, 0 at the end of a container and less than 0
  // for an error, so each step goes on only while code is positive.
  int code = sd_bus_message_enter_container(message, 'r', "ua{sv}");
  if (code > 0) code = sd_bus_message_read_basic(message, 'u', &node);
  if (code > 0) code = sd_bus_message_enter_container(message, 'a', "{sv}");
  while (code > 0 && (code = sd_bus_message_enter_container(message, 'e', "sv")) > 0) {
    const char* key = nullptr;
    code = sd_bus_message_read_basic(message, 's', &key);
    // nodes is still empty only while the first stream is read, so a second stream cannot
    // overwrite its size. The type is checked first, which lets a size of another form be skipped
    // instead of failing the whole answer.
    if (code > 0 && std::strcmp(key, "size") == 0 && response.nodes.empty() &&
        sd_bus_message_verify_type(message, 'v', "(ii)") > 0) {
      code = sd_bus_message_read(message, "v", "(ii)", &response.width, &response.height);
    } else if (code > 0) {
      // An unwanted value has to be skipped, not ignored: sd-bus refuses to leave a container that
      // is not read to its end.
      code = sd_bus_message_skip(message, "v");
    }
    if (code >= 0) code = sd_bus_message_exit_container(message);
    if (code >= 0) code = 1;
  }
  // Reached with 0 after the last property; this leaves the property array and the next call
  // leaves the struct.
  if (code >= 0) code = sd_bus_message_exit_container(message);
  if (code >= 0) code = sd_bus_message_exit_container(message);
  if (code < 0) return code;
  // Added only once the whole stream has been read, so a broken one leaves no node behind.
  response.nodes.push_back(node);
  return 1;
}

// Consumes exactly one variant, whatever the key. A known key with an unexpected type falls
// through to the skip at the end, and its field keeps its default.
int readResult(sd_bus_message* message, const char* key, Response& response) {
  // A string by the documentation, an object path on some portals.
  for (const char* type : {"s", "o"}) {
    if (std::strcmp(key, "session_handle") == 0 && sd_bus_message_verify_type(message, 'v', type) > 0) {
      const char* handle = nullptr;
      const int code = sd_bus_message_read(message, "v", type, &handle);
      // Copied, because the pointer leads into the message and is good only as long as that is.
      if (code > 0) response.sessionHandle = handle;
      return code;
    }
  }
  if (std::strcmp(key, "restore_token") == 0 && sd_bus_message_verify_type(message, 'v', "s") > 0) {
    const char* token = nullptr;
    const int code = sd_bus_message_read(message, "v", "s", &token);
    if (code > 0) response.restoreToken = token;
    return code;
  }
  if (std::strcmp(key, "streams") == 0 && sd_bus_message_verify_type(message, 'v', "a(ua{sv})") > 0) {
    int code = sd_bus_message_enter_container(message, 'v', "a(ua{sv})");
    if (code > 0) code = sd_bus_message_enter_container(message, 'a', "(ua{sv})");
    while (code > 0 && sd_bus_message_at_end(message, false) == 0) code = readStream(message, response);
    // Leaves the array, then the variant around it, so that onResponse finds itself at the end of
    // the dictionary entry.
    if (code >= 0) code = sd_bus_message_exit_container(message);
    if (code >= 0) code = sd_bus_message_exit_container(message);
    return code;
  }
  return sd_bus_message_skip(message, "v");
}

// Runs inside sd_bus_process, on the thread that waits in callAndWait, so the Response needs no
// lock.
int onResponse(sd_bus_message* message, void* userdata, sd_bus_error*) {
  auto& response = *static_cast<Response*>(userdata);
  // Set before anything is read: an unreadable answer must end the wait too.
  response.arrived = true;
  int code = sd_bus_message_read_basic(message, 'u', &response.code);
  if (code > 0) code = sd_bus_message_enter_container(message, 'a', "{sv}");
  while (code > 0 && (code = sd_bus_message_enter_container(message, 'e', "sv")) > 0) {
    const char* key = nullptr;
    code = sd_bus_message_read_basic(message, 's', &key);
    if (code > 0) code = readResult(message, key, response);
    if (code >= 0) code = sd_bus_message_exit_container(message);
    // Keeps the loop going to the next entry; only the end of the array or an error stops it.
    if (code >= 0) code = 1;
  }
  // The code may already have been read as 0 when a later entry fails, so it is overwritten.
  if (code < 0) response.code = 2;  // an answer that cannot be read is no agreement
  // Zero lets sd-bus pass the message on to other handlers.
  return 0;
}

}  // namespace

// Owns the connection and the descriptor, so every early return in start releases both. A
// half-filled one is fine: -1 is not closed, and sd-bus accepts a null connection here.
struct PortalSession::Bus {
  ~Bus() {
    if (pipewireFd >= 0) ::close(pipewireFd);
    sd_bus_flush_close_unref(bus);
  }
  sd_bus* bus = nullptr;
  int pipewireFd = -1;
};

namespace {

// The portal calls on a borrowed connection. The stop function is held by reference, so it must
// outlive this object.
class PortalCalls {
 public:
  PortalCalls(sd_bus* bus, const std::function<bool()>& stopRequested)
      : bus_(bus), stopRequested_(stopRequested) {}

  // start reads its first property before anything else, so a desktop without the portal is found
  // out here, before a session exists.
  Result<std::uint32_t, PortalFailure> property(const char* name) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    std::uint32_t value = 0;
    const int code =
        sd_bus_get_property_trivial(bus_, portalService, portalObject, screenCast, name, &error, 'u', &value);
    // Taken before the error is freed, since the message belongs to it.
    const std::string reason = busReason(code, error);
    sd_bus_error_free(&error);
    if (code < 0) return failure("the desktop offers no screencast portal (" + reason + ")");
    return value;
  }

  // A call whose answer comes as the Response signal of its request; options get the handle token.
  Result<Response, PortalFailure> request(const char* method, const std::string& sessionHandle,
                                          std::vector<Option> options) {
    const char* unique = nullptr;
    if (sd_bus_get_unique_name(bus_, &unique) < 0)
      return failure("the session bus gave this process no name");
    const std::string token = nextHandleToken();
    options.push_back({"handle_token", 's', 0, token});
    // The signal handler writes into this local, so the slot must be released before the function
    // returns.
    Response response;
    sd_bus_slot* slot = nullptr;
    // Listened for before the call, so that an answer as quick as the call's own is not missed.
    const std::string path = requestObjectPath(unique, token);
    int code = sd_bus_match_signal(bus_, &slot, portalService, path.c_str(), "org.freedesktop.portal.Request",
                                   "Response", onResponse, &response);
    if (code < 0) return failure("cannot listen to the screencast portal (" + busReason(code, {}) + ")");
    auto answer = callAndWait(method, sessionHandle, options, path, response);
    // Released before the outcome is looked at, so that the failure path leaves no handler
    // pointing at response either.
    sd_bus_slot_unref(slot);
    if (!answer) return answer.error();
    return response;
  }

  Result<int, PortalFailure> openPipeWireRemote(const std::string& sessionHandle) {
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // The 0 is the count of entries in the options array, which is sent empty.
    int code = sd_bus_call_method(bus_, portalService, portalObject, screenCast, "OpenPipeWireRemote", &error,
                                  &reply, "oa{sv}", sessionHandle.c_str(), 0);
    int fd = -1;
    if (code >= 0) code = sd_bus_message_read_basic(reply, 'h', &fd);
    // The message owns its descriptor.
    const int own = code >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 3) : -1;
    const std::string reason = busReason(code, error);
    sd_bus_error_free(&error);
    // This closes the message's own descriptor; the duplicate made above stays open and passes to
    // the caller.
    sd_bus_message_unref(reply);
    if (own < 0) return failure("the screencast portal gave no PipeWire connection (" + reason + ")");
    return own;
  }

  // The result is dropped: callers are already failing or being destroyed and could do nothing
  // with it.
  void closeSession(const std::string& sessionHandle) {
    sd_bus_call_method(bus_, portalService, sessionHandle.c_str(), "org.freedesktop.portal.Session", "Close",
                       nullptr, nullptr, "");
  }

 private:
  Result<bool, PortalFailure> callAndWait(const char* method, const std::string& sessionHandle,
                                          const std::vector<Option>& options, const std::string& requestPath,
                                          Response& response) {
    sd_bus_message* call = nullptr;
    int code = sd_bus_message_new_method_call(bus_, &call, portalService, portalObject, screenCast, method);
    // CreateSession has no session yet and passes an empty handle, which is left out of the
    // message.
    if (code >= 0 && !sessionHandle.empty())
      code = sd_bus_message_append_basic(call, 'o', sessionHandle.c_str());
    // Start takes one more string between the session and the options, so the appends must keep
    // this order.
    if (code >= 0 && std::strcmp(method, "Start") == 0) code = sd_bus_message_append_basic(call, 's', "");
    if (code >= 0) code = appendOptions(call, options);
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // The reply holds only the path of the request; the user's decision comes later as the signal.
    if (code >= 0) code = sd_bus_call(bus_, call, callTimeoutMicroseconds, &error, &reply);
    const char* handle = nullptr;
    if (code >= 0) code = sd_bus_message_read_basic(reply, 'o', &handle);
    // Portals before 0.9 chose the path themselves; their answers would never be heard.
    const bool expectedPath = code >= 0 && requestPath == handle;
    // The reason and the path comparison above both read memory that the next lines free.
    const std::string reason = busReason(code, error);
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    if (code < 0) {
      return failure("the screencast portal refused " + std::string(method) + " (" + reason + ")");
    }
    if (!expectedPath)
      return failure("the desktop's screencast portal is too old: it answers on paths of its own");
    // A signal that came in during the call is only queued; it reaches onResponse through
    // sd_bus_process here.
    while (!response.arrived) {
      if (stopRequested_()) return PortalFailure{"stopped before the first frame; nothing was written", true};
      code = sd_bus_process(bus_, nullptr);
      // Waits only when nothing was left to process; after a positive code the loop looks for more
      // messages at once.
      if (code == 0) code = sd_bus_wait(bus_, stopPollMicroseconds);
      if (code < 0) return failure("the session bus was lost (" + busReason(code, {}) + ")");
    }
    const PortalAnswer answer = portalAnswerOf(response.code);
    if (answer != PortalAnswer::accepted) {
      // A cancelled dialog is flagged like a stop, any other refusal as a failure.
      return PortalFailure{refusedDialog(method, answer).what, answer == PortalAnswer::cancelled};
    }
    return true;
  }

  sd_bus* bus_;
  const std::function<bool()>& stopRequested_;
};

}  // namespace

PortalSession::PortalSession(std::unique_ptr<Bus> bus, std::string sessionHandle, PortalStreamGrant grant)
    : bus_(std::move(bus)), sessionHandle_(std::move(sessionHandle)), grant_(std::move(grant)) {}

PortalSession::~PortalSession() {
  // The body runs before the members are destroyed, so the connection is still open for the Close
  // call. The stop function is a temporary that lasts until the statement ends, and closeSession
  // does not ask it.
  PortalCalls(bus_->bus, [] { return false; }).closeSession(sessionHandle_);
}

Result<std::unique_ptr<PortalSession>, PortalFailure> PortalSession::start(
    const PortalSessionRequest& request, const std::function<bool()>& stopRequested) {
  auto bus = std::make_unique<Bus>();
  if (const int code = sd_bus_open_user(&bus->bus); code < 0) {
    return failure("cannot reach the desktop's session bus (" + busReason(code, {}) + ")");
  }
  PortalCalls calls(bus->bus, stopRequested);
  auto version = calls.property("version");
  if (!version) return version.error();
  auto cursorModes = calls.property("AvailableCursorModes");
  if (!cursorModes) return cursorModes.error();

  // This token names the session; request adds a second one, handle_token, that names the request.
  auto created = calls.request("CreateSession", "", {{"session_handle_token", 's', 0, nextHandleToken()}});
  if (!created) return created.error();
  if (created->sessionHandle.empty()) return failure("the screencast portal made no session");
  const std::string session = created->sessionHandle;
  // From here on the portal holds a session, so each failure has to go through this to close it.
  // After success the destructor does that.
  const auto failed = [&](PortalFailure why) -> Result<std::unique_ptr<PortalSession>, PortalFailure> {
    calls.closeSession(session);
    return why;
  };

  PortalStreamGrant grant;
  const CursorModeChoice cursor = chooseCursorMode(*cursorModes);
  grant.cursorNotice = cursor.notice;
  std::vector<Option> sources = {
      {"types", 'u', request.source == SourceKind::window ? sourceWindow : sourceMonitor},
      {"multiple", 'b', 0},
  };
  if (cursor.mode) sources.push_back({"cursor_mode", 'u', *cursor.mode});
  // Older portals get neither option, so a stored token is then not sent.
  if (*version >= 4) {
    sources.push_back({"persist_mode", 'u', persistUntilRevoked});
    if (request.restoreToken) sources.push_back({"restore_token", 's', 0, *request.restoreToken});
  }
  auto selected = calls.request("SelectSources", session, std::move(sources));
  if (!selected) return failed(selected.error());
  auto started = calls.request("Start", session, {});
  if (!started) return failed(started.error());
  if (started->nodes.empty()) return failed(failure("the screencast portal started no stream"));
  // The capture reads a single node, so exactly one stream is accepted.
  if (started->nodes.size() > 1) return failed(failure("the screencast portal started more than one stream"));
  auto fd = calls.openPipeWireRemote(session);
  if (!fd) return failed(fd.error());

  // Ownership goes to bus. The grant carries the same number without owning it, so a user who
  // hands it on must duplicate it first, as PortalCapture::open does.
  bus->pipewireFd = *fd;
  grant.pipewireFd = *fd;
  grant.nodeId = started->nodes.front();
  grant.width = started->width;
  grant.height = started->height;
  // An unusable token, or none at all, leaves the grant without one, and the capture then saves
  // nothing.
  if (isUsableRestoreToken(started->restoreToken)) grant.restoreToken = started->restoreToken;
  return std::unique_ptr<PortalSession>(new PortalSession(std::move(bus), session, std::move(grant)));
}

}  // namespace taliro::tools::capture
