/*
 * Reads and writes the sync settings as `key=value` lines under a "[sync]" header, and turns them
 * into the page's JSON reply. Values are escaped so that each one stays on one line. Whatever is
 * read is checked: the folder must be absolute, the id must pass is_device_id, and the name must
 * pass device_name_from, falling back to the host's name.
 */
#include "core/sync/sync_settings.hpp"

#include <algorithm>
#include <cstddef>

#include "core/app/safe_text.hpp"
#include "core/commands/json_text.hpp"

namespace vorla {
namespace {

constexpr std::string_view kSection = "[sync]";
constexpr std::string_view kFolderKey = "folder";
constexpr std::string_view kDeviceIdKey = "deviceId";
constexpr std::string_view kDeviceNameKey = "deviceName";
constexpr std::size_t kShortestId = 16;
constexpr std::size_t kLongestId = 32;
constexpr std::size_t kLongestName = 64;

// One value a line: a line break or backslash inside it is written escaped.
std::string escaped(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// A backslash takes the next character as it is, except that "\n" becomes a line break; a lone
// backslash at the very end is kept.
std::string unescaped(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            ++i;
            out += value[i] == 'n' ? '\n' : value[i];
        } else {
            out += value[i];
        }
    }
    return out;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

std::size_t characters(std::string_view text) {
    // Every byte but a UTF-8 continuation byte starts a character.
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

std::string json_or_null(const std::optional<std::string>& value) {
    return value ? json_string(*value) : "null";
}

} // namespace

// The "[sync]" header and any other line without '=' are passed over. Keys are trimmed, values are
// not. A later folder or id line replaces an earlier one only when it is usable, but the last
// deviceName line decides even when it is unusable.
SyncSettings read_sync_settings(std::string_view text, std::string_view host_name) {
    SyncSettings settings;
    std::optional<std::string> name;
    while (!text.empty()) {
        // find gives npos on the last line, and the min turns that into the text's end.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // The min keeps the last line, which has no break after it, from removing more than is
        // left.
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        std::string value = unescaped(line.substr(equals + 1));
        if (key == kFolderKey && value.starts_with('/')) {
            settings.folder = std::move(value);
        } else if (key == kDeviceIdKey && is_device_id(value)) {
            settings.device_id = std::move(value);
        } else if (key == kDeviceNameKey) {
            name = device_name_from(value);
        }
    }
    // An unusable name line, or none, falls back to the host's name, then to "This computer" when
    // that is unusable as well.
    settings.device_name = name ? *name : device_name_from(host_name).value_or("This computer");
    return settings;
}

std::string write_sync_settings(const SyncSettings& settings) {
    std::string text{kSection};
    text += '\n';
    if (settings.folder) text += std::string{kFolderKey} + "=" + escaped(*settings.folder) + "\n";
    // The id is written as it stands; reading it back keeps it only if is_device_id accepts it.
    if (settings.device_id) text += std::string{kDeviceIdKey} + "=" + *settings.device_id + "\n";
    text += std::string{kDeviceNameKey} + "=" + escaped(settings.device_name) + "\n";
    return text;
}

std::string sync_settings_json(const SyncSettings& settings) {
    return "{\"folder\":" + json_or_null(settings.folder) +
           ",\"deviceId\":" + json_or_null(settings.device_id) +
           ",\"deviceName\":" + json_string(settings.device_name) + "}";
}

std::optional<std::string> device_name_from(std::string_view given) {
    const std::string_view name = trimmed(given);
    const std::size_t length = characters(name);
    // Length counts characters, not bytes, so a 64-character name may take more than 64 bytes; any
    // text that replace_unsafe_text would change is refused.
    if (length == 0 || length > kLongestName || replace_unsafe_text(name) != name) {
        return std::nullopt;
    }
    const bool control = std::ranges::any_of(
        name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; });
    if (control) return std::nullopt;
    return std::string{name};
}

// Counts bytes, and only ASCII letters, digits, '_' and '-' pass, so bytes and characters are the
// same here.
bool is_device_id(std::string_view id) {
    return id.size() >= kShortestId && id.size() <= kLongestId &&
           std::ranges::all_of(id, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-';
           });
}

} // namespace vorla
