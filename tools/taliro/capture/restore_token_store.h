#pragma once
// The screencast portal's restore tokens, kept so that a second recording of the same screen (or
// window) does not ask again: one file per kind of source in the user's state folder
// ($XDG_STATE_HOME/taliro/, else ~/.local/state/taliro/). The folder is the user's own (mode 0700, not
// a link, owned by them) and each token file has mode 0600: a token lets its holder share the screen.
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace taliro::tools::capture {

enum class SourceKind { monitor, window };

// The folder from $XDG_STATE_HOME and $HOME (either may be null); a relative XDG_STATE_HOME is ignored,
// as the base directory rules say. None without an absolute place to keep it.
std::optional<std::string> restoreTokenFolder(const char* xdgStateHome, const char* home);

// A token as the portal hands it out: 1 to 256 printable ASCII characters without spaces.
bool isUsableRestoreToken(std::string_view token);

class RestoreTokenStore {
 public:
  explicit RestoreTokenStore(std::string folder) : folder_(std::move(folder)) {}

  // None when there is no usable token (never kept, forgotten, unreadable, or not the user's own).
  std::optional<std::string> load(SourceKind kind) const;
  // Makes the folder where missing and replaces the token as a whole.
  std::optional<Error> save(SourceKind kind, std::string_view token) const;
  // Drops every kept token; nothing kept is not an error.
  std::optional<Error> forget() const;

 private:
  std::string pathOf(SourceKind kind) const;
  std::optional<Error> makeOwnFolder() const;

  std::string folder_;
};

}  // namespace taliro::tools::capture
