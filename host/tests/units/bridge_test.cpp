#include "bridge/bridge.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>

#include "app/app_config.hpp"
#include "bridge/main_queue.hpp"
#include "bridge/resources_service.hpp"

namespace talvera::bridge {
namespace {

// Runs background work and main-thread tasks when the test says so.
class ManualRunner final : public TaskRunner {
 public:
  void runInBackground(std::function<void()> work) override { background.push_back(std::move(work)); }
  void postToMain(std::function<void()> task) override { main.push_back(std::move(task)); }
  void runAll() {
    while (!background.empty() || !main.empty()) {
      while (!background.empty()) {
        auto work = std::move(background.front());
        background.pop_front();
        work();
      }
      while (!main.empty()) {
        auto task = std::move(main.front());
        main.pop_front();
        task();
      }
    }
  }
  std::deque<std::function<void()>> background;
  std::deque<std::function<void()>> main;
};

// Echoes its arguments; sends `count` messages on the channel `onEvent` when one is given.
class EchoService final : public Service {
 public:
  Result<Json> call(std::string_view operation, CallContext& context) override {
    ++calls;
    if (operation == "fail") return fail("echo failed");
    if (auto* channel = context.channel("onEvent")) {
      for (int i = 0; i < context.args().value("count", 0); ++i) channel->send(Json{{"n", i}});
    }
    return context.args();
  }
  std::atomic<int> calls = 0;
};

struct Outcome {
  std::optional<Result<Json>> reply;
  std::vector<ChannelPacket> packets;
  std::vector<std::string> order;  // "packet" / "reply", as they reached the page
};

class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() {
    Permissions permissions = app::pagePermissions();
    permissions.grant("main", "plugin:echo|run");
    permissions.grant("main", "plugin:echo|fail");
    bridge_ = std::make_unique<Bridge>(app::kAssetOrigin, std::move(permissions), runner);
    bridge_->registerService("echo", echo);
    bridge_->registerService("process", echo);  // stands in for the real process service
    bridge_->registerService("resources", std::make_shared<ResourcesService>());
  }

  Outcome invoke(const std::string& command, Json args = Json::object(), std::string window = "main",
                 std::string origin = app::kAssetOrigin) {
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
    runner.runAll();
    return outcome;
  }

  ManualRunner runner;
  std::shared_ptr<EchoService> echo = std::make_shared<EchoService>();
  std::unique_ptr<Bridge> bridge_;
};

TEST_F(BridgeTest, GrantedCommandsRunAndAnswerWithJson) {
  const auto outcome = invoke("plugin:echo|run", {{"value", 42}});
  ASSERT_TRUE(outcome.reply && outcome.reply->ok());
  EXPECT_EQ(outcome.reply->value(), (Json{{"value", 42}}));
}

TEST_F(BridgeTest, ServiceFailuresReachThePageAsErrorTexts) {
  const auto outcome = invoke("plugin:echo|fail");
  ASSERT_TRUE(outcome.reply);
  EXPECT_EQ(outcome.reply->error(), "echo failed");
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
  EXPECT_EQ(echo->calls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Refused,
    ::testing::Values(RefusedCase{"plugin:process|exit", "main", "talvera://localhost"},
                      RefusedCase{"plugin:echo|run", "other", "talvera://localhost"},
                      RefusedCase{"plugin:echo|run", "main", "https://evil.example"},
                      RefusedCase{"plugin:echo|run", "main", ""},
                      RefusedCase{"echo|run", "main", "talvera://localhost"},
                      RefusedCase{"plugin:echo|", "main", "talvera://localhost"},
                      RefusedCase{"plugin:window|set_size", "main", "talvera://localhost"}));

TEST_F(BridgeTest, RestartIsGrantedExitIsNot) {
  EXPECT_TRUE(invoke("plugin:process|restart").reply->ok());
  EXPECT_EQ(echo->calls, 1);
  EXPECT_FALSE(invoke("plugin:process|exit", {{"code", 0}}).reply->ok());
  EXPECT_EQ(echo->calls, 1);
}

TEST_F(BridgeTest, NonObjectArgumentsAreRefused) {
  EXPECT_FALSE(invoke("plugin:echo|run", Json::array({1, 2})).reply->ok());
  EXPECT_EQ(echo->calls, 0);
}

TEST_F(BridgeTest, ChannelMessagesAreIndexedAndEndBeforeTheReply) {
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
  EXPECT_EQ(outcome.order.back(), "reply");
}

TEST_F(BridgeTest, ResourcesAreReleasedOnce) {
  const ResourceId rid = bridge_->resources().add(std::make_shared<int>(5));
  EXPECT_EQ(*bridge_->resources().get<int>(rid), 5);
  EXPECT_EQ(bridge_->resources().get<double>(rid), nullptr);  // held as another type
  EXPECT_TRUE(invoke("plugin:resources|close", {{"rid", rid}}).reply->ok());
  EXPECT_EQ(bridge_->resources().get<int>(rid), nullptr);
  EXPECT_FALSE(invoke("plugin:resources|close", {{"rid", rid}}).reply->ok());
  EXPECT_FALSE(invoke("plugin:resources|close", {{"rid", "1"}}).reply->ok());
}

TEST(ChannelReference, OnlyTheExactFormNamesAChannel) {
  EXPECT_EQ(parseChannelReference("__CHANNEL__:12"), 12U);
  EXPECT_FALSE(parseChannelReference("__CHANNEL__:"));
  EXPECT_FALSE(parseChannelReference("__CHANNEL__:12x"));
  EXPECT_FALSE(parseChannelReference("__CHANNEL__:-1"));
  EXPECT_FALSE(parseChannelReference("CHANNEL:12"));
  EXPECT_FALSE(parseChannelReference(12));
}

// With real threads: a worker sends many messages while other calls reply; the main-thread queue
// keeps every channel's messages in order.
class ThreadRunner final : public TaskRunner {
 public:
  ThreadRunner() : queue([this] { drains.fetch_add(1); }) {}
  ~ThreadRunner() override {
    for (auto& worker : workers) worker.join();
  }
  void runInBackground(std::function<void()> work) override { workers.emplace_back(std::move(work)); }
  void postToMain(std::function<void()> task) override { queue.post(std::move(task)); }
  MainQueue queue;
  std::atomic<int> drains = 0;
  std::vector<std::thread> workers;
};

TEST(BridgeThreads, MessagesFromWorkersArriveInIndexOrder) {
  ThreadRunner runner;
  auto echo = std::make_shared<EchoService>();
  Permissions permissions;
  permissions.grant("main", "plugin:echo|run");
  Bridge bridge(app::kAssetOrigin, permissions, runner);
  bridge.registerService("echo", echo);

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
  while (replies < kCalls) {
    runner.queue.drain();
    std::this_thread::yield();
  }
  ASSERT_EQ(indices.size(), static_cast<std::size_t>(kCalls));
  for (const auto& [channel, seen] : indices) {
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kMessages + 1)) << channel;
    for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], i) << channel;
  }
}

}  // namespace
}  // namespace talvera::bridge
