/*
 * Carries out the shell actions shared by page commands and the tray.
 */
#include "core/app/shell_operations.hpp"

#include "core/app/config.hpp"

namespace vorla {

void ShellOperations::open_main_window() {
    (void)windows_.hide(kPopupLabel);
    (void)windows_.show(kMainLabel);
    (void)windows_.focus(kMainLabel);
}

void ShellOperations::quit() {
    // A refused exit request falls back to terminate_, and nothing happens when it is empty.
    if (loop_.request_exit(0)) return;
    if (terminate_) terminate_(0);
}

} // namespace vorla
