/*
 * Turns start at login on by writing an autostart entry at path_ and off by removing it; whether
 * the file exists is the state.
 */
#include "gio/files/autostart_file.hpp"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>

#include "core/app/autostart.hpp"
#include "core/app/config.hpp"

namespace vorla {

AutostartFile AutostartFile::for_this_program() {
    // Reads the running binary's path from /proc; without it, the entry starts the executable by
    // its bare name.
    g_autofree char* link = g_file_read_link("/proc/self/exe", nullptr);
    return AutostartFile{
        autostart_path(g_get_user_config_dir(), kIdentity.application_id),
        link != nullptr ? running_binary_path(link) : std::string{kExecutableName}};
}

bool AutostartFile::enabled() const { return g_file_test(path_.c_str(), G_FILE_TEST_EXISTS); }

bool AutostartFile::set_enabled(bool enabled) {
    // Removing an entry that is already gone counts as success.
    if (!enabled) return g_remove(path_.c_str()) == 0 || errno == ENOENT;
    g_autofree char* folder = g_path_get_dirname(path_.c_str());
    // Missing folders are made with mode 0700, while the entry itself gets 0644.
    if (g_mkdir_with_parents(folder, 0700) != 0) return false;
    // Written beside and renamed over, so the session never reads half an entry.
    const std::string entry = autostart_entry(binary_path_);
    return g_file_set_contents_full(
        path_.c_str(), entry.c_str(), static_cast<gssize>(entry.size()),
        static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                           G_FILE_SET_CONTENTS_DURABLE),
        0644, nullptr);
}

} // namespace vorla
