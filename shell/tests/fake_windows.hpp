/*
 * Stands in for the window layer, recording window calls as readable strings in `calls`. Show,
 * hide, focus and minimize go through act(), which logs first, then refuses missing or failing
 * labels, and updates `visible` only on success. Size, scale and monitor queries return the shared
 * test values for any existing window and nullopt otherwise. set_position and anchor log the call,
 * then succeed only for an existing label that is not failing. Monitors and per-monitor work areas
 * are matched up by index.
 */
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/windows.hpp"

namespace vorla::testing {

// Records every window call in order; windows not in `existing` are missing,
// and labels in `failing` refuse the operation. Every window reports the same
// scale, size and monitor; nullopt makes the query fail.
class FakeWindows final : public Windows {
public:
    std::set<std::string, std::less<>> existing{"main", "popup"};
    std::set<std::string, std::less<>> failing;
    std::set<std::string, std::less<>> visible;
    std::vector<std::string> calls;

    std::optional<double> scale = 1.0;
    std::optional<PhysicalSize> size = PhysicalSize{320, 400};
    std::optional<MonitorArea> own_monitor = MonitorArea{0, 0, 1280, 800};
    std::vector<MonitorArea> monitors{{0, 0, 1280, 800}};
    std::optional<PhysicalPoint> pointer_at = PhysicalPoint{1000, 20};
    // Work areas by monitor; a monitor without one is all work area.
    std::vector<MonitorArea> work_areas;
    // Whether windows are held to output edges instead of placed at points.
    bool edge_anchored = false;

    [[nodiscard]] bool exists(std::string_view label) const override {
        return existing.contains(label);
    }
    bool show(std::string_view label) override { return act("show", label, true); }
    bool hide(std::string_view label) override { return act("hide", label, false); }
    bool focus(std::string_view label) override { return act("focus", label, true); }
    bool minimize(std::string_view label) override { return act("minimize", label, true); }
    [[nodiscard]] bool is_visible(std::string_view label) const override {
        return visible.contains(label);
    }
    [[nodiscard]] std::optional<double> scale_factor(std::string_view label) const override {
        // A missing window makes every per-window query fail, whatever the shared values hold.
        return exists(label) ? scale : std::nullopt;
    }
    [[nodiscard]] std::optional<PhysicalSize> outer_size(std::string_view label) const override {
        return exists(label) ? size : std::nullopt;
    }
    [[nodiscard]] std::optional<MonitorArea> current_monitor(
        std::string_view label) const override {
        return exists(label) ? own_monitor : std::nullopt;
    }
    [[nodiscard]] std::optional<MonitorArea> monitor_at(PhysicalPoint point) const override {
        for (const auto& area : monitors) {
            // Bounds are half-open. The default pointer (1000, 20) lies on the 1280x800 monitor,
            // while x 1280 would lie on none.
            if (point.x >= area.x && point.x < area.x + area.width && point.y >= area.y &&
                point.y < area.y + area.height) {
                return area;
            }
        }
        return std::nullopt;
    }
    [[nodiscard]] std::optional<PhysicalPoint> pointer() const override { return pointer_at; }
    bool set_position(std::string_view label, PhysicalPoint position) override {
        // Logged before the checks, so refused moves show up in `calls` too.
        calls.push_back("position " + std::string{label} + " " + std::to_string(position.x) + "," +
                        std::to_string(position.y));
        return existing.contains(label) && !failing.contains(label);
    }

    [[nodiscard]] std::vector<OutputArea> outputs() const override {
        std::vector<OutputArea> all;
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            // When `work_areas` is shorter than `monitors`, the remaining monitors use their whole
            // area.
            all.push_back({monitors[i], i < work_areas.size() ? work_areas[i] : monitors[i]});
        }
        return all;
    }
    [[nodiscard]] bool anchors_to_edges(std::string_view label) const override {
        // Anchoring is reported only for windows that exist, and only while the flag is set.
        return edge_anchored && exists(label);
    }
    bool anchor(std::string_view label, const EdgeAnchor& a) override {
        std::string edges;
        for (const auto& [on, name, margin] : {std::tuple{a.top, "top", a.margin_top},
                                               std::tuple{a.bottom, "bottom", a.margin_bottom},
                                               std::tuple{a.left, "left", a.margin_left},
                                               std::tuple{a.right, "right", a.margin_right}}) {
            // Each enabled edge is appended with its margin, in top, bottom, left, right order.
            // For example, top with margin 8 and right with margin 4 on output 0 logs "anchor
            // popup output 0 top 8 right 4".
            if (on) edges += std::string{" "} + name + " " + std::to_string(margin);
        }
        calls.push_back("anchor " + std::string{label} + " output " + std::to_string(a.output) +
                        edges);
        return existing.contains(label) && !failing.contains(label);
    }

private:
    bool act(std::string_view what, std::string_view label, bool shows) {
        calls.push_back(std::string{what} + " " + std::string{label});
        // The call is already in `calls`, so tests see the attempt even when it is refused;
        // visibility changes only past this check.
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
