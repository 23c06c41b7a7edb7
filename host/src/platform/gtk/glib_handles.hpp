#pragma once
// Owning handles for the GLib, GObject and WebKit objects the window code holds, so every
// reference taken is given back on every path.
#include <glib-object.h>
#include <webkit2/webkit2.h>

#include <memory>

namespace talvera::gtk {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
struct UserScriptUnref {
  void operator()(WebKitUserScript* script) const { webkit_user_script_unref(script); }
};
struct GBytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
struct SoupHeadersFree {
  void operator()(SoupMessageHeaders* headers) const { soup_message_headers_unref(headers); }
};
struct StringListFree {
  void operator()(GSList* list) const { g_slist_free_full(list, g_free); }
};
struct PaperSizeFree {
  void operator()(GtkPaperSize* size) const { gtk_paper_size_free(size); }
};

// Adopts one reference of a GObject (as returned by a *_new function).
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;
using GCharPtr = std::unique_ptr<char, GFree>;
using UserScriptPtr = std::unique_ptr<WebKitUserScript, UserScriptUnref>;
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;
using SoupHeadersPtr = std::unique_ptr<SoupMessageHeaders, SoupHeadersFree>;
// A list of strings, each freed with the list (as gtk_file_chooser_get_filenames returns them).
using StringListPtr = std::unique_ptr<GSList, StringListFree>;
using PaperSizePtr = std::unique_ptr<GtkPaperSize, PaperSizeFree>;

// A script-message reply kept past its signal: takes a reference, copies share it, and the
// last copy gives it back (WebKit then answers the page itself if no reply was sent).
inline std::shared_ptr<WebKitScriptMessageReply> keepReply(WebKitScriptMessageReply* reply) {
  return {webkit_script_message_reply_ref(reply), webkit_script_message_reply_unref};
}

}  // namespace talvera::gtk
