/*
 * Drives Bridge with small services of the test's own and checks replies, channel packets,
 * refusals, resource ids, worker limits and shutdown. An accepted call runs its service on a
 * worker thread; its packets and its reply come back as tasks in ManualRunner's queue and run when
 * the test drains it, on the test's own thread. The callbacks can therefore fill plain vectors
 * without a lock, while counters that services change from workers are atomic. Permissions,
 * WorkerPool, ResourceTable and parseChannelReference are also tested on their own.
 */
#include "bridge/bridge.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <deque>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/app_config.hpp"
#include "app/sheet_name_service.hpp"
#include "bridge/main_queue.hpp"
#include "bridge/resources_service.hpp"
#include "bridge/worker_pool.hpp"

namespace talvera::bridge {
namespace {

// Main-thread tasks, run when the test says so; posted from the bridge's workers.
class ManualRunner final : public TaskRunner {
 public:
  // Called from worker threads; the task only enters the queue here and waits for a drain.
  void postToMain(std::function<void()> task) override { queue.post(std::move(task)); }
  // Runs main-thread tasks until `done` holds (or a few seconds pass).
  template <class Done>
  bool runUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the deadline and before any drain, so one that already holds
    // returns true without running a task.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Tasks run on the calling thread, the same one that evaluates `done`, so the condition may
      // read what the callbacks write.
      queue.drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The function handed to the queue does nothing: runUntil finds new tasks by polling.
  MainQueue queue{[] {}};
};

// Echoes its arguments; sends `count` messages on the channel `onEvent` when one is given.
class EchoService final : public Service {
 public:
  Result<Json> call(std::string_view operation, CallContext& context) override {
    // Counted before anything can fail or throw, so a count of 0 proves that a refused command
    // never got this far.
    ++calls;
    if (operation == "fail") return fail("echo failed");
    if (operation == "throw") throw std::out_of_range("echo threw");
    // Not a std::exception, so a handler for that type alone would miss it; "throw" above covers
    // the ordinary kind.
    if (operation == "throw-other") throw 42;
    if (auto* channel = context.channel("onEvent")) {
      // Without a `count` argument the channel gets no message, and without a channel `count` is
      // merely echoed.
      for (int i = 0; i < context.args().value("count", 0); ++i) channel->send(Json{{"n", i}});
    }
    return context.args();
  }
  std::atomic<int> calls = 0;
};

struct Outcome {
  // Empty until the reply arrives, which keeps "no answer yet" apart from an answer that is an
  // error.
  std::optional<Result<Json>> reply;
  std::vector<ChannelPacket> packets;
  std::vector<std::string> order;  // "packet" / "reply", as they reached the page
};

class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() {
    // Starts from the page's real grants and adds the echo commands, so the same bridge also shows
    // what the page itself may and may not call.
    Permissions permissions = app::pagePermissions();
    permissions.grant("main", "plugin:echo|run");
    permissions.grant("main", "plugin:echo|fail");
    permissions.grant("main", "plugin:echo|throw");
    permissions.grant("main", "plugin:echo|throw-other");
    bridge_ = std::make_unique<Bridge>(app::kAssetOrigin, std::move(permissions), runner);
    // Registering a service grants nothing: "process" is registered too, yet plugin:process|exit
    // is refused.
    bridge_->registerService("echo", echo);
    bridge_->registerService("process", echo);  // stands in for the real process service
    bridge_->registerService("resources", std::make_shared<ResourcesService>());
    // The service shares this object with the fixture, so a test can take() the name that a
    // command has set.
    bridge_->registerService("fiche", std::make_shared<app::SheetNameService>(sheetName));
  }

  Outcome invoke(const std::string& command, Json args = Json::object(), std::string window = "main",
                 std::string origin = app::kAssetOrigin) {
    // The callbacks write into this local by reference, so the method waits for the reply, which
    // follows the call's packets, before it returns.
    Outcome outcome;
    bridge_->invoke({window, origin, command, std::move(args)},
                    [&](Result<Json> result) {
                      outcome.reply = std::move(result);
                      outcome.order.push_back("reply");
                    },
                    [&](ChannelPacket packet) {
                      outcome.packets.push_back(std::move(packet));
                      outcome.order.push_back("packet");
                    });
    EXPECT_TRUE(runner.runUntil([&] { return outcome.reply.has_value(); })) << command;
    return outcome;
  }

