#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vorla {

// Compositor idle protocols, in order of preference.
enum class IdleProtocol { ExtIdleNotify, KdeIdle };

// The protocol to use among the globals a compositor offers, or nothing.
std::optional<IdleProtocol> choose_idle_protocol(const std::vector<std::string_view>& globals);

// How long a compositor's idle notice waits for, for a threshold: short
// enough that an absence is seen soon after it reaches the threshold, long
// enough that a pause while typing does not wake us every time.
std::chrono::milliseconds idle_notice_timeout(std::chrono::milliseconds threshold);

// The idle time, from a compositor's notices alone: it says only "no input
// for `timeout`" and "input again". Between those the idle time is exact;
// otherwise it is under `timeout` and reads as zero, so it is never longer
// than the truth. Times are milliseconds of a monotonic clock.
class IdleNotices {
public:
    explicit IdleNotices(std::chrono::milliseconds timeout) : timeout_{timeout} {}

    void idled(std::int64_t now) { last_input_ = now - timeout_.count(); }
    void resumed() { last_input_.reset(); }

    [[nodiscard]] bool idle() const { return last_input_.has_value(); }
    [[nodiscard]] std::chrono::milliseconds idle_time(std::int64_t now) const;
    [[nodiscard]] std::chrono::milliseconds timeout() const { return timeout_; }

private:
    std::chrono::milliseconds timeout_;
    std::optional<std::int64_t> last_input_;
};

} // namespace vorla
