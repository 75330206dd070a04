/*
 * Declares GtkWindows, the GTK implementation of the Windows interface, and AppWindow, the window
 * and web view pair stored for each label.
 */
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows.hpp"

namespace vorla {

// The top-level window and the web view it holds, both created together by the window factory.
struct AppWindow {
    GtkWindow* window = nullptr;
    WebKitWebView* view = nullptr;
};

// The live windows by label. A window forgets itself when it is destroyed, so
// every lookup after that finds nothing.
class GtkWindows final : public Windows {
public:
    GtkWindows() = default;
    // Not copyable: the destroy handler connected in add captures this object's address.
    GtkWindows(const GtkWindows&) = delete;
    GtkWindows& operator=(const GtkWindows&) = delete;
    ~GtkWindows() override;

    void add(std::string_view label, AppWindow window);
    [[nodiscard]] const AppWindow* find(std::string_view label) const;
    void destroy_all();

    [[nodiscard]] bool exists(std::string_view label) const override;
    bool show(std::string_view label) override;
    bool hide(std::string_view label) override;
    bool focus(std::string_view label) override;
    bool minimize(std::string_view label) override;
    [[nodiscard]] bool is_visible(std::string_view label) const override;
    [[nodiscard]] std::optional<double> scale_factor(std::string_view label) const override;
    [[nodiscard]] std::optional<PhysicalSize> outer_size(std::string_view label) const override;
    [[nodiscard]] std::optional<MonitorArea> current_monitor(std::string_view label) const override;
    [[nodiscard]] std::optional<MonitorArea> monitor_at(PhysicalPoint point) const override;
    [[nodiscard]] std::optional<PhysicalPoint> pointer() const override;
    bool set_position(std::string_view label, PhysicalPoint position) override;
    [[nodiscard]] std::vector<OutputArea> outputs() const override;
    [[nodiscard]] bool anchors_to_edges(std::string_view label) const override;
    bool anchor(std::string_view label, const EdgeAnchor& anchor) override;

private:
    // Called only from the destroy handler that add connects.
    void forget(const std::string& label);

    // std::less<> lets find search with a string_view without building a std::string.
    std::map<std::string, AppWindow, std::less<>> windows_;
};

} // namespace vorla
