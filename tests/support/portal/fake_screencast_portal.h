#pragma once
// A stand-in for the desktop's screencast portal on a private session bus, answering as the script says
// and keeping what the recorder asked for: the portal session's tests need no desktop. The bus is a
// dbus-daemon of the test's own, stopped by its process id.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"

typedef struct sd_bus sd_bus;

namespace taliro::test {

// A private session bus; DBUS_SESSION_BUS_ADDRESS points at it while the object lives.
class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();

 private:
  std::string folder_;
  std::unique_ptr<ChildProcess> daemon_;
};

struct FakePortalScript {
  std::uint32_t version = 4;
  std::uint32_t cursorModes = 3;  // hidden and embedded, as the wlr portal offers
  std::uint32_t startAnswer = 0;  // 0 accepted, 1 cancelled, 2 failed
  bool answerStart = true;        // false: the dialog stays up
  std::string restoreToken = "restore-1";
  std::uint32_t node = 42;
  std::int32_t width = 640;
  std::int32_t height = 480;
};

class FakeScreencastPortal {
 public:
  explicit FakeScreencastPortal(FakePortalScript script);
  ~FakeScreencastPortal();

  // The methods called, in order ("Close" for the session's end).
  std::vector<std::string> calls() const;
  // SelectSources' options, each value as text ("1", "true", "restore-1").
  std::map<std::string, std::string> sourceOptions() const;

  // Used by the bus callbacks.
  struct Served;

 private:
  std::unique_ptr<Served> served_;
  std::thread thread_;
};

}  // namespace taliro::test