  ManualRunner runner;
  std::shared_ptr<EchoService> echo = std::make_shared<EchoService>();
  std::shared_ptr<app::SheetName> sheetName = std::make_shared<app::SheetName>();
  // Declared last and so destroyed first: the bridge joins its workers while the runner and the
  // services they use still exist.
  std::unique_ptr<Bridge> bridge_;
};

TEST_F(BridgeTest, GrantedCommandsRunAndAnswerWithJson) {
  const auto outcome = invoke("plugin:echo|run", {{"value", 42}});
  ASSERT_TRUE(outcome.reply && outcome.reply->ok());
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(outcome.reply->value(), (Json{{"value", 42}}));
}

TEST_F(BridgeTest, ServiceFailuresReachThePageAsErrorTexts) {
  const auto outcome = invoke("plugin:echo|fail");
  ASSERT_TRUE(outcome.reply);
  // A failure the service returns reaches the page unchanged; one it throws gets the command's
  // name in front, as the next test shows.
  EXPECT_EQ(outcome.reply->error(), "echo failed");
}

// Whatever a service throws, the page gets an error reply and the worker lives on.
TEST_F(BridgeTest, AThrowingServiceGivesAnErrorReply) {
  auto outcome = invoke("plugin:echo|throw");
  ASSERT_TRUE(outcome.reply);
  EXPECT_EQ(outcome.reply->error(), "plugin:echo|throw failed: echo threw");
  outcome = invoke("plugin:echo|throw-other");
  ASSERT_TRUE(outcome.reply);
  EXPECT_EQ(outcome.reply->error(), "plugin:echo|throw-other failed: unexpected error");
  EXPECT_TRUE(invoke("plugin:echo|run").reply->ok());
}

struct RefusedCase {
  const char* command;
  const char* window;
  const char* origin;
  friend void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.command << " from " << c.window << " at " << c.origin;
  }
};

class Refused : public BridgeTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, IsAnsweredWithAnErrorBeforeAnyServiceRuns) {
  const auto outcome = invoke(GetParam().command, Json::object(), GetParam().window, GetParam().origin);
  ASSERT_TRUE(outcome.reply);
  EXPECT_FALSE(outcome.reply->ok());
  EXPECT_FALSE(outcome.reply->error().empty());
  // The cause separates a refusal by the rules from a busy or closing host, which BridgeWorkers
  // checks.
  EXPECT_EQ(outcome.reply->cause(), ErrorCause::Refused);
  EXPECT_EQ(echo->calls, 0);
}

// The rows vary what a call must satisfy: an operation that is not granted though its service is
// registered, another window, a foreign or empty origin, a missing "plugin:" prefix, an empty
// operation, and a command of a service the bridge does not have.
INSTANTIATE_TEST_SUITE_P(
    Commands, Refused,
    ::testing::Values(RefusedCase{"plugin:process|exit", "main", "talvera://localhost"},
                      RefusedCase{"plugin:echo|run", "other", "talvera://localhost"},
                      RefusedCase{"plugin:echo|run", "main", "https://evil.example"},
                      RefusedCase{"plugin:echo|run", "main", ""},
                      RefusedCase{"echo|run", "main", "talvera://localhost"},
                      RefusedCase{"plugin:echo|", "main", "talvera://localhost"},
                      RefusedCase{"plugin:window|set_size", "main", "talvera://localhost"}));

// The page's grant is what the page calls (check, download-and-install, restart, naming the
// printed sheet) and the release of host-held objects; the separate download and install steps,
// which the page never calls, are refused.
TEST(PagePermissions, GrantOnlyWhatThePageCalls) {
  const auto permissions = app::pagePermissions();
  const std::pair<const char*, bool> cases[] = {
      {"plugin:updater|check", true},   {"plugin:updater|download_and_install", true},
      {"plugin:process|restart", true}, {"plugin:resources|close", true},
      {"plugin:fiche|nommer", true},    {"plugin:updater|download", false},
      {"plugin:updater|install", false}, {"plugin:process|exit", false},
  };
  for (const auto& [command, allowed] : cases) EXPECT_EQ(permissions.allows("main", command), allowed) << command;
}

