/*
 * Keeps one D-Bus object registration together with a reference to its connection, so it can
 * unregister itself on reset, on move-assignment and on destruction. A move hands the registration
 * over and leaves the source with id 0, which reset treats as nothing served.
 */
#include "gio/dbus/exported_object.hpp"

#include <utility>

namespace vorla {

ExportedObject::ExportedObject(ExportedObject&& other) noexcept
    : connection_{std::move(other.connection_)},
      registration_{std::exchange(other.registration_, 0)} {}

ExportedObject& ExportedObject::operator=(ExportedObject&& other) noexcept {
    if (this != &other) {
        // The target's own registration is removed before it takes over the other's.
        reset();
        connection_ = std::move(other.connection_);
        registration_ = std::exchange(other.registration_, 0);
    }
    return *this;
}

ExportedObject::~ExportedObject() { reset(); }

std::optional<std::string> ExportedObject::publish(GDBusConnection* connection, const char* path,
                                                   const char* introspection,
                                                   const GDBusInterfaceVTable& vtable,
                                                   gpointer target) {
    // Any earlier registration goes first, so a failure below leaves nothing served.
    reset();
    g_autoptr(GError) error = nullptr;
    g_autoptr(GDBusNodeInfo) info = g_dbus_node_info_new_for_xml(introspection, &error);
    if (info == nullptr) return std::string{error->message};
    // Only the first interface in the introspection data is registered. The connection reference
    // is taken only after this succeeds.
    registration_ = g_dbus_connection_register_object(connection, path, info->interfaces[0],
                                                      &vtable, target, nullptr, &error);
    if (registration_ == 0) return std::string{error->message};
    connection_.reset(G_DBUS_CONNECTION(g_object_ref(connection)));
    return std::nullopt;
}

void ExportedObject::reset() {
    if (registration_ != 0) g_dbus_connection_unregister_object(connection_.get(), registration_);
    registration_ = 0;
    connection_.reset();
}

} // namespace vorla
