#include "support/folder_writes.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstddef>

namespace taliro::test {

FolderWrites::FolderWrites(const std::string& folder) : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  // Opens are watched as well: the kernel merges an event with an identical one still queued before it,
  // so two writes of one file would read as one.
  if (descriptor_ >= 0) inotify_add_watch(descriptor_, folder.c_str(), IN_OPEN | IN_CLOSE_WRITE);
}

FolderWrites::~FolderWrites() {
  if (descriptor_ >= 0) close(descriptor_);
}

int FolderWrites::count() {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t length = read(descriptor_, buffer, sizeof buffer);
    if (length <= 0) return count_;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      count_ += (event->mask & IN_CLOSE_WRITE) != 0;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

}  // namespace taliro::test
