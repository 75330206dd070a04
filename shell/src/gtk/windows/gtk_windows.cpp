/*
 * Keeps the app's GTK windows in a map by label and carries out the platform's window requests on
 * them: show, hide, focus, minimize, placement and edge anchoring, plus queries of scale, size,
 * monitors, work areas and the pointer. Each per-label call looks the window up first and answers
 * false or nothing when no entry exists, and a "destroy" handler connected in add erases the
 * entry. Show, hide, focus and placement first let the first-paint helpers take the request for a
 * window that paints while hidden. GDK's logical geometry is turned into physical pixels by
 * multiplying by the monitor's or window's scale factor.
 */
#include "gtk/windows/gtk_windows.hpp"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

#include <cmath>
#include <cstring>
#include <vector>

#include "glib/signal.hpp"
#include "gtk/windows/first_paint.hpp"
#include "wayland/layer_popup.hpp"
#include "wayland/sway_focus.hpp"
#include "wayland/sway_work_areas.hpp"

namespace vorla {
namespace {

// A plain present() can be refused by focus-stealing prevention when the
// request comes from outside a user event (a tray click over D-Bus, a command
// from the other window); the X server's current time makes it count as fresh.
guint32 present_timestamp(GtkWindow* window) {
#ifdef GDK_WINDOWING_X11
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
    // The server time exists only for a realized X11 window; on Wayland, or before realization,
    // GDK_CURRENT_TIME is used instead.
    if (gdk_window != nullptr && GDK_IS_X11_WINDOW(gdk_window)) {
        return gdk_x11_get_server_time(gdk_window);
    }
#endif
    return GDK_CURRENT_TIME;
}

// Marks the coming map as a fresh user request, so a window manager that
// prevents focus stealing lets the window take focus when it appears.
void stamp_user_time(GtkWindow* window) {
#ifdef GDK_WINDOWING_X11
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
    // Before the window is realized there is no GdkWindow to stamp, so nothing is set.
    if (gdk_window != nullptr && GDK_IS_X11_WINDOW(gdk_window)) {
        gdk_x11_window_set_user_time(gdk_window, gdk_x11_get_server_time(gdk_window));
    }
#else
    (void)window;
#endif
}

// Scales every field by the monitor's integer factor: a geometry of (0, 0, 1920, 1080) at scale 2
// gives (0, 0, 3840, 2160).
MonitorArea physical(GdkMonitor* monitor, const GdkRectangle& area) {
    const double scale = gdk_monitor_get_scale_factor(monitor);
    return {area.x * scale, area.y * scale, area.width * scale, area.height * scale};
}

MonitorArea physical_area(GdkMonitor* monitor) {
    GdkRectangle geometry{};
    gdk_monitor_get_geometry(monitor, &geometry);
    return physical(monitor, geometry);
}

// Half-open on both axes: with x 0 and width 1920, x = 1920 falls outside, so two side-by-side
// monitors never both contain a point on their shared edge.
bool contains(const MonitorArea& area, PhysicalPoint point) {
    return point.x >= area.x && point.x < area.x + area.width && point.y >= area.y &&
           point.y < area.y + area.height;
}

// False for a null display and on builds without the Wayland backend.
bool wayland_display(GdkDisplay* display) {
#ifdef GDK_WINDOWING_WAYLAND
    return display != nullptr && GDK_IS_WAYLAND_DISPLAY(display);
#else
    (void)display;
    return false;
#endif
}

// Plasma keeps its panel at the bottom unless it is moved; wlroots desktops'
// bars sit at the top. Only asked where no work area is told.
PanelEdge usual_panel_edge() {
    const char* desktop = g_getenv("XDG_CURRENT_DESKTOP");
    // A substring match, so any XDG_CURRENT_DESKTOP value that contains "KDE" counts.
    return desktop != nullptr && std::strstr(desktop, "KDE") != nullptr ? PanelEdge::Bottom
                                                                        : PanelEdge::Top;
}

// The work area among `areas` that lies within a monitor's logical geometry.
std::optional<GdkRectangle> area_within(const std::vector<MonitorArea>& areas,
                                        const GdkRectangle& geometry) {
    for (const MonitorArea& area : areas) {
        // The first area lying wholly inside the rectangle wins, edges included; the int casts
        // drop any fraction.
        if (area.x >= geometry.x && area.y >= geometry.y &&
            area.x + area.width <= geometry.x + geometry.width &&
            area.y + area.height <= geometry.y + geometry.height) {
            return GdkRectangle{static_cast<int>(area.x), static_cast<int>(area.y),
                                static_cast<int>(area.width), static_cast<int>(area.height)};
        }
    }
    return std::nullopt;
}

} // namespace

GtkWindows::~GtkWindows() { destroy_all(); }

// The destroy handler erases by label. A second add under the same label replaces the entry, and
// the earlier window's handler still erases by that label.
void GtkWindows::add(std::string_view label, AppWindow window) {
    connect<void(GtkWidget*)>(window.window, "destroy",
                              [this, name = std::string{label}](GtkWidget*) { forget(name); });
    windows_.insert_or_assign(std::string{label}, window);
}

const AppWindow* GtkWindows::find(std::string_view label) const {
    const auto found = windows_.find(label);
    return found == windows_.end() ? nullptr : &found->second;
}

void GtkWindows::destroy_all() {
    // The pointers are copied out first because each destroy fires the handler that calls forget,
    // which erases from windows_ while it would otherwise be iterated.
    std::vector<GtkWindow*> windows;
    for (const auto& entry : windows_) windows.push_back(entry.second.window);
    for (GtkWindow* window : windows) gtk_widget_destroy(GTK_WIDGET(window));
    windows_.clear();
}

void GtkWindows::forget(const std::string& label) { windows_.erase(label); }

bool GtkWindows::exists(std::string_view label) const { return find(label) != nullptr; }

bool GtkWindows::show(std::string_view label) {
    const AppWindow* found = find(label);
    if (found == nullptr) return false;
    // If show_after_paint takes the request, nothing more is done here.
    if (show_after_paint(found->window)) return true;
    // Stamped only when the window is not yet visible, because only then does a map follow the
    // show.
    if (!gtk_widget_get_visible(GTK_WIDGET(found->window))) stamp_user_time(found->window);
    gtk_widget_show(GTK_WIDGET(found->window));
    return true;
}

bool GtkWindows::hide(std::string_view label) {
    const AppWindow* found = find(label);
    if (found == nullptr) return false;
    // If hide_after_paint takes the request, the window is not hidden here.
    if (hide_after_paint(found->window)) return true;
    gtk_widget_hide(GTK_WIDGET(found->window));
    return true;
}

bool GtkWindows::focus(std::string_view label) {
    const AppWindow* found = find(label);
    if (found == nullptr) return false;
    // Focused when it shows, once its page has drawn.
    if (painting_while_hidden(found->window)) return true;
    // On Wayland GTK spends the desktop's activation token here, or asks for one.
    gtk_window_present_with_time(found->window, present_timestamp(found->window));
    // On Wayland the present is followed by a focus request by window title; an untitled window
    // sends an empty one.
    if (wayland_display(gtk_widget_get_display(GTK_WIDGET(found->window)))) {
        const char* title = gtk_window_get_title(found->window);
        sway_focus_own_window(title == nullptr ? "" : title);
    }
    return true;
}

bool GtkWindows::minimize(std::string_view label) {
    const AppWindow* found = find(label);
    if (found == nullptr) return false;
    // Iconified before it is mapped, a hidden window comes up in the taskbar only.
    gtk_window_iconify(found->window);
    gtk_widget_show(GTK_WIDGET(found->window));
    return true;
}

bool GtkWindows::is_visible(std::string_view label) const {
    const AppWindow* found = find(label);
    // Being visible to GTK is not enough for a window painting while hidden: it counts only once
    // shown_after_paint reports it shown.
    return found != nullptr && gtk_widget_get_visible(GTK_WIDGET(found->window)) &&
           (!painting_while_hidden(found->window) || shown_after_paint(found->window));
}

std::optional<double> GtkWindows::scale_factor(std::string_view label) const {
    const AppWindow* found = find(label);
    if (found == nullptr) return std::nullopt;
    // GTK's integer scale, widened to double.
    return gtk_widget_get_scale_factor(GTK_WIDGET(found->window));
}

std::optional<PhysicalSize> GtkWindows::outer_size(std::string_view label) const {
    const AppWindow* found = find(label);
    GdkWindow* gdk_window =
        found == nullptr ? nullptr : gtk_widget_get_window(GTK_WIDGET(found->window));
    // Nothing for an unknown label or a window not yet realized.
    if (gdk_window == nullptr) return std::nullopt;
    GdkRectangle frame{};
    // The frame extents include the decorations, in logical units: a 400x300 frame at scale 2
    // gives 800x600.
    gdk_window_get_frame_extents(gdk_window, &frame);
    const double scale = gdk_window_get_scale_factor(gdk_window);
    return PhysicalSize{frame.width * scale, frame.height * scale};
}

std::optional<MonitorArea> GtkWindows::current_monitor(std::string_view label) const {
    const AppWindow* found = find(label);
    GdkWindow* gdk_window =
        found == nullptr ? nullptr : gtk_widget_get_window(GTK_WIDGET(found->window));
    if (gdk_window == nullptr) return std::nullopt;
    GdkMonitor* monitor =
        gdk_display_get_monitor_at_window(gdk_window_get_display(gdk_window), gdk_window);
    // A window with no monitor found gives nothing.
    if (monitor == nullptr) return std::nullopt;
    return physical_area(monitor);
}

std::optional<MonitorArea> GtkWindows::monitor_at(PhysicalPoint point) const {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return std::nullopt;
    const int count = gdk_display_get_n_monitors(display);
    // Monitors are tried in GDK's index order; the first whose area contains the point wins.
    for (int i = 0; i < count; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        if (monitor == nullptr) continue;
        const MonitorArea area = physical_area(monitor);
        if (contains(area, point)) return area;
    }
    return std::nullopt;
}

std::optional<PhysicalPoint> GtkWindows::pointer() const {
    // A Wayland client sees no global pointer, and under XWayland the one GTK
    // reads is where XWayland last saw it: stale while the pointer was over
    // the desktop's own panels or a Wayland window.
    if (g_getenv("WAYLAND_DISPLAY") != nullptr) return std::nullopt;
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display == nullptr ? nullptr : gdk_display_get_default_seat(display);
    GdkDevice* device = seat == nullptr ? nullptr : gdk_seat_get_pointer(seat);
    if (device == nullptr) return std::nullopt;
    GdkScreen* screen = nullptr;
    int x = 0;
    int y = 0;
    gdk_device_get_position(device, &screen, &x, &y);
    if (screen == nullptr) return std::nullopt;
    // The device position is logical; the root window's scale makes it physical, so (100, 50) at
    // scale 2 gives (200, 100).
    const int scale = gdk_window_get_scale_factor(gdk_screen_get_root_window(screen));
    return PhysicalPoint{x * scale, y * scale};
}

bool GtkWindows::set_position(std::string_view label, PhysicalPoint position) {
    const AppWindow* found = find(label);
    if (found == nullptr) return false;
    // GTK places windows in its own units, physical px divided by the scale.
    const double scale = gtk_widget_get_scale_factor(GTK_WIDGET(found->window));
    // lround rounds halves away from zero: x = 1001 at scale 2 gives 500.5, then 501.
    const int x = static_cast<int>(std::lround(position.x / scale));
    const int y = static_cast<int>(std::lround(position.y / scale));
    // When place_after_paint keeps the position for later, the window is not moved now.
    if (!place_after_paint(found->window, x, y)) gtk_window_move(found->window, x, y);
    return true;
}

std::vector<OutputArea> GtkWindows::outputs() const {
    std::vector<OutputArea> all;
    GdkDisplay* display = gdk_display_get_default();
    const int count = display == nullptr ? 0 : gdk_display_get_n_monitors(display);
    const bool wayland = wayland_display(display);
    // Work areas are read from sway only on Wayland; elsewhere GDK's own work areas stand.
    const std::vector<MonitorArea> told = wayland ? sway_work_areas() : std::vector<MonitorArea>{};
    // The panel edge is guessed only on Wayland; X11 outputs report Top.
    const PanelEdge usual = wayland ? usual_panel_edge() : PanelEdge::Top;
    for (int i = 0; i < count; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        if (monitor == nullptr) continue;
        GdkRectangle work{};
        gdk_monitor_get_workarea(monitor, &work);
        // A listed work area that fits within GDK's work area for this monitor replaces it;
        // otherwise GDK's is kept.
        if (const auto area = area_within(told, work)) work = *area;
        all.push_back({physical_area(monitor), physical(monitor, work),
                       static_cast<double>(gdk_monitor_get_scale_factor(monitor)), usual});
    }
    return all;
}

bool GtkWindows::anchors_to_edges(std::string_view label) const {
    const AppWindow* found = find(label);
    return found != nullptr && edge_anchored(found->window);
}

bool GtkWindows::anchor(std::string_view label, const EdgeAnchor& anchor) {
    const AppWindow* found = find(label);
    GdkDisplay* display = gdk_display_get_default();
    if (found == nullptr || display == nullptr) return false;
    // anchor.output is used as GDK's monitor index, the same index order that outputs() walks.
    return anchor_to_edges(
        found->window, gdk_display_get_monitor(display, static_cast<int>(anchor.output)), anchor);
}

} // namespace vorla
