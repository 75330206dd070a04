/*
 * Tests the global shortcut rules: mapping portal ids to actions, the trigger and label texts,
 * which way of binding is chosen, the JSON that reports support, and the on/off switch that binds
 * and releases through a GlobalShortcuts backend. A recording backend logs each bind and release
 * and keeps the activation callback so the test can fire it by hand. The last test checks the
 * command handler that feeds the switch.
 */
#include "core/shortcuts/shortcuts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/shortcut_commands.hpp"
#include "fakes.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;

TEST(Shortcuts, PortalIdsMapBackToTheirActionsAndNothingElse) {
    EXPECT_EQ(shortcut_action("toggle-timer"), ShortcutAction::ToggleTimer);
    EXPECT_EQ(shortcut_action("show-today"), ShortcutAction::ShowToday);
    // Matching is exact: case, trailing spaces and the empty string all miss, as do names that are
    // not shortcut ids.
    for (const char* unknown : {"", "Toggle-Timer", "toggle-timer ", "quit"}) {
        EXPECT_EQ(shortcut_action(unknown), std::nullopt) << unknown;
    }
    // The portal trigger and the label show the same keys in two spellings: the portal's LOGO for
    // the Super key, and a lowercase key letter against an uppercase one.
    EXPECT_EQ(portal_trigger(kShortcuts[0]), "LOGO+ALT+t");
    EXPECT_EQ(key_label(kShortcuts[1]), "Super+Alt+V");
}

TEST(Shortcuts, ThePortalWinsThenAnX11SessionGrabs) {
    struct Case {
        bool portal;
        bool x11;
        ShortcutWay way;
    };
    // All four combinations: the portal wins whenever present, a key grab needs X11 without it,
    // and neither leaves shortcuts unavailable.
    for (const Case c :
         {Case{true, true, ShortcutWay::Portal}, Case{true, false, ShortcutWay::Portal},
          Case{false, true, ShortcutWay::KeyGrab}, Case{false, false, ShortcutWay::Unavailable}}) {
        EXPECT_EQ(choose_shortcut_way(c.portal, c.x11), c.way) << c.portal << c.x11;
    }
}

TEST(Shortcuts, SupportNamesTheKeysOnlyWhenVorlaChoseThem) {
    // Keys are listed only for a key grab; with the portal or with no way they are null.
    EXPECT_EQ(shortcut_support_json(ShortcutWay::Portal), R"({"available":true,"keys":null})");
    EXPECT_EQ(shortcut_support_json(ShortcutWay::Unavailable),
              R"({"available":false,"keys":null})");
    EXPECT_EQ(
        shortcut_support_json(ShortcutWay::KeyGrab),
        R"({"available":true,"keys":{"toggle-timer":"Super+Alt+T","show-today":"Super+Alt+V"}})");
}

// Logs "bind" and "release" in order and keeps the callback from the last bind.
class RecordingShortcuts final : public GlobalShortcuts {
public:
    std::vector<std::string> calls;
    Activated activated;
    void bind(Activated on_activated) override {
        calls.emplace_back("bind");
        activated = std::move(on_activated);
    }
    void release() override { calls.emplace_back("release"); }
};

TEST(Shortcuts, TheSwitchBindsOnceAndReleasesOnOff) {
    RecordingShortcuts shortcuts;
    std::vector<ShortcutAction> heard;
    ShortcutSwitch toggle{&shortcuts, [&heard](ShortcutAction a) { heard.push_back(a); }};
    toggle.set_on(false); // off at start: nothing to release
    toggle.set_on(true);
    toggle.set_on(true); // both windows' pages may repeat it
    // Firing the stored callback reaches the switch's listener with the action unchanged.
    shortcuts.activated(ShortcutAction::ShowToday);
    toggle.set_on(false);
    toggle.set_on(true);
    // One bind for the repeated on, a release only after a real bind, and a bind again after off.
    EXPECT_EQ(shortcuts.calls, (std::vector<std::string>{"bind", "release", "bind"}));
    EXPECT_EQ(heard, std::vector{ShortcutAction::ShowToday});

    // With no backend, turning on does nothing and the switch reports off.
    ShortcutSwitch nowhere{nullptr, [](ShortcutAction) {}};
    nowhere.set_on(true);
    EXPECT_FALSE(nowhere.on());
}

// Only a boolean "on" argument is accepted; the string "true" and a missing argument are refused,
// and the setter runs only for accepted calls.
TEST(ShortcutCommands, TheSwitchTakesOnlyABoolean) {
    std::vector<bool> set;
    const CommandHandler handler = global_shortcuts_command([&set](bool on) { set.push_back(on); });
    FakeArguments on;
    on.booleans["on"] = true;
    FakeArguments off;
    off.booleans["on"] = false;
    FakeArguments text;
    text.strings["on"] = "true";
    EXPECT_TRUE(handler(on).ok());
    EXPECT_TRUE(handler(off).ok());
    EXPECT_FALSE(handler(text).ok());
    EXPECT_FALSE(handler(FakeArguments{}).ok());
    EXPECT_EQ(set, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace vorla
