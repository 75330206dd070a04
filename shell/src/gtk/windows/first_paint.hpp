#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string_view>

#include "platform/windows.hpp"

namespace vorla {

// WebKit lays out and paints nothing for a view that has never been mapped, so
// the first showing of a hidden window waited for its page's whole first
// paint: a blank card for up to a second after the tray click. This maps the
// hidden window once from the start, where it can be neither seen nor clicked
// nor focused, and hides it again once its page has drawn its first render;
// later showings find the content painted. A showing asked for meanwhile waits
// for that render instead of flashing an empty card, then goes through
// `windows` as usual.
void paint_while_hidden(GtkWindow* window, WebKitWebView* view, Windows& windows,
                        std::string_view label);

// While that first mapping goes on, the window counts as shown only once a
// showing was asked for.
[[nodiscard]] bool painting_while_hidden(GtkWindow* window);
[[nodiscard]] bool shown_after_paint(GtkWindow* window);

// Each answers whether the first mapping is going on, and takes the request
// for when it ends: to show the window (where it was last placed), to place
// it, or not to show it after all.
bool show_after_paint(GtkWindow* window);
bool place_after_paint(GtkWindow* window, int x, int y);
bool hide_after_paint(GtkWindow* window);

} // namespace vorla
