#include "gtk/away/away_services.hpp"

#include "core/away/away_event.hpp"
#include "gtk/windows/main_page.hpp"

namespace vorla {

AwayServices::AwayServices(GtkWindows& windows)
    : windows_{windows},
      detector_{AwayDeps{clock_, idle_, {&sleep_, &lock_}, [this](const AwayPeriod& period) {
                             tell_page(period);
                         }}} {}

void AwayServices::watch(std::optional<std::chrono::milliseconds> threshold) {
    requested_ = threshold;
    apply();
}

void AwayServices::set_threshold_override(std::optional<std::chrono::milliseconds> threshold) {
    override_ = threshold;
    apply();
}

void AwayServices::find_idle_time(std::function<void(bool)> found) {
    probe_.query([found = std::move(found)](std::optional<std::chrono::milliseconds> idle) {
        found(idle.has_value());
    });
}

void AwayServices::apply() {
    const std::optional<std::chrono::milliseconds> threshold =
        requested_ && override_ ? override_ : requested_;
    // The compositor's notices are asked for before the first read.
    wayland_idle_.track(threshold);
    detector_.watch(threshold);
}

void AwayServices::tell_page(const AwayPeriod& period) {
    // The page brings its window forward once it has taken the question.
    tell_main_page(windows_, away_event_script(period));
}

} // namespace vorla
