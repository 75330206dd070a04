/*
 * Checks tray_recolours_symbolic_icons on desktop names: a colon-separated list matches when any
 * whole entry is a listed desktop, so "KDEish", an empty name and a bare colon do not.
 */
#include "core/tray/symbolic_hosts.hpp"

#include <gtest/gtest.h>

namespace vorla {
namespace {

TEST(SymbolicHosts, OnlyDesktopsWhosePanelsRecolourGetTheSymbolicGlyph) {
    const struct {
        const char* desktop;
        bool symbolic;
    } cases[] = {
        {"KDE", true},
        {"GNOME", true},
        {"ubuntu:GNOME", true},
        {"XFCE", true},
        {"X-Cinnamon:GNOME", true},
        {"sway", false},
        {"Hyprland", false},
        {"LXQt", false},
        {"", false},
        {"KDEish", false},
        {":", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tray_recolours_symbolic_icons(c.desktop), c.symbolic) << c.desktop;
    }
}

} // namespace
} // namespace vorla
