#include "platform/default_handler.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <system_error>
#include <thread>

#include "platform/gbk.h"

extern char** environ;

namespace taliro::platform {
namespace {

// The child gets the default signal dispositions and an empty mask, and a session of its own, so it
// outlives the player cleanly.
bool spawnDetached(const std::string& program, const std::string& argument, pid_t& pid) {
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return false;
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
  std::string programCopy = program;
  std::string argumentCopy = argument;
  char* argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
  const int status = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  return status == 0;
}

// Nobody waits for the handler, but its exit must not leave a zombie behind while the player runs on.
void reapInBackground(pid_t pid) {
  try {
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child is reaped by init once the player ends.
  }
}

}  // namespace

bool openWithDefaultHandler(std::string_view gbkAddress) {
  const std::optional<std::string> address = webAddressToOpen(gbkToUtf8(gbkAddress));
  if (!address) return false;
  pid_t pid = 0;
  if (!spawnDetached("xdg-open", *address, pid)) return false;
  reapInBackground(pid);
  return true;
}

}  // namespace taliro::platform
