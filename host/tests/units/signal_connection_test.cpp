// Handlers handed to GLib stop with their connection, and an instance gone first is skipped.
#include "platform/gtk/signal_connection.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace talvera::gtk {
namespace {

void count(GObject*, GParamSpec*, gpointer calls) { ++*static_cast<int*>(calls); }

class SignalConnectionTest : public ::testing::Test {
 protected:
  // A criticism from GLib (a handler id it does not know, a dead instance) fails the test.
  void SetUp() override {
    g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
  }
  void TearDown() override {
    g_param_spec_unref(spec_);
    if (object_ != nullptr) g_object_unref(object_);
  }

  void emit() const { g_signal_emit_by_name(object_, "notify", spec_); }

  GObject* object_ = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  GParamSpec* spec_ = g_param_spec_ref_sink(g_param_spec_boolean("flag", nullptr, nullptr, FALSE, G_PARAM_READWRITE));
  int calls_ = 0;
};

TEST_F(SignalConnectionTest, TheHandlerRunsWhileTheConnectionLives) {
  {
    const SignalConnection connection(object_, "notify", G_CALLBACK(count), &calls_);
    emit();
    EXPECT_EQ(calls_, 1);
  }
  emit();
  EXPECT_EQ(calls_, 1);
}

TEST_F(SignalConnectionTest, AMovedConnectionDisconnectsOnce) {
  {
    SignalConnection first(object_, "notify", G_CALLBACK(count), &calls_);
    const SignalConnection second(std::move(first));
    first.disconnect();
    emit();
    EXPECT_EQ(calls_, 1);
  }
  emit();
  EXPECT_EQ(calls_, 1);
}

TEST_F(SignalConnectionTest, AnInstanceGoneFirstIsSkipped) {
  SignalConnections connections;
  connections.connect(object_, "notify", G_CALLBACK(count), &calls_);
  connections.connect(object_, "notify", G_CALLBACK(count), &calls_);
  emit();
  EXPECT_EQ(calls_, 2);
  g_object_unref(std::exchange(object_, nullptr));
  connections.disconnectAll();
}

// As a window the user closed: destroyed, its handlers dropped, while a reference still holds it.
TEST_F(SignalConnectionTest, AnInstanceDisposedFirstIsSkipped) {
  const SignalConnection connection(object_, "notify", G_CALLBACK(count), &calls_);
  g_object_run_dispose(object_);
  emit();
  EXPECT_EQ(calls_, 0);
}

}  // namespace
}  // namespace talvera::gtk
