/*
 * Grabs Vorla's shortcut keys with Super+Alt on the X root window and turns matching presses into
 * shortcut actions. bind stores the callback, adds a GDK event filter on the root window and grabs
 * every key in kShortcuts under each lock combination; release undoes both in reverse order, and
 * the destructor calls it. on_event, run by GDK for X events on the root window, matches a press
 * against the same keys and hands the action to the stored callback.
 */
#include "gtk/shortcuts/x11_key_grab.hpp"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <array>
#include <cstdlib>
#include <string>

#include "core/shortcuts/shortcuts.hpp"
#include "glib/log.hpp"

namespace vorla {
namespace {

constexpr unsigned kModifiers = Mod4Mask | Mod1Mask; // Super+Alt
// NumLock is Mod2 on every common keymap.
constexpr std::array<unsigned, 4> kLockVariants{0, LockMask, Mod2Mask, LockMask | Mod2Mask};
constexpr unsigned kCountedModifiers = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

Display* x_display() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return nullptr;
    return GDK_DISPLAY_XDISPLAY(display);
}

KeyCode key_code(Display* display, const ShortcutInfo& shortcut) {
    const std::string name(1, shortcut.key);
    return XKeysymToKeycode(display, XStringToKeysym(name.c_str()));
}

} // namespace

X11KeyGrab::~X11KeyGrab() { release(); }

bool X11KeyGrab::x11_session() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return x_display() != nullptr && (wayland == nullptr || *wayland == '\0');
}

void X11KeyGrab::bind(Activated activated) {
    activated_ = std::move(activated);
    // The callback is stored before this check, so a second bind only swaps the callback and grabs
    // nothing again.
    if (grabbed_ || x_display() == nullptr) return;
    grabbed_ = true;
    gdk_window_add_filter(gdk_get_default_root_window(), on_event, this);
    grab(true);
}

void X11KeyGrab::release() {
    if (!grabbed_) return;
    grabbed_ = false;
    grab(false);
    gdk_window_remove_filter(gdk_get_default_root_window(), on_event, this);
}

void X11KeyGrab::grab(bool take) {
    Display* display = x_display();
    GdkDisplay* gdk_display = gdk_display_get_default();
    const Window root = DefaultRootWindow(display);
    for (const ShortcutInfo& shortcut : kShortcuts) {
        const KeyCode code = key_code(display, shortcut);
        // A character with no keysym, or no key for it on this keymap, gives code 0 and is
        // skipped.
        if (code == 0) continue;
        gdk_x11_display_error_trap_push(gdk_display);
        for (const unsigned lock : kLockVariants) {
            if (take) {
                XGrabKey(display, code, kModifiers | lock, root, False, GrabModeAsync,
                         GrabModeAsync);
            } else {
                XUngrabKey(display, code, kModifiers | lock, root);
            }
        }
        // The trap is popped per key, so a refused grab is reported for that key alone; ungrab
        // errors are dropped.
        if (gdk_x11_display_error_trap_pop(gdk_display) != 0 && take) {
            report_problem(key_label(shortcut) + " is taken by another program");
        }
    }
}

GdkFilterReturn X11KeyGrab::on_event(GdkXEvent* xevent, GdkEvent*, gpointer data) {
    auto* self = static_cast<X11KeyGrab*>(data);
    const auto* event = static_cast<XEvent*>(xevent);
    if (event->type != KeyPress) return GDK_FILTER_CONTINUE;
    // Lock bits are left out: NumLock on gives Mod4|Mod1|Mod2, which masks to Mod4|Mod1 and
    // matches, while an extra Shift or Control makes it differ and the press goes on.
    if ((event->xkey.state & kCountedModifiers) != kModifiers) return GDK_FILTER_CONTINUE;
    for (const ShortcutInfo& shortcut : kShortcuts) {
        if (event->xkey.keycode == key_code(event->xkey.display, shortcut)) {
            if (self->activated_) self->activated_(shortcut.action);
            // Removed so GDK does not handle the grabbed press any further.
            return GDK_FILTER_REMOVE;
        }
    }
    return GDK_FILTER_CONTINUE;
}

} // namespace vorla