TEST_F(BridgeTest, RestartIsGrantedExitIsNot) {
  EXPECT_TRUE(invoke("plugin:process|restart").reply->ok());
  EXPECT_EQ(echo->calls, 1);
  EXPECT_FALSE(invoke("plugin:process|exit", {{"code", 0}}).reply->ok());
  // The echo service stands behind "process" and would answer "exit" as well, so the unchanged
  // count shows that the permission stopped it.
  EXPECT_EQ(echo->calls, 1);
}

TEST_F(BridgeTest, NonObjectArgumentsAreRefused) {
  // The command is granted; the array in place of an object is the sole reason to refuse it.
  EXPECT_FALSE(invoke("plugin:echo|run", Json::array({1, 2})).reply->ok());
  EXPECT_EQ(echo->calls, 0);
}

TEST_F(BridgeTest, ChannelMessagesAreIndexedAndEndBeforeTheReply) {
  // The channel travels as text among the arguments: "__CHANNEL__:7" under `onEvent` becomes
  // channel id 7. With a count of 3 the packets are 0, 1 and 2 with messages, then index 3 as the
  // end mark, four in all.
  const auto outcome = invoke("plugin:echo|run", {{"onEvent", "__CHANNEL__:7"}, {"count", 3}});
  ASSERT_EQ(outcome.packets.size(), 4U);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(outcome.packets[i].channelId, 7U);
    EXPECT_EQ(outcome.packets[i].index, i);
    EXPECT_FALSE(outcome.packets[i].end);
    EXPECT_EQ(outcome.packets[i].message, (Json{{"n", i}}));
  }
  EXPECT_TRUE(outcome.packets[3].end);
  EXPECT_EQ(outcome.packets[3].index, 3U);
  // The end packet has to come before the reply, not just the messages.
  EXPECT_EQ(outcome.order.back(), "reply");
}

TEST_F(BridgeTest, ResourcesAreReleasedOnce) {
  const ResourceId rid = *bridge_->resources().add(std::make_shared<int>(5));
  EXPECT_EQ(*bridge_->resources().get<int>(rid), 5);
  EXPECT_EQ(bridge_->resources().get<double>(rid), nullptr);  // held as another type
  EXPECT_TRUE(invoke("plugin:resources|close", {{"rid", rid}}).reply->ok());
  EXPECT_EQ(bridge_->resources().get<int>(rid), nullptr);
  // A second close of the same id is an error, not a silent success.
  EXPECT_FALSE(invoke("plugin:resources|close", {{"rid", rid}}).reply->ok());
  // The id must be a JSON number; text holding digits is not converted.
  EXPECT_FALSE(invoke("plugin:resources|close", {{"rid", "1"}}).reply->ok());
}

// An id beyond 32 bits is refused whole, never cut down to the id of another resource.
TEST_F(BridgeTest, OversizedResourceIdsCloseNothing) {
  const ResourceId rid = *bridge_->resources().add(std::make_shared<int>(5));
  // With rid 1 the first value is 4294967297, whose low 32 bits are again 1, so cutting it to 32
  // bits would close the held resource. The third equals rid in value but is a floating-point
  // number, and is refused for that.
  for (const Json& id : {Json(std::uint64_t{1} << 32 | rid), Json(-1), Json(1.0 * rid), Json(nullptr)}) {
    const auto outcome = invoke("plugin:resources|close", {{"rid", id}});
    ASSERT_TRUE(outcome.reply);
    EXPECT_EQ(outcome.reply->error(), "invalid argument `rid`: expected a resource id") << id;
    EXPECT_EQ(outcome.reply->cause(), ErrorCause::BadArgument) << id;
    EXPECT_EQ(*bridge_->resources().get<int>(rid), 5) << id;
  }
}

