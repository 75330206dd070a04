#pragma once

#include <gio/gio.h>

#include <mutex>
#include <string>
#include <utility>

#include "glib/gobject_ptr.hpp"

namespace vorla {

// Answers org.freedesktop.DBus.Properties Get and GetAll for one interface at
// one path from a copy of its properties, on the bus connection's own thread.
// Hosts read every property again after each title signal; answering there
// spares the main loop a wake-up and a hand-off back to the bus thread each
// time. Calls it cannot answer (another interface, an unknown name, a Set)
// go on to the object's usual handlers.
class PropertyAnswers {
public:
    PropertyAnswers(GDBusConnection* connection, std::string path, std::string interface);
    PropertyAnswers(const PropertyAnswers&) = delete;
    PropertyAnswers& operator=(const PropertyAnswers&) = delete;
    ~PropertyAnswers();

    // Replaces the properties answered with `all`, an a{sv} (sunk if floating).
    void set(GVariant* all);

private:
    struct Shared {
        Shared(std::string path, std::string name)
            : object_path{std::move(path)}, interface_name{std::move(name)} {}
        Shared(const Shared&) = delete;
        Shared& operator=(const Shared&) = delete;
        ~Shared();
        GVariant* snapshot();

        std::string object_path;
        std::string interface_name;
        std::mutex mutex;
        GVariant* all = nullptr; // guarded by mutex
    };

    static GDBusMessage* on_message(GDBusConnection* connection, GDBusMessage* message,
                                    gboolean incoming, gpointer shared);
    static GVariant* answer(Shared& shared, GDBusMessage* message);

    GObjectPtr<GDBusConnection> connection_;
    Shared* shared_; // owned by the filter: freed once the bus thread is done with it
    guint filter_ = 0;
};

} // namespace vorla
