#pragma once

#include "platform/presence.hpp"

namespace vorla {

// The X server's idle time, from its screen-saver extension, on GTK's own
// X11 connection. Under XWayland it counts only input to X11 programs, so
// the desktop's own idle services come first where they exist.
class X11Idle final : public IdleSource {
public:
    void query(Answer answer) override;
    void cancel() override {}
};

} // namespace vorla
