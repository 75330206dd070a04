#pragma once

#include <glib.h>

#include <functional>
#include <memory>

#include "platform/presence.hpp"

namespace vorla {

// The X server's idle time, from its screen-saver extension on GTK's own X11
// connection, and the next input, from an alarm on the server's idle counter
// (the sync extension) on a connection of our own, opened the first time
// input is watched. XWayland sees only input to X11 programs, so there
// it cannot tell, and the desktop's own idle services answer instead.
class X11Idle final : public IdleSource {
public:
    X11Idle();
    X11Idle(const X11Idle&) = delete;
    X11Idle& operator=(const X11Idle&) = delete;
    ~X11Idle() override;

    void query(Answer answer) override;
    bool watch_activity(std::function<void()> active) override;
    void cancel() override;

private:
    struct Connection;

    bool open_watch_connection();
    void arm_alarm(bool on);
    static gboolean on_readable(gint fd, GIOCondition condition, gpointer self);

    std::unique_ptr<Connection> connection_;
    bool unavailable_ = false;
    guint source_ = 0;
    std::function<void()> active_;
};

} // namespace vorla
