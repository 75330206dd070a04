#pragma once

#include <glib.h>

#include <functional>

#include "core/app/calendar_date.hpp"
#include "core/backup/backup_keeper.hpp"
#include "gio/away/logind_sleep.hpp"
#include "glib/source_id.hpp"

namespace vorla {

// The computer's local date.
CalendarDate local_today();

// When the daily backups are made: at start, at each local midnight (one
// timer to the next, so an idle Vorla wakes once a day for it), and at quit.
// The timer's clock stands still while the computer sleeps, so a wake-up
// checks the date and sets the timer again.
class BackupSchedule {
public:
    using Today = std::function<CalendarDate()>;
    explicit BackupSchedule(BackupKeeper& keeper, Today today = local_today);
    BackupSchedule(const BackupSchedule&) = delete;
    BackupSchedule& operator=(const BackupSchedule&) = delete;
    ~BackupSchedule();

    void start();
    // After the loop has ended: today's copy if the list changed, waited for.
    void finish_at_quit();

    // The date the backups are named by.
    [[nodiscard]] CalendarDate today() const { return today_(); }

private:
    void arm();
    void on_new_day();

    BackupKeeper& keeper_;
    Today today_;
    LogindSleep sleep_;
    SourceId timer_;
    bool started_ = false;
};

} // namespace vorla
