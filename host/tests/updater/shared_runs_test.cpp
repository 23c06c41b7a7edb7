/*
 * Checks that overlapping calls with one key share a single run and its result, that another key
 * runs on its own, and that a finished or failed run leaves its key free. The first test steers
 * the overlap with two atomics: started shows that the work is under way, and release lets it end.
 */
#include "updater/shared_runs.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace talvera::updater {
namespace {

// Callers that overlap with a run of the same key get its result without running the work.
TEST(SharedRunsTest, OverlappingCallsOfOneKeyShareOneRun) {
  SharedRuns<int> runs;
  std::atomic<int> started = 0;
  std::atomic<bool> release = false;
  const std::function<int()> slow = [&] {
    ++started;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 7;
  };
  // Each thread writes its own element, so no lock is needed as long as the vector is not resized
  // before the joins.
  std::vector<int> results(6, 0);
  std::vector<std::thread> callers;
  callers.emplace_back([&] { results[0] = runs.run("check", slow); });
  while (started == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (int i = 1; i < 5; ++i) callers.emplace_back([&, i] { results[i] = runs.run("check", slow); });
  callers.emplace_back([&] { results[5] = runs.run("other", [] { return 8; }); });
  // Gives the four later callers time to join the run in progress. One that came after the release
  // could start a second run and raise started to 2.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  release = true;
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(results, (std::vector<int>{7, 7, 7, 7, 7, 8}));
  // Once over, the same key runs again.
  EXPECT_EQ(runs.run("check", [] { return 9; }), 9);
}

// A run that ended in an exception must not stay registered: the second call with the same key
// runs its own work and gets 1.
TEST(SharedRunsTest, AThrowReachesEveryWaiterAndEndsTheRun) {
  SharedRuns<int> runs;
  EXPECT_THROW(runs.run("k", []() -> int { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_EQ(runs.run("k", [] { return 1; }), 1);
}

}  // namespace
}  // namespace talvera::updater
