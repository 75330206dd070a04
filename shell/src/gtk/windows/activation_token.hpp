#pragma once

#include <gtk/gtk.h>

#include <string_view>

namespace vorla {

// A token the desktop gave to let Vorla take the keyboard focus (Wayland's
// xdg-activation). GTK keeps it and spends it on the next present() of a
// window; on X11 there is nothing to hand over.
void accept_activation_token(std::string_view token);

// The application, passing a launcher's token from a second start to the
// running instance, and taking the one Vorla itself was started with.
GtkApplication* new_application_passing_tokens(const char* id);

// Takes the token Vorla was started with, once the display is open.
void accept_launch_token();

} // namespace vorla
