#pragma once

#include <string>
#include <string_view>

namespace vorla {

// The script that tells the main page of sync: the DOM event "vorla-sync" with
// `detail.reason` "changed" (something in the Vorla folder changed, or the
// folder came back) or "settings" (the settings changed outside the page).
std::string sync_event_script(std::string_view reason);

} // namespace vorla
