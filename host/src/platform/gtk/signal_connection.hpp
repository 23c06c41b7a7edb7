#pragma once
// Signal handlers that hand an object of ours to GTK, disconnected when their owner goes, so no
// signal reaches an object that is gone. The instance is held weakly: one GTK has already
// destroyed (a closed window) is simply skipped.
#include <glib-object.h>

#include <utility>
#include <vector>

namespace talvera::gtk {

class SignalConnection {
 public:
  SignalConnection(gpointer instance, const char* signal, GCallback handler, gpointer data)
      : id_(g_signal_connect(instance, signal, handler, data)) {
    g_weak_ref_init(&instance_, instance);
  }
  SignalConnection(SignalConnection&& other) noexcept : id_(std::exchange(other.id_, 0)) {
    gpointer instance = g_weak_ref_get(&other.instance_);
    g_weak_ref_init(&instance_, instance);
    if (instance != nullptr) g_object_unref(instance);
  }
  SignalConnection& operator=(SignalConnection&&) = delete;
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;
  ~SignalConnection() {
    disconnect();
    g_weak_ref_clear(&instance_);
  }

  void disconnect() {
    if (id_ == 0) return;
    if (gpointer instance = g_weak_ref_get(&instance_)) {
      // A destroyed widget has dropped its handlers already.
      if (g_signal_handler_is_connected(instance, id_)) g_signal_handler_disconnect(instance, id_);
      g_object_unref(instance);
    }
    id_ = 0;
  }

 private:
  gulong id_ = 0;
  GWeakRef instance_;
};

// The handlers one object connected, disconnected together.
class SignalConnections {
 public:
  SignalConnections() = default;
  SignalConnections(const SignalConnections&) = delete;
  SignalConnections& operator=(const SignalConnections&) = delete;
  ~SignalConnections() { disconnectAll(); }

  void connect(gpointer instance, const char* signal, GCallback handler, gpointer data) {
    connections_.emplace_back(instance, signal, handler, data);
  }
  void disconnectAll() { connections_.clear(); }

 private:
  std::vector<SignalConnection> connections_;
};

}  // namespace talvera::gtk
