#pragma once

#include <string_view>

namespace vorla {

// Window operations the shell's logic needs. Every call looks the window up by
// its label; a window that does not exist (or no longer exists) makes the call
// a no-op that answers false, as does an operation the platform refused.
class Windows {
public:
    virtual ~Windows() = default;

    virtual bool show(std::string_view label) = 0;
    virtual bool hide(std::string_view label) = 0;
    virtual bool focus(std::string_view label) = 0;
    [[nodiscard]] virtual bool is_visible(std::string_view label) const = 0;
};

} // namespace vorla
