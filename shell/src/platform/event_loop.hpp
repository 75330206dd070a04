#pragma once

namespace vorla {

// The application's event loop, as far as the shell's logic needs it.
class EventLoop {
public:
    virtual ~EventLoop() = default;

    // Asks the running loop to end; the process then exits with `code`.
    // Answers false when no loop is running to take the request.
    virtual bool request_exit(int code) = 0;
};

} // namespace vorla
