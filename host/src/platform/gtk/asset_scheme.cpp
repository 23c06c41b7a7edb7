/*
 * Answers a WebKit context's requests for one custom scheme from an AssetStore. Registration hands
 * the store to WebKit as the handler's user data; each request then asks the store for a response
 * and finishes either with an error or with a stream over the response's bytes, sent with its
 * status and headers.
 */
#include "platform/gtk/asset_scheme.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/gtk/glib_handles.hpp"

namespace talvera::gtk {
namespace {

void deleteResponse(gpointer response) { delete static_cast<assets::AssetResponse*>(response); }

void answer(WebKitURISchemeRequest* request, gpointer data) {
  const auto& store = *static_cast<const assets::AssetStore*>(data);
  std::unique_ptr<assets::AssetResponse> response;
  try {
    response = std::make_unique<assets::AssetResponse>(store.respond(webkit_uri_scheme_request_get_uri(request)));
  } catch (const std::exception& error) {
    // The caller is WebKit's C code, which no exception may cross, so a throwing store becomes a
    // failed load carrying the exception's text.
    const GErrorPtr failure(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, error.what()));
    webkit_uri_scheme_request_finish_error(request, failure.get());
    return;
  }
  // Status and content type are copied out now because the pointer is empty once release() has run
  // below.
  const auto status = static_cast<guint>(response->status);
  const std::string contentType = response->contentType;
  SoupHeadersPtr headers(soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE));
  soup_message_headers_append(headers.get(), "Content-Type", contentType.c_str());
  for (const auto& [name, value] : response->headers) {
    soup_message_headers_append(headers.get(), name.c_str(), value.c_str());
  }
  // The body is read in place: the bytes take the response over and delete it when the stream,
  // which holds them, is done with them.
  const char* bodyData = response->body.data();
  // Pointer and size are read in statements of their own: as arguments of the call below they
  // could be evaluated after release().
  const std::size_t bodySize = response->body.size();
  const GBytesPtr body(g_bytes_new_with_free_func(bodyData, bodySize, deleteResponse, response.release()));
  const GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(body.get()));
  const GObjectPtr<WebKitURISchemeResponse> reply(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(bodySize)));
  // The reason phrase goes with the status (404 "Not Found", 416 "Range Not Satisfiable").
  webkit_uri_scheme_response_set_status(reply.get(), status, soup_status_get_phrase(status));
  webkit_uri_scheme_response_set_content_type(reply.get(), contentType.c_str());
  webkit_uri_scheme_response_set_http_headers(reply.get(), headers.release());  // takes the headers over
  webkit_uri_scheme_request_finish_with_response(request, reply.get());
}

}  // namespace

void registerAssetScheme(WebKitWebContext* context, const char* scheme, const assets::AssetStore& store) {
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  // The cast only fits the store into untyped user data: the handler reads it back as const.
  // Without a destroy callback, ownership stays with the caller.
  webkit_web_context_register_uri_scheme(context, scheme, answer, const_cast<assets::AssetStore*>(&store), nullptr);
}

}  // namespace talvera::gtk