TEST(ChannelReference, OnlyTheExactFormNamesAChannel) {
  EXPECT_EQ(parseChannelReference("__CHANNEL__:12"), 12U);
  EXPECT_FALSE(parseChannelReference("__CHANNEL__:"));
  EXPECT_FALSE(parseChannelReference("__CHANNEL__:12x"));
  EXPECT_FALSE(parseChannelReference("__CHANNEL__:-1"));
  EXPECT_FALSE(parseChannelReference("CHANNEL:12"));
  // A bare number is no reference either, even though 12 is a valid channel id in the text form.
  EXPECT_FALSE(parseChannelReference(12));
}

// With real threads: workers send many messages while other calls reply; the main-thread queue
// keeps every channel's messages in order.
TEST(BridgeThreads, MessagesFromWorkersArriveInIndexOrder) {
  ManualRunner runner;
  auto echo = std::make_shared<EchoService>();
  Permissions permissions;
  permissions.grant("main", "plugin:echo|run");
  Bridge bridge(app::kAssetOrigin, permissions, runner);
  bridge.registerService("echo", echo);

  // Filled by the packet callbacks while this thread drains the queue, so it needs no lock.
  std::map<std::uint64_t, std::vector<std::uint64_t>> indices;
  std::atomic<int> replies = 0;
  constexpr int kCalls = 4;
  constexpr int kMessages = 500;
  for (int call = 0; call < kCalls; ++call) {
    bridge.invoke({"main", app::kAssetOrigin, "plugin:echo|run",
                   Json{{"onEvent", "__CHANNEL__:" + std::to_string(call)}, {"count", kMessages}}},
                  [&](Result<Json>) { ++replies; },
                  [&](ChannelPacket packet) { indices[packet.channelId].push_back(packet.index); });
  }
  // Waiting for the replies is enough: a channel's end packet comes before its call's reply, so by
  // the fourth reply the packets are in.
  ASSERT_TRUE(runner.runUntil([&] { return replies == kCalls; }));
  ASSERT_EQ(indices.size(), static_cast<std::size_t>(kCalls));
  for (const auto& [channel, seen] : indices) {
    // 500 messages and the end packet make 501 entries, with indices 0 to 500.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kMessages + 1)) << channel;
    for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], i) << channel;
  }
}

// Holds each call until the test releases it or the host asks it to stop.
class BlockingService final : public Service {
 public:
  Result<Json> call(std::string_view, CallContext& context) override {
    // Raised before the wait, so a test that sees the count knows the call holds a worker.
    ++started;
    std::unique_lock lock(mutex_);
    // Returns on release() or on a stop request; the stop token wakes the wait by itself, with no
    // notify.
    wake_.wait(lock, context.stopToken(), [this] { return released_; });
    if (context.stopToken().stop_requested()) ++stopped;
    // Touches what the bridge lent the call after the wait, as a transfer's last steps would.
    context.resources().get<int>(1);
    // After a shutdown this message must not reach the page; the shutdown test expects no packet.
    if (auto* channel = context.channel("onEvent")) channel->send("late");
    return Json("done");
  }
  void release() {
    std::lock_guard lock(mutex_);
    // Stays true, so calls that start after the release, such as those still queued, pass the wait
    // at once. It is set under the mutex so that a call between testing the flag and going to
    // sleep cannot miss the notification.
    released_ = true;
    wake_.notify_all();
  }
  std::atomic<int> started = 0;
  std::atomic<int> stopped = 0;

 private:
  std::mutex mutex_;
  // The plain std::condition_variable has no wait that takes a stop token.
  std::condition_variable_any wake_;
  bool released_ = false;
};

