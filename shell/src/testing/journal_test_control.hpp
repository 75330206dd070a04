#pragma once

#include <gio/gio.h>

#include "core/journal/journal_commands.hpp"
#include "gio/dbus/exported_object.hpp"

namespace vorla {

// Test builds only: tells the real-app tests, over the session bus, the newest
// revision of each copy that reached the disk (dev.vorla.TestControl.Journal
// OnDisk), the moment the page's write is answered as saved.
ExportedObject export_journal_test_control(GDBusConnection* connection,
                                           const JournalCommands& journals);

} // namespace vorla
