/*
 * Holds the sync settings in memory, read once from the file when constructed. Each change is made
 * on a copy, saved, and only then made current and told to every listener in the order they were
 * added. A change equal to the current settings does nothing.
 */
#include "core/sync/sync_state.hpp"

namespace vorla {

SyncState::SyncState(SyncStateDeps deps)
    : deps_{std::move(deps)},
      settings_{read_sync_settings(deps_.file.load().value_or(""), deps_.host_name)} {}

std::optional<std::string> SyncState::set_folder(std::optional<std::string> folder) {
    SyncSettings changed = settings_;
    changed.folder = std::move(folder);
    // The id is made only the first time a folder is set; turning sync off keeps it, so the device
    // keeps its folder name when sync is turned on again.
    if (changed.folder && !changed.device_id) changed.device_id = deps_.new_device_id();
    return keep(std::move(changed));
}

std::optional<std::string> SyncState::set_device_name(std::string name) {
    SyncSettings changed = settings_;
    changed.device_name = std::move(name);
    return keep(std::move(changed));
}

void SyncState::on_change(std::function<void(const SyncSettings&)> listener) {
    listeners_.push_back(std::move(listener));
}

std::optional<std::string> SyncState::keep(SyncSettings changed) {
    // With no difference, nothing is written and no listener is called.
    if (changed == settings_) return std::nullopt;
    if (auto error = deps_.file.save(write_sync_settings(changed))) {
        return "Could not keep the sync settings: " + *error;
    }
    // The settings change only after a successful save, so memory never holds what the file does
    // not.
    settings_ = std::move(changed);
    for (const auto& listener : listeners_) listener(settings_);
    return std::nullopt;
}

} // namespace vorla
