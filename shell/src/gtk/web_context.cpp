/*
 * Builds the one WebKit context both windows share. Website data and cache go under a vorla folder
 * in the user's data and cache directories, and the page scheme is registered on the new context.
 */
#include "gtk/web_context.hpp"

#include "gtk/page_scheme.hpp"

namespace vorla {

GObjectPtr<WebKitWebContext> create_shared_web_context() {
    g_autofree gchar* data_dir = g_build_filename(g_get_user_data_dir(), "vorla", nullptr);
    g_autofree gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), "vorla", nullptr);
    g_autoptr(WebKitWebsiteDataManager) manager = webkit_website_data_manager_new(
        "base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
    GObjectPtr<WebKitWebContext> context{webkit_web_context_new_with_website_data_manager(manager)};
    register_page_scheme(context.get());
    return context;
}

} // namespace vorla
