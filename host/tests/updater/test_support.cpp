/*
 * Gives the tests throwaway folders, whole-file reads and writes, and child programs that are run
 * to their end. The folder and file helpers report failure by throwing, while runProgram reports
 * it in its return value, which callers therefore have to look at.
 */
#include "test_support.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace talvera::updater::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "talvera-updater-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and it holds
  // the real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The overload with an error code does not throw on a failed removal; an exception leaving a
  // destructor would end the process.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

int runProgram(const std::vector<std::string>& argv, const std::filesystem::path& log) {
  // The spawn call wants char* words, so they point into a private copy. The copy is complete
  // before its addresses are taken, and a null pointer ends the list.
  std::vector<std::string> words = argv;
  std::vector<char*> pointers;
  for (auto& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Descriptor 1 must be opened on the log before 2 is made a copy of it, so that both streams
  // land there. O_APPEND keeps the output of earlier runs.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  const int error = ::posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  // A child ended by a signal has no exit status and gives -1, as a failed start does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace talvera::updater::test
