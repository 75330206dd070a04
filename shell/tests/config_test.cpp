#include "core/app/config.hpp"

#include <gtest/gtest.h>

#include "core/app/page_url.hpp"

namespace vorla {
namespace {

TEST(Config, IdentityIsCompiledIn) {
    EXPECT_EQ(kIdentity.product_name, "Vorla");
    EXPECT_EQ(kIdentity.version, "0.1.0");
    EXPECT_EQ(kIdentity.package_name, "vorla-app");
    // Reverse-domain, three lower-case labels; GApplication also requires it to be valid.
    EXPECT_EQ(kIdentity.application_id, "dev.vorla.app");
}

TEST(Config, MainWindowThenPopup) {
    ASSERT_EQ(kWindows.size(), 2U);
    const WindowConfig& main = kWindows[0];
    EXPECT_EQ(main.label, "main");
    EXPECT_EQ(page_url(main.page_address), "vorla://app/index.html");
    EXPECT_EQ(main.title, "Vorla");
    EXPECT_EQ(main.width, 800);
    EXPECT_EQ(main.height, 600);
    EXPECT_TRUE(main.visible_at_start && main.resizable && main.decorated && main.focusable);
    EXPECT_FALSE(main.transparent || main.always_on_top || main.skip_taskbar);

    const WindowConfig& popup = kWindows[1];
    EXPECT_EQ(popup.label, "popup");
    EXPECT_EQ(page_url(popup.page_address), "vorla://app/index.html?mode=popup");
    EXPECT_FALSE(popup.title.has_value());
    EXPECT_EQ(popup.width, 320);
    EXPECT_EQ(popup.height, 400);
    EXPECT_FALSE(popup.visible_at_start || popup.resizable || popup.decorated);
    EXPECT_TRUE(popup.transparent && popup.always_on_top && popup.skip_taskbar);
    EXPECT_TRUE(popup.focusable && popup.focus_on_create);
    EXPECT_TRUE(main.context_menu);
    EXPECT_FALSE(popup.context_menu);
}

TEST(Config, FindsWindowsByExactLabel) {
    EXPECT_EQ(find_window_config("popup"), &kWindows[1]);
    EXPECT_EQ(find_window_config("Popup"), nullptr);
    EXPECT_EQ(find_window_config("main "), nullptr);
}

} // namespace
} // namespace vorla
