#pragma once
// A value or the error text that explains why there is none. Error texts are the exact
// texts the page may receive, so no exceptions cross the bridge.
#include <string>
#include <utility>
#include <variant>

namespace talvera {

struct Error {
  std::string message;
};

template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Result(Error error) : state_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<T>(state_); }
  T& value() & { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const std::string& error() const { return std::get<Error>(state_).message; }

 private:
  std::variant<T, Error> state_;
};

// Result of an operation that has no value beyond success.
struct Done {};
using Status = Result<Done>;

inline Error fail(std::string message) { return Error{std::move(message)}; }

}  // namespace talvera
