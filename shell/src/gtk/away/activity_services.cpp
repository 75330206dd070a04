#include "gtk/away/activity_services.hpp"

#include "gtk/windows/main_page.hpp"

namespace vorla {

ActivityServices::ActivityServices(GtkWindows& windows)
    : windows_{windows}, watch_{ActivityDeps{clock_, idle_, [this](int active_minutes) {
                                                 tell_main_page(windows_, activity_event_script(
                                                                              active_minutes));
                                             }}} {}

void ActivityServices::watch(std::optional<std::chrono::minutes> period) {
    // The compositor's notice says "idle for a break" and "back" by itself.
    wayland_idle_.track_timeout(period ? std::optional{ActivityWatch::kBreak} : std::nullopt);
    watch_.watch(period);
}

} // namespace vorla
