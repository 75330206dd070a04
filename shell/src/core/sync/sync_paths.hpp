#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vorla {

// Vorla reads and writes only this folder inside the one the user chose.
inline constexpr std::string_view kSyncFolderName = "Vorla";
// No file Vorla writes comes near this; a larger one is someone else's.
inline constexpr std::uint64_t kLargestSyncFile = std::uint64_t{64} * 1024 * 1024;

// Why the page may not write or remove `path` (relative to the Vorla folder),
// or nothing when it may: only `<own device id>/<name>`, with a plain name
// that other devices will read (no folders, no leading dot, no sync tool's
// temporary or conflict names).
std::optional<std::string> own_path_refusal(std::string_view path, std::string_view device_id);

// Temporary and conflict files of sync tools, and hidden or backup names:
// never read as a device's file.
bool is_sync_leftover(std::string_view name);

// Whether a listed file (`<dir>/<name>`, `size` bytes) is read for the page:
// not one it already has, no leftover, not too large.
bool wanted_for_reading(const std::string& path, std::uint64_t size,
                        const std::set<std::string, std::less<>>& have);

// "<dir>/.<name>.tmp": the hidden name a file is written under before it
// takes its own.
std::string temporary_sync_name(std::string_view path);

} // namespace vorla
