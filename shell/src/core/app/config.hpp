#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vorla {

struct AppIdentity {
    std::string_view product_name;
    std::string_view version;
    std::string_view package_name;
    std::string_view application_id;
};

inline constexpr AppIdentity kIdentity{
    .product_name = "Vorla",
    .version = "0.1.0",
    .package_name = "vorla-app",
    .application_id = "dev.vorla.app",
};

// The page is served from the binary under this scheme and host; the host keeps
// the origin ("vorla://app") stable, which is what local storage is keyed by.
inline constexpr std::string_view kPageScheme = "vorla";
inline constexpr std::string_view kPageHost = "app";

inline constexpr std::string_view kMainLabel = "main";
inline constexpr std::string_view kPopupLabel = "popup";
// The page that `vorla --export` loads, never shown, when no Vorla runs.
inline constexpr std::string_view kExportLabel = "export";

// The one tray item's id, as the commands look it up.
inline constexpr std::string_view kTrayId = "main-tray";

struct WindowConfig {
    std::string_view label;
    std::string_view page_address; // relative to the page root
    std::optional<std::string_view> title;
    int width = 0; // content size, logical px
    int height = 0;
    bool visible_at_start = true;
    bool resizable = true;
    bool decorated = true;
    bool transparent = false;
    bool always_on_top = false;
    bool skip_taskbar = false;
    bool focus_on_create = true;
    bool focusable = true;
    // The web engine's own context menu; the popup has none, because the menu
    // would take the focus and the popup hides when it loses focus.
    bool context_menu = true;
    // A utility window: tiling window managers float it instead of giving it
    // a tile, and it belongs to no taskbar.
    bool utility = false;
    // Held beside the tray icon: where the desktop lets no window place itself
    // (Wayland), a surface anchored to the panel's edge instead.
    bool beside_tray = false;
};

// Created in this order at start-up.
inline constexpr std::array<WindowConfig, 2> kWindows{{
    {.label = kMainLabel,
     .page_address = "index.html",
     .title = "Vorla",
     .width = 800,
     .height = 600},
    {.label = kPopupLabel,
     .page_address = "index.html?mode=popup",
     .title = std::nullopt,
     .width = 320,
     .height = 400,
     .visible_at_start = false,
     .resizable = false,
     .decorated = false,
     .transparent = true,
     .always_on_top = true,
     .skip_taskbar = true,
     .context_menu = false,
     .utility = true,
     .beside_tray = true},
}};

} // namespace vorla
