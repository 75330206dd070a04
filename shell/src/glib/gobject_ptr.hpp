#pragma once

#include <glib-object.h>

#include <memory>

namespace vorla {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

// Owns one reference of a GObject.
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Takes a reference of its own to an object someone else owns.
template <typename T>
GObjectPtr<T> share(T* object) {
    return GObjectPtr<T>{object != nullptr ? static_cast<T*>(g_object_ref(object)) : nullptr};
}

} // namespace vorla
