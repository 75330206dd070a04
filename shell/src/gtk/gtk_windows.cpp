#include "gtk/gtk_windows.hpp"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <vector>

namespace vorla {
namespace {

struct ForgetOnDestroy {
    GtkWindows* registry;
    std::string label;
};

// A plain present() can be refused by focus-stealing prevention when the
// request comes from outside a user event (a tray click over D-Bus, a command
// from the other window); the X server's current time makes it count as fresh.
guint32 present_timestamp(GtkWindow* window) {
#ifdef GDK_WINDOWING_X11
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
    if (gdk_window != nullptr && GDK_IS_X11_WINDOW(gdk_window)) {
        return gdk_x11_get_server_time(gdk_window);
    }
#endif
    return GDK_CURRENT_TIME;
}

} // namespace

GtkWindows::~GtkWindows() { destroy_all(); }

void GtkWindows::add(std::string_view label, AppWindow window) {
    auto* forget = new ForgetOnDestroy{this, std::string{label}};
    g_signal_connect_data(
        window.window, "destroy",
        G_CALLBACK(+[](GtkWidget*, gpointer data) {
            auto* self = static_cast<ForgetOnDestroy*>(data);
            self->registry->forget(self->label);
        }),
        forget, [](gpointer data, GClosure*) { delete static_cast<ForgetOnDestroy*>(data); },
        G_CONNECT_DEFAULT);
    windows_.insert_or_assign(std::string{label}, window);
}

const AppWindow* GtkWindows::find(std::string_view label) const {
    const auto found = windows_.find(label);
    return found == windows_.end() ? nullptr : &found->second;
}

void GtkWindows::for_each(
    const std::function<void(std::string_view, const AppWindow&)>& visit) const {
    for (const auto& [label, window] : windows_) visit(label, window);
}

void GtkWindows::destroy_all() {
    std::vector<GtkWindow*> windows;
    for (const auto& entry : windows_) windows.push_back(entry.second.window);
    for (GtkWindow* window : windows) gtk_widget_destroy(GTK_WIDGET(window));
    windows_.clear();
}

void GtkWindows::forget(const std::string& label) { windows_.erase(label); }

bool GtkWindows::show(std::string_view label) {
    const AppWindow* found = find(label);
    if (found == nullptr) return false;
    gtk_widget_show(GTK_WIDGET(found->window));
    return true;
}

bool GtkWindows::hide(std::string_view label) {
    const AppWindow* found = find(label);
    if (found == nullptr) return false;
    gtk_widget_hide(GTK_WIDGET(found->window));
    return true;
}

bool GtkWindows::focus(std::string_view label) {
    const AppWindow* found = find(label);
    if (found == nullptr) return false;
    gtk_window_present_with_time(found->window, present_timestamp(found->window));
    return true;
}

bool GtkWindows::is_visible(std::string_view label) const {
    const AppWindow* found = find(label);
    return found != nullptr && gtk_widget_get_visible(GTK_WIDGET(found->window));
}

} // namespace vorla
