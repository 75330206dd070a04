#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/app/export_request.hpp"

namespace vorla {

enum class QuitOutcome { Quit, NotRunning, Refused, StillRunning };

// Whether `name` has an owner on `bus`.
bool name_has_owner(GDBusConnection* bus, const std::string& name);

// Runs the application action `action` (no parameter) of the Vorla that owns
// `application_id`, without starting one; whether it answered.
bool activate_application_action(GDBusConnection* bus, const std::string& application_id,
                                 const std::string& action);

// Whether a Vorla owns `application_id` on the session bus.
bool instance_running(const std::string& application_id);

// Asks the Vorla that owns `application_id` on the session bus to run its
// application action `action` (the same quit as the tray menu's), then waits
// until its process has ended, so its data is written once this answers Quit.
// Never starts a Vorla to do so.
QuitOutcome quit_running_instance(const std::string& application_id, const std::string& action);

// Asks the Vorla that owns `application_id` to write the export (its page
// makes the text) and waits for it; the reason, for the user, when it failed.
std::optional<std::string> ask_running_instance_to_export(GDBusConnection* bus,
                                                          const std::string& application_id,
                                                          const ExportRequest& request);

// Asks the Vorla that owns `application_id` to take `folder` as its sync
// folder (none: stop syncing); the reason, for the user, when it did not.
std::optional<std::string> ask_running_instance_to_sync(GDBusConnection* bus,
                                                        const std::string& application_id,
                                                        const std::optional<std::string>& folder);

} // namespace vorla
