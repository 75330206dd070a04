#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorla {

// What hosts show as the item's name while no timer runs.
inline constexpr std::string_view kIdleTrayTitle = "Vorla";
// Longest text the tray shows, in characters; a panel label or tooltip that
// grows with a long task name would push the other icons aside.
inline constexpr std::size_t kTrayTextLimit = 40;

// The text cut to `limit` characters with an ellipsis. A running title keeps
// its " · 00:12:34" clock, and a mark after it such as " (away)", and loses
// the end of the task name instead; a cut never splits a character from its
// combining marks or an emoji sequence.
std::string shorten_for_tray(std::string_view text, std::size_t limit = kTrayTextLimit);

// The label with every digit as "0": its width changes only with the task, not
// every second, so a host sizing its label by the guide does not jiggle.
std::string label_guide(std::string_view label);

struct TrayText {
    std::string title; // the tooltip as plain text: the app's name while no timer runs
    std::string label; // shown beside the icon; empty while no timer runs
    std::string guide; // the label's stable-width stand-in
    // The running title as markup, for a tooltip body hosts read as markup;
    // empty while no timer runs.
    std::string tooltip;

    friend bool operator==(const TrayText&, const TrayText&) = default;
};

// The tray's texts for a title from the page; none or empty means no timer runs.
// A second line (after a "\n"), such as the daily goal's, goes in the tooltips
// only, never beside the icon; it may come while no timer runs.
TrayText tray_text(std::optional<std::string_view> title);

} // namespace vorla
