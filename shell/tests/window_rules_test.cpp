/*
 * Table-driven tests check how the window rules answer close and focus events for the main window
 * and the popup. Each case drives a fake windows object that records every hide or minimise as
 * text, such as "hide main", and can be told which windows are visible or which fail. Further
 * cases cover a missing tray: closing main then minimises it, and keep_main_reachable brings back
 * a hidden main.
 */
#include "core/app/window_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_windows.hpp"

namespace vorla {
namespace {

using testing::FakeWindows;

// Calls lists what the fake should record, in order; labels match exactly, so "Main" gets the
// default verdict.
struct RuleCase {
    const char* label;
    WindowEvent event;
    CloseVerdict verdict;
    std::vector<std::string> calls;
};

TEST(WindowRules, OnlyClosesAndPopupFocusLossAreHandled) {
    const RuleCase cases[] = {
        {"main", WindowEvent::CloseRequested, CloseVerdict::Refuse, {"hide main"}},
        {"popup", WindowEvent::FocusLost, CloseVerdict::Default, {"hide popup"}},
        // A window manager's close must not destroy the popup the tray shows.
        {"popup", WindowEvent::CloseRequested, CloseVerdict::Refuse, {"hide popup"}},
        {"popup", WindowEvent::FocusGained, CloseVerdict::Default, {}},
        {"main", WindowEvent::FocusLost, CloseVerdict::Default, {}},
        {"Main", WindowEvent::CloseRequested, CloseVerdict::Default, {}},
        {"other", WindowEvent::FocusLost, CloseVerdict::Default, {}},
    };
    for (const auto& rule : cases) {
        // A fresh fake per row keeps calls from earlier rows out of the comparison.
        FakeWindows windows;
        EXPECT_EQ(apply_window_rules(windows, rule.label, rule.event), rule.verdict) << rule.label;
        EXPECT_EQ(windows.calls, rule.calls) << rule.label;
    }
}

TEST(WindowRules, WithoutATrayClosingMainMinimisesIt) {
    // Hidden, the app would be unreachable: no tray icon to bring it back.
    FakeWindows windows;
    EXPECT_EQ(apply_window_rules(windows, "main", WindowEvent::CloseRequested, false),
              CloseVerdict::Refuse);
    EXPECT_EQ(windows.calls, std::vector<std::string>{"minimize main"});

    FakeWindows popup;
    EXPECT_EQ(apply_window_rules(popup, "popup", WindowEvent::CloseRequested, false),
              CloseVerdict::Refuse);
    EXPECT_EQ(popup.calls, std::vector<std::string>{"hide popup"});
}

TEST(WindowRules, ALostTrayBringsAHiddenMainBackMinimised) {
    FakeWindows hidden;
    keep_main_reachable(hidden);
    EXPECT_EQ(hidden.calls, std::vector<std::string>{"minimize main"});

    FakeWindows shown;
    shown.visible = {"main"};
    keep_main_reachable(shown);
    EXPECT_TRUE(shown.calls.empty()) << "a window on screen is left where it is";
}

TEST(WindowRules, CloseIsRefusedEvenWhenHidingFails) {
    FakeWindows windows;
    // Hiding main fails here, yet the verdict must still be Refuse.
    windows.failing = {"main"};
    EXPECT_EQ(apply_window_rules(windows, "main", WindowEvent::CloseRequested),
              CloseVerdict::Refuse);
}

} // namespace
} // namespace vorla
