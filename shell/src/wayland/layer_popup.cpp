#include "wayland/layer_popup.hpp"

#include <gtk-layer-shell/gtk-layer-shell.h>

#include <array>

namespace vorla {

void make_layer_popup(GtkWindow* window) {
    if (gtk_layer_is_supported() == FALSE) return;
    gtk_layer_init_for_window(window);
    gtk_layer_set_namespace(window, "vorla-popup");
    gtk_layer_set_layer(window, GTK_LAYER_SHELL_LAYER_TOP);
    // On demand, not exclusive: the popup takes the keyboard when shown, and a
    // click on anything else takes it away again, which is what hides it.
    set_layer_keyboard(window, true);
    // Zero keeps it out of the panels' exclusive zones: margins count from the
    // work area's edge, so the panel's own depth needs no knowing.
    gtk_layer_set_exclusive_zone(window, 0);
}

void set_layer_keyboard(GtkWindow* window, bool takes) {
    if (!edge_anchored(window)) return;
    gtk_layer_set_keyboard_mode(window, takes ? GTK_LAYER_SHELL_KEYBOARD_MODE_ON_DEMAND
                                              : GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
}

bool edge_anchored(GtkWindow* window) { return gtk_layer_is_layer_window(window) != FALSE; }

bool anchor_to_edges(GtkWindow* window, GdkMonitor* monitor, const EdgeAnchor& anchor) {
    if (!edge_anchored(window)) return false;
    if (monitor != nullptr) gtk_layer_set_monitor(window, monitor);
    struct Side {
        GtkLayerShellEdge edge;
        bool on;
        int margin;
    };
    const std::array<Side, 4> sides{
        {{GTK_LAYER_SHELL_EDGE_TOP, anchor.top, anchor.margin_top},
         {GTK_LAYER_SHELL_EDGE_BOTTOM, anchor.bottom, anchor.margin_bottom},
         {GTK_LAYER_SHELL_EDGE_LEFT, anchor.left, anchor.margin_left},
         {GTK_LAYER_SHELL_EDGE_RIGHT, anchor.right, anchor.margin_right}}};
    for (const auto& side : sides) {
        gtk_layer_set_anchor(window, side.edge, side.on ? TRUE : FALSE);
        gtk_layer_set_margin(window, side.edge, side.on ? side.margin : 0);
    }
    return true;
}

} // namespace vorla
