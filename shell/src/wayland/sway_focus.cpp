#include "wayland/sway_focus.hpp"

#include <unistd.h>

#include <string>

#include "wayland/sway_ipc.hpp"

namespace vorla {

void sway_focus_own_window(std::string_view title) {
    // The title is matched as a regular expression: only plain titles are asked for.
    if (title.empty() || title.find_first_of("\"\\^$.*+?()[]{}|") != std::string_view::npos) return;
    const std::string command =
        "[pid=" + std::to_string(getpid()) + " title=\"^" + std::string{title} + "$\"] focus";
    (void)ask_sway(kSwayRunCommand, command);
}

} // namespace vorla
