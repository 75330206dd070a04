#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "core/app/calendar_date.hpp"
#include "platform/files.hpp"
#include "platform/folder.hpp"

namespace vorla {

// Daily copies of the durable task list: "tasks-YYYY-MM-DD.json" in their own
// folder, each the list's file as it was, written atomically like the list
// itself; only the newest few are kept. One step runs at a time, so two writes
// of one backup never overlap.
class BackupKeeper {
public:
    using Done = std::function<void()>;
    using Report = std::function<void(const std::string& problem)>;

    BackupKeeper(Files& files, Folder& folder, std::string tasks_path, std::string directory,
                 Report report = {})
        : files_{files},
          folder_{folder},
          tasks_path_{std::move(tasks_path)},
          directory_{std::move(directory)},
          report_{std::move(report)} {}

    // Copies the list as today's backup unless today has one (at start, and
    // when the date changes).
    void keep_today(const CalendarDate& today, Done done = {});
    // Copies the list as today's backup when it differs from the newest one
    // (at quit, so the last changes of a day are kept too).
    void keep_changes(const CalendarDate& today, Done done = {});

    [[nodiscard]] const std::string& directory() const { return directory_; }

private:
    using Step = std::function<void(Done next)>;

    void enqueue(Step step);
    void run_next();
    // Reads the list, then hands its text to `use`; nothing to copy ends the step.
    void with_list(std::function<void(std::string)> use, const Done& next);
    void copy(const CalendarDate& today, std::string text, const Done& next);
    void rotate();

    Files& files_;
    Folder& folder_;
    std::string tasks_path_;
    std::string directory_;
    Report report_;
    std::deque<Step> steps_;
    bool running_ = false;
};

} // namespace vorla
