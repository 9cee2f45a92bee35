/*
 * Keeps one screencast restore token for each kind of source as a small file in a single folder.
 * Saving refuses an unusable token before it touches the disk, makes and checks the folder, then
 * writes a staged file and commits it. Loading checks the same folder and gives the token back
 * only when the file and its text pass as well. A failed load gives no token and no reason, while
 * saving and forgetting return an error. Only the folder's path is held between calls.
 */
#include "taliro/capture/restore_token_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "taliro/output/file_copy.h"
#include "taliro/output/staged_file.h"

namespace taliro::tools::capture {
namespace {

constexpr std::size_t maxTokenLength = 256;

std::string reason() {
  return std::string("(") + std::strerror(errno) + ")";
}

// A folder only the user can change: a link, another owner or a group-writable folder could hand the
// token to someone else.
std::optional<Error> checkOwnFolder(const std::string& folder) {
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0) return makeError(folder + ": cannot be read " + reason());
  // lstat() looks at a link itself, so S_ISDIR fails for one even if it leads to a folder. 022
  // covers the write bits of group and others: mode 0755 passes, 0775 does not.
  if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() || (status.st_mode & 022) != 0) {
    return makeError(folder + ": not a folder of this user's own; the screen sharing token is not kept");
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> restoreTokenFolder(const char* xdgStateHome, const char* home) {
  if (xdgStateHome && xdgStateHome[0] == '/') return std::string(xdgStateHome) + "/taliro";
  if (home && home[0] == '/') return std::string(home) + "/.local/state/taliro";
  return std::nullopt;
}

bool isUsableRestoreToken(std::string_view token) {
  return !token.empty() && token.size() <= maxTokenLength &&
         std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::string RestoreTokenStore::pathOf(SourceKind kind) const {
  return folder_ + (kind == SourceKind::monitor ? "/screencast-monitor.token" : "/screencast-window.token");
}

std::optional<Error> RestoreTokenStore::makeOwnFolder() const {
  // Each missing folder on the way is made the user's own alone.
  for (std::size_t end = folder_.find('/', 1); end != std::string::npos; end = folder_.find('/', end + 1)) {
    // For /home/u/state this gives /home, then /home/u; the last part has no slash after it and is
    // made below the loop.
    const std::string parent = folder_.substr(0, end);
    if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) {
      return makeError(parent + ": cannot make the folder " + reason());
    }
  }
  if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) {
    return makeError(folder_ + ": cannot make the folder " + reason());
  }
  return checkOwnFolder(folder_);
}

std::optional<std::string> RestoreTokenStore::load(SourceKind kind) const {
  if (checkOwnFolder(folder_)) return std::nullopt;
  // O_NONBLOCK keeps open() from waiting for a writer when the path is a named pipe; the S_ISREG
  // test then turns it away.
  const int fd = ::open(pathOf(kind).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  // Two bytes more than the longest token: one for the newline that save() adds, one to reveal a
  // longer file. A file of 300 characters reads as 258 and is refused, not cut down to a token
  // that looks valid.
  std::string token(maxTokenLength + 2, '\0');
  ssize_t length = -1;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()) {
    length = ::read(fd, token.data(), token.size());
  }
  ::close(fd);
  if (length <= 0) return std::nullopt;
  token.resize(static_cast<std::size_t>(length));
  if (token.ends_with('\n')) token.pop_back();
  if (!isUsableRestoreToken(token)) return std::nullopt;
  return token;
}

std::optional<Error> RestoreTokenStore::save(SourceKind kind, std::string_view token) const {
  if (!isUsableRestoreToken(token)) return makeError("the screencast portal gave an unusable restore token");
  if (auto error = makeOwnFolder()) return error;
  auto file = StagedFile::create(pathOf(kind), 0600);
  if (!file) return file.error();
  if (auto error = writeAll(file->fd(), std::string(token) + "\n")) {
    return makeError(pathOf(kind) + ": " + error->what);
  }
  return file->commit();
}

std::optional<Error> RestoreTokenStore::forget() const {
  for (SourceKind kind : {SourceKind::monitor, SourceKind::window}) {
    if (::unlink(pathOf(kind).c_str()) != 0 && errno != ENOENT) {
      return makeError(pathOf(kind) + ": cannot remove " + reason());
    }
  }
  return std::nullopt;
}

}  // namespace taliro::tools::capture
