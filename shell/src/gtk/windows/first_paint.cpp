#include "gtk/windows/first_paint.hpp"

#include <memory>
#include <string>

#include "glib/signal.hpp"
#include "wayland/layer_popup.hpp"

namespace vorla {
namespace {

constexpr const char* kPainting = "vorla-painting-while-hidden";
// Outside any screen, for X11 without a compositor, where a transparent window
// would show as a black box; X11 positions are 16-bit, this times the scale too.
constexpr int kAway = -8000;

// Resolves after the page's first render has been drawn: the second animation
// frame after it comes only once the first one was painted. A page that never
// renders (a broken build) is given up on after ten seconds.
constexpr const char* kAfterFirstPaint = R"(
    await new Promise((done) => {
        let checks = 200;
        const check = () => performance.getEntriesByName('vorla-first-render').length || !--checks
            ? requestAnimationFrame(() => requestAnimationFrame(done))
            : setTimeout(check, 50);
        check();
    });
    return true;)";

struct Painting {
    Windows* windows = nullptr;
    std::string label;
    int x = 0;
    int y = 0;
    bool show = false;
};

Painting* painting_of(GtkWindow* window) {
    return static_cast<Painting*>(g_object_get_data(G_OBJECT(window), kPainting));
}

void on_painted(GObject* view, GAsyncResult* result, gpointer data) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(JSCValue) value = webkit_web_view_call_async_javascript_function_finish(
        WEBKIT_WEB_VIEW(view), result, &error);
    auto* window = static_cast<GtkWindow*>(data);
    if (Painting* painting = painting_of(window)) {
        Windows& windows = *painting->windows;
        const std::string label = painting->label;
        const bool show = painting->show;
        gtk_widget_hide(GTK_WIDGET(window));
        gtk_widget_set_opacity(gtk_bin_get_child(GTK_BIN(window)), 1.0);
        gtk_widget_input_shape_combine_region(GTK_WIDGET(window), nullptr);
        gtk_window_set_accept_focus(window, TRUE);
        set_layer_keyboard(window, true);
        gtk_window_move(window, painting->x, painting->y);
        g_object_set_data(G_OBJECT(window), kPainting, nullptr);
        if (show) {
            (void)windows.show(label);
            (void)windows.focus(label);
        }
    }
    g_object_unref(window);
}

} // namespace

void paint_while_hidden(GtkWindow* window, WebKitWebView* view, Windows& windows,
                        std::string_view label) {
    auto owned = std::make_unique<Painting>(Painting{&windows, std::string{label}});
    gtk_window_get_position(window, &owned->x, &owned->y);
    // The window owns it from here, and frees it with its data.
    g_object_set_data_full(G_OBJECT(window), kPainting, owned.release(), [](gpointer data) {
        const std::unique_ptr<Painting> freed{static_cast<Painting*>(data)};
    });
    // Not drawn, not in the way: the view fully transparent in a transparent
    // window, no input, no keyboard, far off screen where windows can be.
    gtk_widget_set_opacity(GTK_WIDGET(view), 0.0);
    cairo_region_t* nothing = cairo_region_create();
    gtk_widget_input_shape_combine_region(GTK_WIDGET(window), nothing);
    cairo_region_destroy(nothing);
    gtk_window_set_accept_focus(window, FALSE);
    set_layer_keyboard(window, false);
    gtk_window_move(window, kAway, kAway);
    gtk_widget_show(GTK_WIDGET(window));
    // Once the page has loaded, wait for its first render to be drawn.
    connect<void(WebKitWebView*, WebKitLoadEvent)>(
        view, "load-changed", [window](WebKitWebView* loaded, WebKitLoadEvent event) {
            if (event != WEBKIT_LOAD_FINISHED || !painting_while_hidden(window)) return;
            webkit_web_view_call_async_javascript_function(loaded, kAfterFirstPaint, -1, nullptr,
                                                           nullptr, nullptr, nullptr, on_painted,
                                                           g_object_ref(window));
        });
}

bool painting_while_hidden(GtkWindow* window) { return painting_of(window) != nullptr; }

bool shown_after_paint(GtkWindow* window) {
    const Painting* painting = painting_of(window);
    return painting != nullptr && painting->show;
}

bool show_after_paint(GtkWindow* window) {
    Painting* painting = painting_of(window);
    if (painting != nullptr) painting->show = true;
    return painting != nullptr;
}

bool place_after_paint(GtkWindow* window, int x, int y) {
    Painting* painting = painting_of(window);
    if (painting != nullptr) {
        painting->x = x;
        painting->y = y;
    }
    return painting != nullptr;
}

bool hide_after_paint(GtkWindow* window) {
    Painting* painting = painting_of(window);
    if (painting != nullptr) painting->show = false;
    return painting != nullptr;
}

} // namespace vorla
