#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/sync/sync_settings.hpp"
#include "platform/text_file.hpp"

namespace vorla {

struct SyncStateDeps {
    TextFile& file;
    // The default name of this device.
    std::string host_name;
    // A new random device id (see is_device_id).
    std::function<std::string()> new_device_id;
};

// The sync settings as kept in their file: read once, written on every
// change, and each change told to whoever listens (the folder watch, the page).
class SyncState {
public:
    explicit SyncState(SyncStateDeps deps);

    [[nodiscard]] const SyncSettings& settings() const { return settings_; }
    // Turns sync on with `folder`, making this device's id the first time, or
    // off with none. Why the change could not be kept, if so; it is then not made.
    std::optional<std::string> set_folder(std::optional<std::string> folder);
    // `name` must be one (see device_name_from).
    std::optional<std::string> set_device_name(std::string name);
    void on_change(std::function<void(const SyncSettings&)> listener);

private:
    std::optional<std::string> keep(SyncSettings changed);

    SyncStateDeps deps_;
    SyncSettings settings_;
    std::vector<std::function<void(const SyncSettings&)>> listeners_;
};

} // namespace vorla
