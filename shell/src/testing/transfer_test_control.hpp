#pragma once

#include <gio/gio.h>

#include "gio/files/backup_schedule.hpp"
#include "gtk/export/native_dialogs.hpp"

namespace vorla {

// Test builds only, over the session bus (dev.vorla.TestControl.Transfer):
// AnswerNextDialog(path, cancel) answers the next file dialog without showing
// it, DialogShown() tells what it would have shown, and ChangeDay(date) moves
// the backups' date on as midnight would, answering once that backup is done.
void register_transfer_test_control(GDBusConnection* connection, NativeDialogs& dialogs,
                                    BackupSchedule& schedule);

} // namespace vorla
