#include "core/tray/registration_retry.hpp"

namespace vorla {

std::optional<std::chrono::milliseconds> registration_retry_delay(int retry) {
    if (retry < 1 || retry > kRegistrationRetries) return std::nullopt;
    // Retry 1 waits 100 ms; retry 6 waits 100 × 2⁵ = 3200 ms.
    return std::chrono::milliseconds{100} * (1 << (retry - 1));
}

} // namespace vorla
