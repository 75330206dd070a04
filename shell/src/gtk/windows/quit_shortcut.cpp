/*
 * Adds a "quit" action to the main window's action map and binds Primary+Q to win.quit on the
 * application. It does nothing when the main window is missing, is not an action map, or belongs
 * to no application.
 */
#include "gtk/windows/quit_shortcut.hpp"

#include <gtk/gtk.h>

#include <array>
#include <utility>

#include "core/app/config.hpp"
#include "glib/signal.hpp"

namespace vorla {

void add_quit_shortcut(GtkWindows& windows, std::function<void()> quit) {
    const AppWindow* main = windows.find(kMainLabel);
    if (main == nullptr || !G_IS_ACTION_MAP(main->window)) return;
    GtkApplication* app = gtk_window_get_application(main->window);
    if (app == nullptr) return;
    g_autoptr(GSimpleAction) action = g_simple_action_new("quit", nullptr);
    // The handler takes ownership of quit; g_autoptr drops this local reference once the action
    // map holds its own.
    connect<void(GSimpleAction*, GVariant*)>(
        action, "activate", [quit = std::move(quit)](GSimpleAction*, GVariant*) { quit(); });
    // A window action: the popup, which has a Quit button of its own, has none.
    g_action_map_add_action(G_ACTION_MAP(main->window), G_ACTION(action));
    // GTK reads the accelerator list up to a null entry.
    static constexpr std::array<const char*, 2> kAccels{"<Primary>q", nullptr};
    gtk_application_set_accels_for_action(app, "win.quit", kAccels.data());
}

} // namespace vorla
