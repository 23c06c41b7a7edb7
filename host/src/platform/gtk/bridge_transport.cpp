#include "platform/gtk/bridge_transport.hpp"

#include "bridge/url_origin.hpp"

#include <iostream>

namespace talvera::gtk {
namespace {

constexpr const char* kHandlerName = "talvera";
// The packet travels as one JSON text argument: no script text is ever built from data.
constexpr const char* kDeliverCall = "window.__TALVERA__.__deliver(packet)";

std::string jsonOf(JSCValue* value) {
  char* text = jsc_value_to_json(value, 0);
  std::string json = text != nullptr ? text : "";
  g_free(text);
  return json;
}

}  // namespace

BridgeTransport::BridgeTransport(bridge::Bridge& bridge, std::string windowLabel, std::string bridgeScript)
    : bridge_(bridge), windowLabel_(std::move(windowLabel)), bridgeScript_(std::move(bridgeScript)) {}

void BridgeTransport::attach(WebKitUserContentManager* manager, WebKitWebView* view) {
  view_ = view;
  WebKitUserScript* script =
      webkit_user_script_new(bridgeScript_.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  g_signal_connect(manager, "script-message-with-reply-received::talvera", G_CALLBACK(onMessage), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName, nullptr);
}

gboolean BridgeTransport::onMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                    gpointer self) {
  static_cast<BridgeTransport*>(self)->handle(message, reply);
  return TRUE;
}

void BridgeTransport::handle(JSCValue* message, WebKitScriptMessageReply* reply) {
  bridge::Invocation invocation;
  invocation.windowLabel = windowLabel_;
  invocation.sourceOrigin = bridge::urlOrigin(webkit_web_view_get_uri(view_) ? webkit_web_view_get_uri(view_) : "");
  const auto parsed = bridge::Json::parse(jsonOf(message), nullptr, false);
  if (parsed.is_object() && parsed.contains("command") && parsed["command"].is_string()) {
    invocation.command = parsed["command"].get<std::string>();
    invocation.args = parsed.value("args", bridge::Json::object());
  }
  webkit_script_message_reply_ref(reply);
  std::string command = invocation.command;
  bridge_.invoke(
      std::move(invocation),
      [reply, command](Result<bridge::Json> result) {
        if (result.ok()) {
          JSCContext* context = jsc_context_new();
          JSCValue* value = jsc_value_new_from_json(context, result.value().dump().c_str());
          webkit_script_message_reply_return_value(reply, value);
          g_object_unref(value);
          g_object_unref(context);
        } else {
          // Failed and refused commands are worth a line in the host's diagnostics.
          std::cerr << "talvera: " << command << " failed: " << result.error() << std::endl;
          webkit_script_message_reply_return_error_message(reply, result.error().c_str());
        }
        webkit_script_message_reply_unref(reply);
      },
      [this](bridge::ChannelPacket packet) { deliver(packet); });
}

void BridgeTransport::deliver(const bridge::ChannelPacket& packet) {
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  const bridge::Json json{{"id", packet.channelId}, {"index", packet.index}, {"end", packet.end},
                          {"message", packet.message}};
  g_variant_dict_insert(&arguments, "packet", "s", json.dump().c_str());
  webkit_web_view_call_async_javascript_function(
      view_, kDeliverCall, -1, g_variant_dict_end(&arguments), nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer) {
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
        if (value != nullptr) g_object_unref(value);
        if (error != nullptr) {
          std::cerr << "talvera: channel message not delivered: " << error->message << std::endl;
          g_error_free(error);
        }
      },
      nullptr);
}

}  // namespace talvera::gtk
