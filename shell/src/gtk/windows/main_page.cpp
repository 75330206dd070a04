/*
 * Runs a script in the main window's web view without waiting for a result, and does nothing when
 * no window is listed under the main label.
 */
#include "gtk/windows/main_page.hpp"

#include "core/app/config.hpp"

namespace vorla {

void tell_main_page(GtkWindows& windows, const std::string& script) {
    const AppWindow* main = windows.find(kMainLabel);
    if (main == nullptr) return;
    webkit_web_view_evaluate_javascript(main->view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

} // namespace vorla
