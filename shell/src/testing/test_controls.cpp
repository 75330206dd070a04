#include "testing/test_controls.hpp"

#include <cstdlib>

#include "testing/away_test_control.hpp"
#include "testing/journal_test_control.hpp"
#include "testing/test_control.hpp"
#include "testing/transfer_test_control.hpp"

namespace vorla {

TestControls::TestControls(GtkWindows& windows, FileDialogs& dialogs)
    : windows_{windows}, dialogs_{dialogs, windows} {
    // A value that does not parse leaves day_ empty, so the local date is used.
    if (const char* fake = std::getenv("VORLA_TEST_TODAY"); fake != nullptr) {
        day_ = parse_calendar_date(fake);
    }
}

BackupSchedule::Today TestControls::today() {
    // The closure keeps this and reads day_ at each call, so it sees a later ChangeDay.
    return [this] { return day_ ? *day_ : local_today(); };
}

void TestControls::publish_windows(GDBusConnection* bus) {
    windows_control_ = export_test_control(bus, windows_);
}

void TestControls::publish_parts(GDBusConnection* bus, const JournalCommands& journals,
                                 AwayServices& away, BackupKeeper& keeper) {
    journal_control_ = export_journal_test_control(bus, journals);
    away_control_ = export_away_test_control(away);
    transfer_control_ = export_transfer_test_control(
        bus, dialogs_, [this, &keeper](const CalendarDate& day, BackupKeeper::Done done) {
            // day_ changes before the backup starts, so today() already answers the new date.
            day_ = day;
            keeper.keep_today(day, std::move(done));
        });
}

} // namespace vorla
