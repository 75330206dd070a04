#pragma once

#include <optional>
#include <string>

#include "core/sync/change_coalescer.hpp"
#include "core/sync/sync_commands.hpp"
#include "core/sync/sync_state.hpp"
#include "gio/app/glib_clock.hpp"
#include "gio/files/gio_sync_folder.hpp"
#include "gio/files/gio_sync_watch.hpp"
#include "gio/files/gio_text_file.hpp"
#include "gtk/windows/gtk_windows.hpp"
#include "platform/file_dialogs.hpp"

namespace vorla {

// Sync in the running app: the settings in their file, the page's commands,
// and the folder watched, its changes told to the main page in bursts (see
// sync_event.hpp), as are changes of the settings made outside the page.
class SyncServices {
public:
    SyncServices(GtkWindows& windows, FileDialogs& dialogs);
    SyncServices(const SyncServices&) = delete;
    SyncServices& operator=(const SyncServices&) = delete;

    SyncCommands& commands() { return commands_; }
    // Starts watching the folder kept from the last run.
    void start();
    // `vorla --sync-folder`: a folder, or none to stop syncing; why it was
    // not taken (a folder Vorla cannot write in, settings it could not keep).
    std::optional<std::string> set_folder(std::optional<std::string> folder);

private:
    void tell_page(std::string_view reason);
    void watch(const std::optional<std::string>& folder);

    GtkWindows& windows_;
    GioTextFile file_{sync_settings_path()};
    SyncState state_{this_device(file_)};
    GioSyncFolder folder_;
    SyncCommands commands_;
    GlibClock clock_;
    ChangeCoalescer coalescer_{clock_, [this] { tell_page("changed"); }};
    GioSyncWatch watch_{[this] { coalescer_.poke(); }};
    std::optional<std::string> watched_;
};

} // namespace vorla