class BridgeWorkers : public ::testing::Test {
 protected:
  std::unique_ptr<Bridge> makeBridge(BridgeLimits limits = {}) {
    Permissions permissions;
    permissions.grant("main", "plugin:block|run");
    auto bridge = std::make_unique<Bridge>(app::kAssetOrigin, permissions, runner, std::move(limits));
    bridge->registerService("block", blocking);
    return bridge;
  }
  // Returns without waiting for an answer, unlike BridgeTest::invoke. The callbacks write to
  // members of the fixture, which outlives the bridge each test holds as a local.
  void invokeBlocking(Bridge& bridge) {
    bridge.invoke({"main", app::kAssetOrigin, "plugin:block|run", Json{{"onEvent", "__CHANNEL__:1"}}},
                  [this](Result<Json> result) { replies.push_back(std::move(result)); },
                  [this](ChannelPacket) { ++packets; });
  }

  ManualRunner runner;
  std::shared_ptr<BlockingService> blocking = std::make_shared<BlockingService>();
  std::vector<Result<Json>> replies;
  int packets = 0;
};

// Closing the window while calls run: shutdown asks them to stop, joins the workers, and no
// reply or packet reaches the page afterwards, even when the main loop runs again.
TEST_F(BridgeWorkers, ShutdownCancelsAndJoinsRunningCalls) {
  auto bridge = makeBridge();
  for (int i = 0; i < 3; ++i) invokeBlocking(*bridge);
  // The calls block, so reaching 3 means three workers run at the same time under the default
  // limits.
  ASSERT_TRUE(runner.runUntil([&] { return blocking->started == 3; }));

  const auto begin = std::chrono::steady_clock::now();
  bridge->shutdown();
  // Nobody calls release() here: without the stop request the join would not end.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
  EXPECT_EQ(blocking->stopped, 3);
  // Runs whatever the workers posted before they ended; those tasks must deliver nothing.
  runner.queue.drain();
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(packets, 0);

  invokeBlocking(*bridge);
  // No drain comes before this line: after shutdown the refusal is given inside invoke() itself.
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].error(), "plugin:block|run refused: the host is closing");
  EXPECT_EQ(replies[0].cause(), ErrorCause::HostClosing);
  EXPECT_EQ(blocking->started, 3);
}

// A bridge destroyed with calls still running waits for them: nothing runs on freed memory.
TEST_F(BridgeWorkers, DestroyingTheBridgeJoinsItsWorkers) {
  auto bridge = makeBridge();
  invokeBlocking(*bridge);
  ASSERT_TRUE(runner.runUntil([&] { return blocking->started == 1; }));
  bridge.reset();
  // Can be read right after reset(), because the destructor has already joined the worker.
  EXPECT_EQ(blocking->stopped, 1);
  // Tasks left in the queue outlive the bridge and must run without touching it or answering the
  // page.
  runner.queue.drain();
  EXPECT_TRUE(replies.empty());
}

// A flood of commands neither makes a thread per command nor waits without bound: a few
// workers, a short queue, and an immediate refusal beyond it.
TEST_F(BridgeWorkers, AFloodIsRefusedBeyondTheQueue) {
  std::atomic<int> threadsStarted = 0;
  BridgeLimits limits;
  limits.workerThreads = 2;
  limits.queuedCalls = 3;
  // Replaces the way threads are made, so the test can count them.
  limits.startThread = [&](std::function<void()> body) {
    ++threadsStarted;
    return std::thread(std::move(body));
  };
  auto bridge = makeBridge(std::move(limits));
  invokeBlocking(*bridge);
  invokeBlocking(*bridge);
  // Both workers must have taken their call before the flood; a call still in the queue would use
  // one of its 3 places and change the number of refusals.
  ASSERT_TRUE(runner.runUntil([&] { return blocking->started == 2; }));
  for (int i = 0; i < 98; ++i) invokeBlocking(*bridge);
  // Of the 98 calls, 3 fit in the queue and 95 are refused at once, before any drain.
  ASSERT_EQ(replies.size(), 95u);
  for (const auto& reply : replies) {
    EXPECT_EQ(reply.error(), "plugin:block|run refused: the host has too many commands waiting");
    EXPECT_EQ(reply.cause(), ErrorCause::HostBusy);
  }
  EXPECT_EQ(threadsStarted, 2);

  blocking->release();
  ASSERT_TRUE(runner.runUntil([&] { return replies.size() == 100u; }));
  // 2 calls that were running and 3 that were queued reach the service; with the 95 refusals they
  // make the 100 replies.
  EXPECT_EQ(blocking->started, 5);
  // The refusals came first, so the last reply belongs to a call that ran.
  EXPECT_EQ(replies.back().value(), "done");
}

