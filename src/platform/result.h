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

template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

inline Error makeError(std::string what) {
  return Error{std::move(what)};
}

}  // namespace taliro
