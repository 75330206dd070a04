#pragma once

#include <glib.h>

#include <optional>

#include "core/app/calendar_date.hpp"
#include "core/backup/backup_keeper.hpp"
#include "gio/away/logind_sleep.hpp"

namespace vorla {

// When the daily backups are made: at start, at each local midnight (one
// timer to the next, so an idle Vorla wakes once a day for it), and at quit.
// The timer's clock stands still while the computer sleeps, so a wake-up
// checks the date and sets the timer again.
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
    void on_new_day();

    BackupKeeper& keeper_;
    LogindSleep sleep_;
    guint timer_ = 0;
    bool started_ = false;
#ifdef VORLA_TEST_CONTROL
    std::optional<CalendarDate> fake_today_;
#endif
};

} // namespace vorla
