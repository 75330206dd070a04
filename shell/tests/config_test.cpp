#include "core/app/config.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/app/page_url.hpp"

namespace vorla {
namespace {

TEST(Config, VersionIsTheProjectsVersion) {
    // `vorla --version`, the package and the build all say one version.
    EXPECT_EQ(kIdentity.version, VORLA_PROJECT_VERSION);
}

TEST(Config, WindowsAreDistinctPagesOfTheAppOrigin) {
    std::set<std::string_view> labels;
    std::set<std::string> pages;
    for (const WindowConfig& window : kWindows) {
        EXPECT_TRUE(labels.insert(window.label).second) << window.label;
        const std::string page = page_url(window.page_address);
        EXPECT_EQ(page.rfind("vorla://app/", 0), 0U) << page;
        EXPECT_TRUE(pages.insert(page).second) << page;
        EXPECT_GT(window.width, 0) << window.label;
        EXPECT_GT(window.height, 0) << window.label;
    }
    EXPECT_TRUE(labels.contains(kMainLabel) && labels.contains(kPopupLabel));
    EXPECT_FALSE(labels.contains(kExportLabel)) << "the export page is never a window";
}

TEST(Config, OnlyTheMainWindowShowsAtStartAndThePopupBehavesAsOne) {
    for (const WindowConfig& window : kWindows) {
        const bool main = window.label == kMainLabel;
        EXPECT_EQ(window.visible_at_start, main) << window.label;
        EXPECT_EQ(window.skip_taskbar, !main) << window.label;
        EXPECT_EQ(window.beside_tray, window.label == kPopupLabel) << window.label;
        if (window.beside_tray) {
            // It hides when it loses the focus: a context menu would take it,
            // and a title bar or a resize handle would move it off the icon.
            EXPECT_FALSE(window.context_menu || window.decorated || window.resizable);
            EXPECT_TRUE(window.focusable && window.focus_on_create);
        }
    }
}

} // namespace
} // namespace vorla
