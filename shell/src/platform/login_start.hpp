#pragma once

namespace vorla {

// Whether Vorla starts with the desktop session. The autostart entry on disk
// is the only record, so `enabled` reads it afresh every time.
class LoginStart {
public:
    virtual ~LoginStart() = default;

    [[nodiscard]] virtual bool enabled() const = 0;
    // Writes or removes the entry; false when that failed.
    virtual bool set_enabled(bool enabled) = 0;
};

} // namespace vorla
