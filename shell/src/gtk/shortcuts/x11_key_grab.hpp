#pragma once

#include <gdk/gdk.h>

#include "platform/global_shortcuts.hpp"

namespace vorla {

// Global shortcuts on an X11 session without the portal: Vorla's keys
// grabbed on the root window of GTK's display, with NumLock and CapsLock
// either way, so the keys work whatever the lock keys say. A key another
// program holds already stays with it, and Vorla says so on stderr.
class X11KeyGrab final : public GlobalShortcuts {
public:
    X11KeyGrab() = default;
    ~X11KeyGrab() override;

    // Whether this process shows its windows on an X11 session: a grab under
    // XWayland would hear only the keys typed into X11 windows.
    static bool x11_session();

    void bind(Activated activated) override;
    void release() override;

private:
    static GdkFilterReturn on_event(GdkXEvent* xevent, GdkEvent*, gpointer data);
    void grab(bool take);

    Activated activated_;
    bool grabbed_ = false;
};

} // namespace vorla
