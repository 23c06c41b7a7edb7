#pragma once
// A value or the error that explains why there is none: a typed cause, which code may branch
// on, and the text the page receives. No exceptions cross the bridge, and no code compares
// error texts.
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace talvera {

// Only the causes some caller or test tells apart; every other failure is Failed, with its text.
enum class ErrorCause {
  Failed,           // any other failure: the text says what went wrong
  BadArgument,      // the page sent an argument of the wrong kind
  Refused,          // the bridge refused the command before any service ran
  HostBusy,         // too many commands wait for a worker, or none could start
  HostClosing,      // the program is closing
  InsecureAddress,  // an address or a redirect that is not https
  TooLarge,         // a response over its size limit
  Cancelled,        // a transfer stopped because the program is closing
  SignedRelease,    // the signature names another release than the update
};

// The cause as one stable word, for the host's diagnostics.
constexpr std::string_view causeName(ErrorCause cause) {
  switch (cause) {
    case ErrorCause::Failed: return "failed";
    case ErrorCause::BadArgument: return "bad-argument";
    case ErrorCause::Refused: return "refused";
    case ErrorCause::HostBusy: return "host-busy";
    case ErrorCause::HostClosing: return "host-closing";
    case ErrorCause::InsecureAddress: return "insecure-address";
    case ErrorCause::TooLarge: return "too-large";
    case ErrorCause::Cancelled: return "cancelled";
    case ErrorCause::SignedRelease: return "signed-release";
  }
  return "failed";
}

struct Error {
  ErrorCause cause = ErrorCause::Failed;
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
  // The failure, to hand on to a caller with its cause.
  const Error& failure() const { return std::get<Error>(state_); }
  ErrorCause cause() const { return failure().cause; }
  const std::string& error() const { return failure().message; }

 private:
  std::variant<T, Error> state_;
};

// Result of an operation that has no value beyond success.
struct Done {};
using Status = Result<Done>;

inline Error fail(std::string message) { return Error{ErrorCause::Failed, std::move(message)}; }
inline Error fail(ErrorCause cause, std::string message) { return Error{cause, std::move(message)}; }

}  // namespace talvera
