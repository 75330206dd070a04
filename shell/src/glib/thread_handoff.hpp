#pragma once

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace vorla {

// GLib passes work between threads under its own futex-based locks, which
// ThreadSanitizer cannot see in a GLib not built with it. Marking where data
// crosses lets it check Vorla's side of the hand-off; in other builds these
// are nothing.
inline void hand_over(const void* data) {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(data));
#else
    static_cast<void>(data);
#endif
}

inline void take_over(const void* data) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(data));
#else
    static_cast<void>(data);
#endif
}

} // namespace vorla
