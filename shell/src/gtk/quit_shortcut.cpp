/*
 * Binds Primary+Q to a "quit" action on the main window through that window's application. It does
 * nothing when the main window is missing, is not an action map, or has no application yet.
 */
#include "gtk/quit_shortcut.hpp"

#include <gtk/gtk.h>

#include <utility>

#include "app/config.hpp"

namespace vorla {

void add_quit_shortcut(GtkWindows& windows, std::function<void()> quit) {
    const AppWindow* main = windows.find(kMainLabel);
    if (main == nullptr || !G_IS_ACTION_MAP(main->window)) return;
    GtkApplication* app = gtk_window_get_application(main->window);
    if (app == nullptr) return;
    g_autoptr(GSimpleAction) action = g_simple_action_new("quit", nullptr);
    // The heap copy of quit belongs to the signal connection; its destroy notify deletes the copy
    // when the connection goes away.
    g_signal_connect_data(
        action, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer data) {
            (*static_cast<std::function<void()>*>(data))();
        }),
        new std::function<void()>{std::move(quit)},
        [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
        G_CONNECT_DEFAULT);
    // A window action: the popup, which has a Quit button of its own, has none.
    g_action_map_add_action(G_ACTION_MAP(main->window), G_ACTION(action));
    // The list is NULL-terminated, as GTK expects; "win.quit" names the window action added above.
    static const char* const kAccels[] = {"<Primary>q", nullptr};
    gtk_application_set_accels_for_action(app, "win.quit", kAccels);
}

} // namespace vorla
