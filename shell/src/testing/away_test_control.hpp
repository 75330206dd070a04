#pragma once

#include "gio/dbus/exported_object.hpp"
#include "gtk/away/away_services.hpp"

namespace vorla {

// Test builds only: lets the real-app tests set a threshold of seconds over
// the session bus (dev.vorla.AwayTestControl.SetThreshold, milliseconds, 0
// for the page's own), which the page's minutes would make too slow to test.
ExportedObject export_away_test_control(AwayServices& away);

} // namespace vorla
