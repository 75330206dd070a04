/*
 * Decides which paths inside the Vorla folder sync may touch: the refusal for a page's write or
 * remove, whether a listed file is worth reading, which names are sync tools' leftovers, and the
 * hidden name a file is written under before it takes its own.
 */
#include "core/sync/sync_paths.hpp"

#include <algorithm>

#include "core/app/safe_text.hpp"

namespace vorla {
namespace {

// The longest file name Linux (and the sync tools' other systems) take.
constexpr std::size_t kLongestName = 255;

bool has_control(std::string_view text) {
    return std::ranges::any_of(
        text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; });
}

} // namespace

std::optional<std::string> own_path_refusal(std::string_view path, std::string_view device_id) {
    const std::size_t slash = path.find('/');
    // The part before the first slash must equal the id exactly: with id "abc", "abc/tasks" passes
    // this step, while "abcd/tasks" and "tasks" do not; an empty id refuses every path.
    if (device_id.empty() || slash == std::string_view::npos ||
        path.substr(0, slash) != device_id) {
        return "Vorla writes only in this device's own folder";
    }
    const std::string_view name = path.substr(slash + 1);
    // A second slash would mean a subfolder. A name that replace_unsafe_text would change, or that
    // is longer than 255 bytes, is refused too.
    if (name.empty() || name.find('/') != std::string_view::npos || name.starts_with('.') ||
        name.size() > kLongestName || has_control(name) || replace_unsafe_text(name) != name ||
        is_sync_leftover(name)) {
        return "Not a name for a file of the sync folder";
    }
    return std::nullopt;
}

bool is_sync_leftover(std::string_view name) {
    return name.starts_with('.') || name.starts_with('~') || name.ends_with(".tmp") ||
           name.ends_with(".part") || name.find(".sync-conflict-") != std::string_view::npos ||
           name.find(" (conflicted copy") != std::string_view::npos;
}

bool wanted_for_reading(const std::string& path, std::uint64_t size,
                        const std::set<std::string, std::less<>>& have) {
    const std::size_t slash = path.find('/');
    // A path with no slash is not `<dir>/<name>` and is never read.
    if (slash == std::string::npos) return false;
    const std::string_view view{path};
    // The folder part and the name part are each checked for leftovers, so a whole hidden or
    // temporary folder is skipped.
    return size <= kLargestSyncFile && !have.contains(path) &&
           !is_sync_leftover(view.substr(0, slash)) && !is_sync_leftover(view.substr(slash + 1));
}

std::string temporary_sync_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    // Only the last segment gets the dot and suffix: "dev/tasks.json" gives "dev/.tasks.json.tmp",
    // and "a" gives ".a.tmp".
    return std::string{path.substr(0, start)} + "." + std::string{path.substr(start)} + ".tmp";
}

} // namespace vorla
