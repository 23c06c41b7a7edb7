#pragma once
// What the process service asks of the application shell.
namespace talvera::process {

// Exit code with which the main loop ends when the program is to start again.
inline constexpr int kRestartExitCode = 2147483647;

class Lifecycle {
 public:
  virtual ~Lifecycle() = default;
  // Ends the main loop with kRestartExitCode; the shell then starts the program again
  // (startOwnExecutable) and ends this process. May be called from any thread.
  virtual void requestRestart() = 0;
};

}  // namespace talvera::process
