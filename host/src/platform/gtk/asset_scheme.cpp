/*
 * Connects a custom URI scheme of the web view to the asset store. Registration hands WebKit the
 * store as the handler's user data, and each request then asks the store for a response by its
 * URI. The response's body, type, status and headers are passed on without copying the body, so
 * the response has to live as long as the stream that reads it.
 */
#include "platform/gtk/asset_scheme.hpp"

#include <memory>
#include <stdexcept>
#include <string>

namespace talvera::gtk {
namespace {

void answer(WebKitURISchemeRequest* request, gpointer data) {
  const auto& store = *static_cast<const assets::AssetStore*>(data);
  std::unique_ptr<assets::AssetResponse> response;
  try {
    response = std::make_unique<assets::AssetResponse>(store.respond(webkit_uri_scheme_request_get_uri(request)));
  } catch (const std::exception& error) {
    // An exception must not unwind through WebKit's C frames, so it becomes a failed load carrying
    // its text.
    GError* failure = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, error.what());
    webkit_uri_scheme_request_finish_error(request, failure);
    g_error_free(failure);
    return;
  }
  const auto size = static_cast<gssize>(response->body.size());
  const char* bytes = response->body.data();
  // The stream reads the body in place and frees the response when the web view is done.
  GInputStream* stream = g_memory_input_stream_new_from_data(bytes, size, nullptr);
  // The stream was created without a free function for its bytes; tying the response to the
  // stream's own lifetime is what keeps them valid after this function returns.
  g_object_set_data_full(G_OBJECT(stream), "talvera-body", response.get(),
                         [](gpointer body) { delete static_cast<assets::AssetResponse*>(body); });
  WebKitURISchemeResponse* reply = webkit_uri_scheme_response_new(stream, size);
  webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response->status), "OK");
  webkit_uri_scheme_response_set_content_type(reply, response->contentType.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", response->contentType.c_str());
  for (const auto& [name, value] : response->headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes ownership
  // The stream already owns the response. The unique_ptr lets go only now because the lines above
  // still read through it, and must do so before returning, or the response would be deleted
  // twice.
  response.release();
  webkit_uri_scheme_request_finish_with_response(request, reply);
  // The request and the reply hold references of their own; these calls drop only the ones created
  // here.
  g_object_unref(reply);
  g_object_unref(stream);
}

}  // namespace

void registerAssetScheme(WebKitWebContext* context, const char* scheme, const assets::AssetStore& store) {
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  // The cast only fits the store into a gpointer; `answer` reads it as const again. With no
  // destroy notify, the store stays the caller's.
  webkit_web_context_register_uri_scheme(context, scheme, answer, const_cast<assets::AssetStore*>(&store), nullptr);
}

}  // namespace talvera::gtk
