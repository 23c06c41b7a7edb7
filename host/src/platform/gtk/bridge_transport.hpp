#pragma once
// Carries bridge commands between the page of one web view and the host: script messages in,
// script-message replies and channel packets out.
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "bridge/bridge.hpp"
#include "platform/gtk/signal_connection.hpp"

namespace talvera::gtk {

class BridgeTransport {
 public:
  BridgeTransport(bridge::Bridge& bridge, std::string windowLabel, std::string bridgeScript);

  // Injects the bridge script into the top frame of the page's own documents and listens for
  // its messages, until this transport goes. The view must outlive this transport.
  void attach(WebKitUserContentManager* manager, WebKitWebView* view);

 private:
  static gboolean onMessage(WebKitUserContentManager* manager, JSCValue* message, WebKitScriptMessageReply* reply,
                            gpointer self);
  void handle(JSCValue* message, WebKitScriptMessageReply* reply);
  void deliver(const bridge::ChannelPacket& packet);

  bridge::Bridge& bridge_;
  std::string windowLabel_;
  std::string bridgeScript_;
  WebKitWebView* view_ = nullptr;
  std::optional<SignalConnection> messages_;  // the manager's messages, handed to this transport
};

}  // namespace talvera::gtk
