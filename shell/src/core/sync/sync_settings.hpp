#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorla {

// What sync needs to remember: the folder the user chose (absolute; none while
// sync is off), this device's id, made the first time sync is turned on and
// kept ever after, and the name other devices show for it.
struct SyncSettings {
    std::optional<std::string> folder;
    std::optional<std::string> device_id;
    std::string device_name;
    bool operator==(const SyncSettings&) const = default;
};

// The settings kept in `text` (the key file that `write_sync_settings` makes).
// Lines it does not know are passed over; a missing or unusable name is the
// host's, an unusable id or a relative folder counts as none.
SyncSettings read_sync_settings(std::string_view text, std::string_view host_name);
std::string write_sync_settings(const SyncSettings& settings);

// The reply the page gets: {folder, deviceId, deviceName}, absent ones null.
std::string sync_settings_json(const SyncSettings& settings);

// A device's name as given, trimmed: 1 to 64 characters, none of them control
// characters; nothing when it is not one.
std::optional<std::string> device_name_from(std::string_view given);

// Letters, digits, `_` and `-`, 16 to 32 of them: safe as a folder's name on
// every system a sync tool copies it to.
bool is_device_id(std::string_view id);

} // namespace vorla
