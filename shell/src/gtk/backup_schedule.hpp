#pragma once

#include <glib.h>

#include <optional>

#include "app/calendar_date.hpp"
#include "backup/backup_keeper.hpp"

namespace vorla {

// When the daily backups are made: at start, at each local midnight (one
// timer to the next, so an idle Vorla wakes once a day for it), and at quit.
class BackupSchedule {
public:
    explicit BackupSchedule(BackupKeeper& keeper);
    BackupSchedule(const BackupSchedule&) = delete;
    BackupSchedule& operator=(const BackupSchedule&) = delete;
    ~BackupSchedule();

    void start();
    // After the loop has ended: today's copy if the list changed, waited for.
    void finish_at_quit();

    // The local date; test builds may fake it.
    [[nodiscard]] CalendarDate today() const;
#ifdef VORLA_TEST_CONTROL
    // Test builds: the date moves on to `day`, as at midnight.
    void change_day(const CalendarDate& day, BackupKeeper::Done done);
#endif

private:
    void arm();
    void on_midnight();

    BackupKeeper& keeper_;
    guint timer_ = 0;
    bool started_ = false;
#ifdef VORLA_TEST_CONTROL
    std::optional<CalendarDate> fake_today_;
#endif
};

} // namespace vorla
