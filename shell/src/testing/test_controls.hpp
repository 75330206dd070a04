#pragma once

#include <gio/gio.h>

#include <optional>

#include "core/app/calendar_date.hpp"
#include "core/backup/backup_keeper.hpp"
#include "core/journal/journal_commands.hpp"
#include "gio/dbus/exported_object.hpp"
#include "gio/files/backup_schedule.hpp"
#include "gtk/away/away_services.hpp"
#include "gtk/windows/gtk_windows.hpp"
#include "testing/canned_dialogs.hpp"

namespace vorla {

// Test builds: the control channel the real-app tests drive over the session
// bus, and the stand-ins it steers in place of the real file dialogs and date.
class TestControls {
public:
    TestControls(GtkWindows& windows, FileDialogs& dialogs);

    FileDialogs& dialogs() { return dialogs_; }
    // The local date, or the one VORLA_TEST_TODAY or a later ChangeDay set.
    BackupSchedule::Today today();

    // As soon as the app is on the bus: the windows' and pages' controls.
    void publish_windows(GDBusConnection* bus);
    // Once the windows exist: the journals', away detection's and transfer's.
    void publish_parts(GDBusConnection* bus, const JournalCommands& journals, AwayServices& away,
                       BackupKeeper& keeper);

private:
    GtkWindows& windows_;
    CannedDialogs dialogs_;
    std::optional<CalendarDate> day_;
    ExportedObject windows_control_;
    ExportedObject journal_control_;
    ExportedObject away_control_;
    ExportedObject transfer_control_;
};

} // namespace vorla
