#include "gtk/windows/web_context.hpp"

#include "gio/files/gio_files.hpp"
#include "gtk/windows/page_scheme.hpp"

namespace vorla {

void use_system_allocator() { g_setenv("Malloc", "1", FALSE); }

std::string app_data_directory() {
    g_autofree gchar* path = g_build_filename(g_get_user_data_dir(), "vorla", nullptr);
    return path;
}

GObjectPtr<WebKitWebContext> create_shared_web_context() {
    const std::string data_dir = app_data_directory();
    g_autofree gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), "vorla", nullptr);
    // Made before the web engine writes into them, so what it keeps there is
    // the user's alone. A failure shows later, when the page's copy cannot be
    // written.
    (void)make_private_directory(data_dir);
    (void)make_private_directory(cache_dir);
    g_autoptr(WebKitWebsiteDataManager) manager = webkit_website_data_manager_new(
        "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir, nullptr);
    GObjectPtr<WebKitWebContext> context{webkit_web_context_new_with_website_data_manager(manager)};
    register_page_scheme(context.get());
    return context;
}

} // namespace vorla
