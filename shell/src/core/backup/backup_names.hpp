#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/calendar_date.hpp"

namespace vorla {

// How many daily copies are kept.
inline constexpr std::size_t kBackupsKept = 14;

// "tasks-2026-12-13.json"
std::string backup_name(const CalendarDate& date);

// The day a backup's file name stands for; nothing for any other name, so a
// path or a stray file never counts as a backup.
std::optional<CalendarDate> backup_date(std::string_view name);

struct Backup {
    std::string name;
    CalendarDate date;
};

// The backups among a folder's file names, newest first.
std::vector<Backup> backups_among(const std::vector<std::string>& names);

// The backups to delete so that only the `keep` newest remain; other files
// are never touched.
std::vector<std::string> backups_to_delete(const std::vector<std::string>& names,
                                           std::size_t keep = kBackupsKept);

} // namespace vorla