// When the system gives no thread, the command fails with a reply instead of ending the process.
TEST_F(BridgeWorkers, AThreadThatCannotStartIsAnErrorReply) {
  BridgeLimits limits;
  // The return type is written out because a body that only throws would be deduced as void.
  limits.startThread = [](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  auto bridge = makeBridge(std::move(limits));
  invokeBlocking(*bridge);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].error(), "plugin:block|run refused: the host could not start a worker thread");
  EXPECT_EQ(blocking->started, 0);
}

// A throw that escapes a call is logged with the workers' tag and the pool keeps working.
TEST(WorkerPoolFailures, AnEscapedExceptionIsLoggedAndTheWorkerGoesOn) {
  std::ostringstream log;
  // std::cerr writes into `log` from here on; the old buffer is kept to be put back below.
  std::streambuf* const standardError = std::cerr.rdbuf(log.rdbuf());
  std::atomic<int> ran = 0;
  {
    // With one worker the calls share a thread, so the third can run only if that thread survived
    // the two throws. The inner block ends the pool before std::cerr gets its own buffer back and
    // the log is read.
    WorkerPool pool(1, 8);
    pool.submit([](std::stop_token) { throw std::runtime_error("disque plein"); });
    pool.submit([](std::stop_token) { throw 42; });
    pool.submit([&](std::stop_token) { ++ran; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ran == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  // Needed before `log` goes out of scope, or std::cerr would be left writing to a destroyed
  // buffer.
  std::cerr.rdbuf(standardError);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(log.str(),
            "talvera: [workers] a call ended with an exception: disque plein\n"
            "talvera: [workers] a call ended with an exception of unknown type\n");
}

TEST(ResourceTableLimits, HoldsAtMostItsCapacity) {
  ResourceTable table(2);
  const auto first = table.add(std::make_shared<int>(1));
  ASSERT_TRUE(first);
  ASSERT_TRUE(table.add(std::make_shared<int>(2)));
  // A full table refuses the object and drops none of those it holds; closing one, below, makes
  // room again.
  EXPECT_FALSE(table.add(std::make_shared<int>(3)));
  ASSERT_TRUE(table.close(*first));
  const auto third = table.add(std::make_shared<int>(3));
  ASSERT_TRUE(third);
  // The freed id is not handed out again straight away, so a page still holding it does not reach
  // the new resource.
  EXPECT_NE(*third, *first);
}

// The page names its printed sheet; the window takes the name once, and only a plain sheet name.
TEST_F(BridgeTest, ThePageNamesItsPrintedSheetOnce) {
  // "fiche" is the name given when none is set; take() goes back to it after handing out a name
  // once.
  EXPECT_EQ(sheetName->take(), "fiche");
  EXPECT_TRUE(invoke("plugin:fiche|nommer", {{"nom", "fiche-810MIA00123-2026-12-15"}}).reply->ok());
  EXPECT_EQ(sheetName->take(), "fiche-810MIA00123-2026-12-15");
  EXPECT_EQ(sheetName->take(), "fiche");
  // The command succeeds although the name contains a path, but the name is not kept: the next
  // take() gives the default.
  EXPECT_TRUE(invoke("plugin:fiche|nommer", {{"nom", "fiche-../../.profile"}}).reply->ok());
  EXPECT_EQ(sheetName->take(), "fiche");
  // A number and a missing `nom` are errors, unlike a text that is not a plain name; the operation
  // after them fails because it is not granted.
  EXPECT_FALSE(invoke("plugin:fiche|nommer", {{"nom", 12}}).reply->ok());
  EXPECT_FALSE(invoke("plugin:fiche|nommer").reply->ok());
  EXPECT_FALSE(invoke("plugin:fiche|imprimer", {{"nom", "fiche-A"}}).reply->ok());
  EXPECT_EQ(sheetName->take(), "fiche");
}

}  // namespace
}  // namespace talvera::bridge
