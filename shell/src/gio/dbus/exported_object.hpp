#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>

#include "glib/gobject_ptr.hpp"

namespace vorla {

// One D-Bus interface served at an object path, taken off the bus again when
// this goes.
class ExportedObject {
public:
    ExportedObject() = default;
    ExportedObject(const ExportedObject&) = delete;
    ExportedObject& operator=(const ExportedObject&) = delete;
    ExportedObject(ExportedObject&& other) noexcept;
    ExportedObject& operator=(ExportedObject&& other) noexcept;
    ~ExportedObject();

    // Serves the first interface of `introspection` at `path`, calling the
    // vtable with `target`; the reason when it could not. Replaces what was
    // served before.
    std::optional<std::string> publish(GDBusConnection* connection, const char* path,
                                       const char* introspection,
                                       const GDBusInterfaceVTable& vtable, gpointer target);
    [[nodiscard]] bool published() const { return registration_ != 0; }
    void reset();

private:
    GObjectPtr<GDBusConnection> connection_;
    guint registration_ = 0;
};

} // namespace vorla
