/*
 * Builds the one-line script that raises the page's sync event with the given reason.
 */
#include "core/sync/sync_event.hpp"

namespace vorla {

std::string sync_event_script(std::string_view reason) {
    return R"(window.dispatchEvent(new CustomEvent("vorla-sync", {detail: {reason: ")" +
           std::string{reason} + "\"}}));";
}

} // namespace vorla
