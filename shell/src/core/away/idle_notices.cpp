/*
 * Picks the compositor's idle protocol, sizes the notice timeout from the threshold, and turns
 * idle notices into an idle time.
 */
#include "core/away/idle_notices.hpp"

#include <algorithm>

namespace vorla {

using std::chrono::milliseconds;

std::optional<IdleProtocol> choose_idle_protocol(const std::vector<std::string_view>& globals) {
    const auto offers = [&globals](std::string_view name) {
        return std::ranges::find(globals, name) != globals.end();
    };
    if (offers("ext_idle_notifier_v1")) return IdleProtocol::ExtIdleNotify;
    if (offers("org_kde_kwin_idle")) return IdleProtocol::KdeIdle;
    return std::nullopt;
}

milliseconds idle_notice_timeout(milliseconds threshold) {
    // A threshold of 60 s gives 6 s, clamped to 5 s; 300 ms gives 30 ms, raised to 100 ms.
    return std::clamp(threshold / 10, milliseconds{100}, milliseconds{5000});
}

milliseconds IdleNotices::idle_time(std::int64_t now) const {
    if (!last_input_) return milliseconds{0};
    // The idle time is at least the timeout, even if the clock reads earlier than it did at the
    // notice.
    return milliseconds{std::max<std::int64_t>(now - *last_input_, timeout_.count())};
}

} // namespace vorla
