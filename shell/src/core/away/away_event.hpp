#pragma once

#include <string>

#include "core/away/away_detector.hpp"

namespace vorla {

// The one message the shell sends the main page unasked: a script that
// dispatches the DOM event "vorla-away" on its window, with
// `detail` = {from, to} in epoch milliseconds. The page listens for it only
// while it has asked for a watch.
std::string away_event_script(const AwayPeriod& period);

} // namespace vorla
