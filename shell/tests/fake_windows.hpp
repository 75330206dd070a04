#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows.hpp"

namespace vorla::testing {

// Records every window call in order; windows not in `existing` are missing,
// and labels in `failing` refuse the operation.
class FakeWindows final : public Windows {
public:
    std::set<std::string, std::less<>> existing{"main", "popup"};
    std::set<std::string, std::less<>> failing;
    std::set<std::string, std::less<>> visible;
    std::vector<std::string> calls;

    bool show(std::string_view label) override { return act("show", label, true); }
    bool hide(std::string_view label) override { return act("hide", label, false); }
    bool focus(std::string_view label) override { return act("focus", label, true); }
    [[nodiscard]] bool is_visible(std::string_view label) const override {
        return visible.contains(label);
    }

private:
    bool act(std::string_view what, std::string_view label, bool shows) {
        calls.push_back(std::string{what} + " " + std::string{label});
        if (!existing.contains(label) || failing.contains(label)) return false;
        if (shows) {
            visible.emplace(label);
        } else {
            visible.erase(std::string{label});
        }
        return true;
    }
};

} // namespace vorla::testing
