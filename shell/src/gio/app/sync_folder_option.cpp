#include "gio/app/sync_folder_option.hpp"

#include <gio/gio.h>

#include <cstdio>
#include <optional>

#include "core/app/config.hpp"
#include "core/app/start_options.hpp"
#include "core/sync/sync_state.hpp"
#include "gio/files/gio_text_file.hpp"
#include "gio/instance/running_instance.hpp"

namespace vorla {

int set_sync_folder(const std::string& given) {
    std::optional<std::string> folder;
    if (given != "none") {
        // A running Vorla has another working folder: it gets the full path.
        g_autofree char* absolute = g_canonicalize_filename(given.c_str(), nullptr);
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
    if (bus != nullptr && name_has_owner(bus, id)) {
        if (activate_application_action(bus, id, kSyncFolderAction, folder.value_or(""))) return 0;
        std::fprintf(stderr, "vorla: the running Vorla did not answer\n");
        return 1;
    }
    GioTextFile file{sync_settings_path()};
    SyncState state{this_device(file)};
    if (auto error = state.set_folder(folder)) {
        std::fprintf(stderr, "vorla: %s\n", error->c_str());
        return 1;
    }
    return 0;
}

} // namespace vorla
