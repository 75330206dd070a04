#pragma once

#include <glib.h>

#include <memory>

namespace vorla {

struct GVariantUnref {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};

// Owns one reference of a GVariant.
using GVariantPtr = std::unique_ptr<GVariant, GVariantUnref>;

// Takes over the reference the caller holds: a new floating value (which
// becomes a full reference) or one a transfer-full call answered.
inline GVariantPtr own_variant(GVariant* value) {
    return GVariantPtr{value != nullptr ? g_variant_take_ref(value) : nullptr};
}

} // namespace vorla
