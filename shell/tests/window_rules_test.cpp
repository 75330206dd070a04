#include "app/window_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_windows.hpp"

namespace vorla {
namespace {

using testing::FakeWindows;

struct RuleCase {
    const char* label;
    WindowEvent event;
    CloseVerdict verdict;
    std::vector<std::string> calls;
};

TEST(WindowRules, OnlyMainCloseAndPopupFocusLossAreHandled) {
    const RuleCase cases[] = {
        {"main", WindowEvent::CloseRequested, CloseVerdict::Refuse, {"hide main"}},
        {"popup", WindowEvent::FocusLost, CloseVerdict::Default, {"hide popup"}},
        {"popup", WindowEvent::CloseRequested, CloseVerdict::Default, {}},
        {"popup", WindowEvent::FocusGained, CloseVerdict::Default, {}},
        {"main", WindowEvent::FocusLost, CloseVerdict::Default, {}},
        {"Main", WindowEvent::CloseRequested, CloseVerdict::Default, {}},
        {"other", WindowEvent::FocusLost, CloseVerdict::Default, {}},
    };
    for (const auto& rule : cases) {
        FakeWindows windows;
        EXPECT_EQ(apply_window_rules(windows, rule.label, rule.event), rule.verdict) << rule.label;
        EXPECT_EQ(windows.calls, rule.calls) << rule.label;
    }
}

TEST(WindowRules, CloseIsRefusedEvenWhenHidingFails) {
    FakeWindows windows;
    windows.failing = {"main"};
    EXPECT_EQ(apply_window_rules(windows, "main", WindowEvent::CloseRequested),
              CloseVerdict::Refuse);
}

} // namespace
} // namespace vorla
