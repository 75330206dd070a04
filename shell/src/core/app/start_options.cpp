/*
 * Start-up helpers: the --version line and whether the main window appears.
 */
#include "core/app/start_options.hpp"

namespace vorla {

std::string version_line(const AppIdentity& identity) {
    return std::string{identity.product_name} + " " + std::string{identity.version};
}

bool main_window_shown_at_start(bool background, bool tray_host_present) {
    return !background || !tray_host_present;
}

} // namespace vorla
