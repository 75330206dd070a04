/*
 * Loads and atomically saves a settings file through GLib, and supplies the settings path and this
 * computer's name and random ids to the sync settings.
 */
#include "gio/files/gio_text_file.hpp"

#include <glib.h>

#include "gio/files/gio_files.hpp"

namespace vorla {

std::optional<std::string> GioTextFile::load() {
    g_autofree char* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path_.c_str(), &contents, &length, nullptr)) return std::nullopt;
    return std::string{contents, length};
}

std::optional<std::string> GioTextFile::save(const std::string& text) {
    g_autofree char* directory = g_path_get_dirname(path_.c_str());
    // The parent is made private first, and replace_file then writes through a ".tmp" file beside
    // the target, in the same directory.
    if (auto error = make_private_directory(directory)) return error;
    return replace_file(path_, text, path_ + ".tmp");
}

std::string sync_settings_path() {
    g_autofree char* path = g_build_filename(g_get_user_config_dir(), "vorla", "sync.ini", nullptr);
    return path;
}

SyncStateDeps this_device(TextFile& file) {
    // Each call of the lambda gives a new random UUID with its dashes taken out.
    return SyncStateDeps{file, g_get_host_name(), [] {
                             g_autofree char* uuid = g_uuid_string_random();
                             std::string id;
                             for (const char* c = uuid; *c != '\0'; ++c) {
                                 if (*c != '-') id += *c;
                             }
                             return id;
                         }};
}

} // namespace vorla
