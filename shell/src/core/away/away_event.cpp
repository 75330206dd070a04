/*
 * Builds the script that tells the page of one absence, with both times as plain integer
 * milliseconds.
 */
#include "core/away/away_event.hpp"

namespace vorla {

std::string away_event_script(const AwayPeriod& period) {
    return "window.dispatchEvent(new CustomEvent(\"vorla-away\", {detail: {from: " +
           std::to_string(period.from) + ", to: " + std::to_string(period.to) + "}}));";
}

} // namespace vorla
