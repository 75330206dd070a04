/*
 * Maps between calendar dates and backup file names, and sorts or prunes backups from a folder
 * listing by the date in each name.
 */
#include "core/backup/backup_names.hpp"

#include <algorithm>

namespace vorla {
namespace {

constexpr std::string_view kPrefix = "tasks-";
constexpr std::string_view kSuffix = ".json";

} // namespace

std::string backup_name(const CalendarDate& date) {
    return std::string{kPrefix} + format_calendar_date(date) + std::string{kSuffix};
}

std::optional<CalendarDate> backup_date(std::string_view name) {
    // Both ends are checked before stripping, so stripping never cuts a name that is shorter than
    // the prefix and suffix together.
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kSuffix.size());
    return parse_calendar_date(name);
}

std::vector<Backup> backups_among(const std::vector<std::string>& names) {
    std::vector<Backup> backups;
    for (const std::string& name : names) {
        if (const auto date = backup_date(name)) backups.push_back({name, *date});
    }
    // Sorted by the parsed date, not by the name.
    std::ranges::sort(backups, [](const Backup& a, const Backup& b) { return a.date > b.date; });
    return backups;
}

std::vector<std::string> backups_to_delete(const std::vector<std::string>& names,
                                           std::size_t keep) {
    std::vector<std::string> doomed;
    const std::vector<Backup> backups = backups_among(names);
    // Newest first, so with 20 backups and 14 kept, indexes 14 to 19 (the six oldest) are deleted.
    for (std::size_t i = keep; i < backups.size(); ++i) doomed.push_back(backups[i].name);
    return doomed;
}

} // namespace vorla
