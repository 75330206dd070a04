/*
 * Wires sync settings, the folder watch and the page together. A change to the settings restarts
 * the watch when the folder differs and tells the page; folder events go through the coalescer,
 * which tells the page "changed" once per burst.
 */
#include "gtk/sync/sync_services.hpp"

#include "core/sync/sync_event.hpp"
#include "glib/log.hpp"
#include "gtk/windows/main_page.hpp"

namespace vorla {

SyncServices::SyncServices(GtkWindows& windows, FileDialogs& dialogs)
    : windows_{windows}, commands_{state_, folder_, dialogs} {
    state_.on_change([this](const SyncSettings& settings) {
        if (settings.folder != watched_) {
            // A burst pending for the old folder is dropped, so it is not reported as a change of
            // the new one.
            coalescer_.cancel();
            watch(settings.folder);
        }
        tell_page("settings");
    });
}

void SyncServices::start() { watch(state_.settings().folder); }

void SyncServices::watch(const std::optional<std::string>& folder) {
    watched_ = folder;
    watch_.watch(folder);
}

std::optional<std::string> SyncServices::set_folder(std::optional<std::string> folder) {
    // A folder must pass prepare_sync_folder before being stored; none skips that step and clears
    // it.
    auto error = folder ? prepare_sync_folder(*folder) : std::nullopt;
    if (!error) error = state_.set_folder(std::move(folder));
    if (error) report_problem(*error);
    return error;
}

void SyncServices::tell_page(std::string_view reason) {
    tell_main_page(windows_, sync_event_script(reason));
}

} // namespace vorla
