#pragma once

#include <gio/gio.h>

#include <functional>

#include "core/app/calendar_date.hpp"
#include "core/backup/backup_keeper.hpp"
#include "gio/dbus/exported_object.hpp"
#include "testing/canned_dialogs.hpp"

namespace vorla {

// Test builds only, over the session bus (dev.vorla.TestControl.Transfer):
// AnswerNextDialog(path, cancel) answers the next file dialog without showing
// it, DialogShown() tells what it would have shown, and ChangeDay(date) moves
// the backups' date on as midnight would, answering once that backup is done.
using ChangeDay = std::function<void(const CalendarDate& day, BackupKeeper::Done done)>;
ExportedObject export_transfer_test_control(GDBusConnection* connection, CannedDialogs& dialogs,
                                            ChangeDay change_day);

} // namespace vorla
