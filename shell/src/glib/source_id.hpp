#pragma once

#include <glib.h>

#include <utility>

namespace vorla {

// A main-loop source by its id, removed when this goes, so a timer never
// fires into an object that is gone. A source that ends itself (its callback
// answers G_SOURCE_REMOVE) is `forget`-ed there instead.
class SourceId {
public:
    SourceId() = default;
    explicit SourceId(guint id) : id_{id} {}
    SourceId(const SourceId&) = delete;
    SourceId& operator=(const SourceId&) = delete;
    SourceId(SourceId&& other) noexcept : id_{std::exchange(other.id_, 0)} {}
    SourceId& operator=(SourceId&& other) noexcept {
        if (this != &other) reset(std::exchange(other.id_, 0));
        return *this;
    }
    ~SourceId() { reset(); }

    // Removes the source held, and holds `id` instead.
    void reset(guint id = 0) {
        if (id_ != 0) g_source_remove(id_);
        id_ = id;
    }
    // The source has ended by itself: there is nothing to remove.
    void forget() { id_ = 0; }
    explicit operator bool() const { return id_ != 0; }

private:
    guint id_ = 0;
};

} // namespace vorla
