#pragma once

#include <string_view>

namespace vorla {

// A token the desktop gave to let Vorla take the keyboard focus (Wayland's
// xdg-activation). GTK keeps it and spends it on the next present() of a
// window; on X11 there is nothing to hand over.
void accept_activation_token(std::string_view token);

// A second start passes the launcher's token on to the running instance,
// which GTK reads under the older name it forwards between instances.
void forward_launch_token();

} // namespace vorla
