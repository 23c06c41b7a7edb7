#include "platform/gtk/bridge_transport.hpp"

#include <iostream>

#include "app/navigation_policy.hpp"
#include "bridge/bridge_message.hpp"
#include "bridge/reply_text.hpp"
#include "bridge/url_origin.hpp"
#include "platform/gtk/glib_handles.hpp"

namespace talvera::gtk {
namespace {

constexpr const char* kHandlerName = "talvera";
// The packet travels as one JSON text argument: no script text is ever built from data.
constexpr const char* kDeliverCall = "window.__TALVERA__.__deliver(packet)";

std::string jsonOf(JSCValue* value) {
  const GCharPtr text(jsc_value_to_json(value, 0));
  return text ? text.get() : "";
}

// The document that sent a message. WebKitGTK's script-message signals carry no frame and no
// origin (WebKit's Apple API gives the frame's origin with each message; no WebKitGTK report asks
// for it that we know of). The bridge script runs only in the top frame of the page's own
// documents and the navigation policy keeps every frame on the page's origin, so the top frame's
// address stands for it. Once WebKitGTK passes the sender's frame, its origin replaces this.
std::string senderOrigin(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return bridge::urlOrigin(uri != nullptr ? uri : "");
}

// One script context for every reply value, kept for the life of the process: a reply value
// must not outlive the context it was made in, and WebKit may still read it after the call.
JSCContext* replyContext() {
  static JSCContext* const context = jsc_context_new();
  return context;
}

// A result reaches the page as JSON text, which the bridge script parses: WebKit then only
// carries a string, whatever the value holds.
void sendReply(const std::shared_ptr<WebKitScriptMessageReply>& reply, const std::string& command,
               const Result<bridge::Json>& result) {
  if (result.ok()) {
    const GObjectPtr<JSCValue> value(jsc_value_new_string(replyContext(), bridge::replyJson(result.value()).c_str()));
    webkit_script_message_reply_return_value(reply.get(), value.get());
    return;
  }
  // WebKit reads the message with String::fromUTF8, which gives a null string for ill-formed
  // bytes, and a null error message reads as a success with no value (seen with WebKitGTK 2.50; no
  // upstream report known). The replacement can go once WebKit replaces ill-formed bytes itself.
  const std::string message = bridge::replyErrorText(result.error());
  // Failed and refused commands are worth a line in the host's diagnostics, with their cause.
  std::cerr << "talvera: " << command << " failed (" << causeName(result.cause()) << "): " << message << std::endl;
  // The page reads the cause and the message from the JSON text (the bridge script's hostError).
  webkit_script_message_reply_return_error_message(reply.get(), bridge::replyErrorJson(result.failure()).c_str());
}

}  // namespace

BridgeTransport::BridgeTransport(bridge::Bridge& bridge, std::string windowLabel, std::string bridgeScript)
    : bridge_(bridge), windowLabel_(std::move(windowLabel)), bridgeScript_(std::move(bridgeScript)) {}

void BridgeTransport::attach(WebKitUserContentManager* manager, WebKitWebView* view) {
  view_ = view;
  const char* const allowList[] = {app::kPageUriPattern, nullptr};
  const UserScriptPtr script(webkit_user_script_new(bridgeScript_.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowList, nullptr));
  webkit_user_content_manager_add_script(manager, script.get());
  messages_.emplace(manager, "script-message-with-reply-received::talvera", G_CALLBACK(onMessage), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName, nullptr);
}

gboolean BridgeTransport::onMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                    gpointer self) {
  static_cast<BridgeTransport*>(self)->handle(message, reply);
  return TRUE;
}

void BridgeTransport::handle(JSCValue* message, WebKitScriptMessageReply* reply) {
  auto read = bridge::readBridgeMessage(jsonOf(message));
  if (!read.refusal.empty()) {
    sendReply(keepReply(reply), "a command", fail(ErrorCause::Refused, "command refused: " + read.refusal));
    return;
  }
  bridge::Invocation invocation{windowLabel_, senderOrigin(view_), read.command, std::move(read.args)};
  bridge_.invoke(
      std::move(invocation),
      [reply = keepReply(reply), command = read.command](Result<bridge::Json> result) {
        sendReply(reply, command, result);
      },
      [this](bridge::ChannelPacket packet) { deliver(packet); });
}

void BridgeTransport::deliver(const bridge::ChannelPacket& packet) {
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  const bridge::Json json{{"id", packet.channelId}, {"index", packet.index}, {"end", packet.end},
                          {"message", packet.message}};
  g_variant_dict_insert(&arguments, "packet", "s", bridge::replyJson(json).c_str());
  webkit_web_view_call_async_javascript_function(
      view_, kDeliverCall, -1, g_variant_dict_end(&arguments), nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer) {
        GError* failure = nullptr;
        const GObjectPtr<JSCValue> value(
            webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &failure));
        const GErrorPtr error(failure);
        if (error) std::cerr << "talvera: channel message not delivered: " << error->message << std::endl;
      },
      nullptr);
}

}  // namespace talvera::gtk
