#pragma once

#include <chrono>
#include <optional>

namespace vorla {

// How often a refused RegisterStatusNotifierItem is tried again with the same
// watcher. Some watchers take their bus name a moment before they serve their
// object, so the first call can fail with UnknownObject.
inline constexpr int kRegistrationRetries = 6;

// The wait before retry `retry` (1 for the first), doubling from 100 ms to
// 3.2 s; nothing once the retries are spent. A new watcher starts afresh.
std::optional<std::chrono::milliseconds> registration_retry_delay(int retry);

} // namespace vorla
