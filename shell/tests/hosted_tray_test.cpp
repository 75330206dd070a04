/*
 * Tests HostedTray, which sits over a StatusNotifierItem and an XEmbed icon and follows watcher,
 * host and embedding events to decide which one the desktop shows. Each table-driven test feeds
 * one event per step. It checks the resulting host, the docking calls on the XEmbed icon, or what
 * the title callbacks were told, and that each callback fires only on a change. A last test checks
 * the schedule of registration_retry_delay.
 */
#include "core/tray/hosted_tray.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tray/registration_retry.hpp"
#include "fakes.hpp"

namespace vorla {
namespace {

using testing::FakeTrayItem;

// Adds docking to FakeTrayItem: title and image calls pass through the wrapped item into the same
// log as the docked and undocked entries, so one log shows their order.
class FakeXEmbedIcon final : public DockableTrayItem {
public:
    explicit FakeXEmbedIcon(std::vector<std::string>& log) : item_{log}, log_{log} {}
    bool set_title(std::optional<std::string_view> title) override {
        return item_.set_title(title);
    }
    bool set_image(const RgbaImage* image) override { return item_.set_image(image); }
    void set_docked(bool docked) override { log_.push_back(docked ? "docked" : "undocked"); }

private:
    FakeTrayItem item_;
    std::vector<std::string>& log_;
};

struct Harness {
    std::vector<std::string> sni_log;
    std::vector<std::string> xembed_log;
    FakeTrayItem sni{sni_log};
    FakeXEmbedIcon xembed{xembed_log};
    // sni and xembed are declared before tray, so they already exist when tray is built from them.
    HostedTray tray{sni, xembed};
    std::vector<TrayHost> heard;

