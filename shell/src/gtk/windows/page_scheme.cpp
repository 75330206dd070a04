/*
 * Answers page-scheme requests from the compiled-in GResource bundle. The request URI is reduced
 * to a resource path, looked up under the resource root, and streamed back with a content type
 * chosen from that path. A URI that gives no path and a path with no resource both finish with a
 * not-found error.
 */
#include "gtk/windows/page_scheme.hpp"

#include <gio/gio.h>

#include <string>

#include "core/app/config.hpp"
#include "core/app/page_url.hpp"

namespace vorla {
namespace {

constexpr const char* kResourceRoot = "/dev/vorla/app/page";

void answer_not_found(WebKitURISchemeRequest* request) {
    g_autoptr(GError) error =
        g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "No such page resource");
    webkit_uri_scheme_request_finish_error(request, error);
}

void serve_page_resource(WebKitURISchemeRequest* request, gpointer /*user_data*/) {
    // page_resource_path yields nothing for a URI it does not accept.
    const auto path = page_resource_path(webkit_uri_scheme_request_get_uri(request));
    if (!path) {
        answer_not_found(request);
        return;
    }
    const std::string resource = std::string{kResourceRoot} + *path;
    g_autoptr(GBytes) bytes =
        g_resources_lookup_data(resource.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (bytes == nullptr) {
        answer_not_found(request);
        return;
    }
    g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
    g_autoptr(WebKitURISchemeResponse) response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    const std::string type{content_type_for(*path)};
    webkit_uri_scheme_response_set_content_type(response, type.c_str());
    webkit_uri_scheme_request_finish_with_response(request, response);
}

} // namespace

void register_page_scheme(WebKitWebContext* context) {
    const std::string scheme{kPageScheme};
    // No user data and no destroy notify: the handler keeps no state of its own.
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve_page_resource, nullptr,
                                           nullptr);
}

} // namespace vorla
