/*
 * Sets or clears the sync folder from the command line. "none" clears it; any other value must
 * resolve to an existing folder, or the call returns the usage status. If a Vorla already owns the
 * application id on the session bus, the change is handed to it. Otherwise the folder is prepared
 * and stored in the sync settings file for the next start. The result is 0 on success and 1 on any
 * other error.
 */
#include "gio/app/sync_folder_option.hpp"

#include <gio/gio.h>

#include <cstdio>
#include <optional>

#include "core/app/config.hpp"
#include "core/app/start_options.hpp"
#include "core/sync/sync_state.hpp"
#include "gio/files/gio_sync_folder.hpp"
#include "gio/files/gio_text_file.hpp"
#include "gio/instance/running_instance.hpp"

namespace vorla {

int set_sync_folder(const std::string& given) {
    std::optional<std::string> folder;
    if (given != "none") {
        // A running Vorla has another working folder: it gets the full path.
        g_autofree char* absolute = g_canonicalize_filename(given.c_str(), nullptr);
        // Tells a path that is missing apart from one that exists but is not a folder, so each
        // gets its own message.
        if (!g_file_test(absolute, G_FILE_TEST_IS_DIR)) {
            const bool exists = g_file_test(absolute, G_FILE_TEST_EXISTS);
            std::fprintf(stderr, "vorla: %s %s\n", given.c_str(),
                         exists ? "is not a folder" : "does not exist");
            return kUsageExitCode;
        }
        folder = absolute;
    }
    const std::string id{kIdentity.application_id};
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    std::optional<std::string> error;
    // When no session bus is reachable, the setting is written locally as if no Vorla were
    // running.
    if (bus != nullptr && name_has_owner(bus, id)) {
        error = ask_running_instance_to_sync(bus, id, folder);
    } else {
        // For the next start: taken only where that Vorla could write, and only once kept.
        if (folder) error = prepare_sync_folder(*folder);
        GioTextFile file{sync_settings_path()};
        SyncState state{this_device(file)};
        // The settings file is written only when preparing the folder raised no error. A nullopt
        // folder clears the setting.
        if (!error) error = state.set_folder(folder);
    }
    if (!error) return 0;
    std::fprintf(stderr, "vorla: %s\n", error->c_str());
    return 1;
}

} // namespace vorla