    Harness() {
        // heard collects every host the tray reports as changed.
        tray.on_host_changed([this](TrayHost host) { heard.push_back(host); });
    }
};

TEST(HostedTray, FollowsTheDesktopsHostsAsTheyComeAndGo) {
    struct Step {
        const char* what;
        bool watcher_event; // else an XEmbed embedding change
        bool value;
        TrayHost host;
        std::vector<std::string> xembed_log;
    };
    // A panel that offers both protocols keeps the StatusNotifierItem; the
    // XEmbed icon is offered only once no watcher is known to run.
    const Step steps[] = {
        {"no watcher at start", true, false, TrayHost::None, {"docked"}},
        {"a tray manager takes the icon", false, true, TrayHost::XEmbed, {}},
        {"a watcher appears", true, true, TrayHost::StatusNotifier, {"undocked"}},
        {"the icon leaves the tray", false, false, TrayHost::StatusNotifier, {}},
        {"the watcher goes", true, false, TrayHost::None, {"docked"}},
        {"the tray takes it again", false, true, TrayHost::XEmbed, {}},
        {"the tray manager goes", false, false, TrayHost::None, {}},
        {"the same answer again", true, false, TrayHost::None, {}},
    };
    Harness h;
    EXPECT_EQ(h.tray.host(), TrayHost::None);
    std::vector<TrayHost> changes;
    for (const auto& step : steps) {
        // Each step's docking calls are checked on their own, hence the clear.
        h.xembed_log.clear();
        const TrayHost before = h.tray.host();
        if (step.watcher_event) {
            h.tray.watcher_changed(step.value);
        } else {
            h.tray.xembed_embedded_changed(step.value);
        }
        EXPECT_EQ(h.tray.host(), step.host) << step.what;
        EXPECT_EQ(h.xembed_log, step.xembed_log) << step.what;
        // Only a step whose host differs from the one before adds to changes, so the final
        // comparison shows the callback fires on real changes alone; the last step repeats None
        // and adds nothing.
        if (step.host != before) changes.push_back(step.host);
    }
    EXPECT_EQ(h.heard, changes);
}

TEST(HostedTray, TellsWhetherAnyTrayShowsTheTitle) {
    enum Event { Watcher, Embedded, Host };
    struct Step {
        const char* what;
        Event event;
        bool value;
        std::vector<bool> told;
    };
    const Step steps[] = {
        {"the watcher says a host runs before it is known to run", Host, false, {}},
        {"a watcher with no host", Watcher, true, {false}},
        {"the panel's host registers", Host, true, {true}},
        {"the host goes", Host, false, {false}},
        {"the watcher goes, no tray manager yet", Watcher, false, {}},
        {"a tray manager takes the icon", Embedded, true, {true}},
        {"a watcher appears, its host not yet", Watcher, true, {false}},
    };
    Harness h;
    std::vector<bool> told;
    h.tray.on_title_shown_changed([&told](bool shown) { told.push_back(shown); });
    // Each step clears told, so an empty list means nothing was reported. The first host event
    // arrives before any watcher and is ignored. Losing the watcher while the title was already
    // reported hidden also reports nothing.
    for (const auto& step : steps) {
        told.clear();
        if (step.event == Watcher) h.tray.watcher_changed(step.value);
        if (step.event == Embedded) h.tray.xembed_embedded_changed(step.value);
        if (step.event == Host) h.tray.status_notifier_host_changed(step.value);
        EXPECT_EQ(told, step.told) << step.what;
    }
}

// A StatusNotifierItem that steps a running title by itself while shown.
class SteppingItem final : public TrayItem {
public:
    bool set_title(std::optional<std::string_view>) override { return true; }
    bool set_image(const RgbaImage*) override { return true; }
    // Steps the title itself only when the tray passes shown and the request has a clock, and
    // keeps that decision in steps for the test to read.
    bool step_title(const std::optional<TitleRequest>& request, bool shown) override {
        steps = shown && request && request->clock;
        return steps;
    }
    bool steps = false;
};

TEST(HostedTray, TheItemStepsTheTitleWhileItsHostShowsItAndTheCallerOtherwise) {
    enum Event { Watcher, Embedded, Host, Title };
    struct Step {
        const char* what;
        Event event;
        bool value; // for Title: whether the title has a running clock
        bool item_steps;
        std::vector<bool> told; // whether the caller must step
    };
    const Step steps[] = {
        {"a running title before the desktop answers", Title, true, false, {}},
        {"a watcher with a host", Watcher, true, true, {false}},
        {"the host goes: nobody steps", Host, false, false, {}},
        {"it comes back", Host, true, true, {}},
        {"a fixed title: the caller shows it", Title, false, false, {true}},
        {"running again", Title, true, true, {false}},
        {"the watcher goes, a tray manager takes the icon", Watcher, false, false, {}},
        {"then a tray manager takes the icon", Embedded, true, false, {true}},
        {"the watcher is back with its host", Watcher, true, true, {false}},
    };
    SteppingItem item;
    std::vector<std::string> log;
    FakeXEmbedIcon xembed{log};
    HostedTray tray{item, xembed};
    std::vector<bool> told;
    tray.on_title_shown_changed([&told](bool shown) { told.push_back(shown); });
    // The running request carries a clock with its prefix and the fixed one carries none, so only
    // the running request can make SteppingItem step.
    const TitleRequest running{"● x · 00:00:01", TitleClock{.prefix = "● x · "}};
    for (const auto& step : steps) {
        told.clear();
        if (step.event == Watcher) tray.watcher_changed(step.value);
        if (step.event == Embedded) tray.xembed_embedded_changed(step.value);
        if (step.event == Host) tray.status_notifier_host_changed(step.value);
        if (step.event == Title) {
            // HostedTray's step_title answers whether the item took over the stepping. The first
            // request comes before any watcher, so the item does not step.
            EXPECT_EQ(
                tray.step_title(step.value ? running : TitleRequest{"Vorla", std::nullopt}, true),
                step.item_steps)
                << step.what;
        }
        // item.steps holds the item's latest decision, so this also shows whether HostedTray
        // called the item again after a watcher or host event. For example, when the host comes
        // back, item_steps turns true with no new title.
        EXPECT_EQ(item.steps, step.item_steps) << step.what;
        EXPECT_EQ(told, step.told) << step.what;
    }
}

TEST(HostedTray, AWatcherAtStartNeverShowsTheXEmbedIcon) {
    Harness h;
    // With a watcher known from the first event the XEmbed icon is never docked, unlike the first
    // table, where no watcher at start docks it.
    h.tray.watcher_changed(true);
    EXPECT_EQ(h.tray.host(), TrayHost::StatusNotifier);
    EXPECT_TRUE(h.xembed_log.empty());
}

TEST(HostedTray, TitleAndImageReachBothSoAMoveLosesNothing) {
    Harness h;
    h.tray.watcher_changed(true);
    const RgbaImage image{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    // Both logs must match even though only the StatusNotifierItem has a host, so the XEmbed icon
    // already holds the current title and image if the tray moves.
    EXPECT_TRUE(h.tray.set_title("● x · 00:00:01"));
    EXPECT_TRUE(h.tray.set_image(&image));
    EXPECT_TRUE(h.tray.set_title(std::nullopt));
    const std::vector<std::string> expected{"title ● x · 00:00:01", "image 64", "title none"};
    EXPECT_EQ(h.sni_log, expected);
    EXPECT_EQ(h.xembed_log, expected);
}

TEST(RegistrationRetry, DoublesFromATenthOfASecondAndStops) {
    std::vector<long> delays;
    // Goes one past the last retry so the end of the schedule is seen, storing a missing delay as
    // -1.
    for (int retry = 0; retry <= kRegistrationRetries + 1; ++retry) {
        const auto delay = registration_retry_delay(retry);
        delays.push_back(delay ? static_cast<long>(delay->count()) : -1);
    }
    // Retry 0 has no delay. Each retry n up to the last gives 100 doubled n-1 times, so retry 3
    // gives 400. The eight entries put kRegistrationRetries at six.
    EXPECT_EQ(delays, (std::vector<long>{-1, 100, 200, 400, 800, 1600, 3200, -1}));
}

} // namespace
} // namespace vorla
