#pragma once
// A value or an error, for every function that parses untrusted bytes. No exceptions cross a parser.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace taliro {

struct Error {
  std::string what;  // says what happened, for logs of the tools and for tests
};

// E is the error type: an Error with its text, or a typed failure where the caller acts on its parts.
template <class T, class E = Error>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(E error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const E& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, E> state_;
};

inline Error makeError(std::string what) {
  return Error{std::move(what)};
}

}  // namespace taliro
