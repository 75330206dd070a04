#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "glib/cancellable.hpp"
#include "glib/gobject_ptr.hpp"
#include "glib/log.hpp"
#include "glib/signal.hpp"
#include "glib/source_id.hpp"
#include "glib/variant_ptr.hpp"
#include "main_loop.hpp"

namespace vorla {
namespace {

using testing::spin_until;

// Counts the finalizations of the objects it watches.
struct Finalized {
    void watch(gpointer object) {
        g_object_weak_ref(
            G_OBJECT(object), [](gpointer counter, GObject*) { ++*static_cast<int*>(counter); },
            &count);
    }
    int count = 0;
};

TEST(GlibOwnership, HandlesReleaseTheirReferenceOnce) {
    Finalized finalized;
    GObject* object = G_OBJECT(g_cancellable_new());
    finalized.watch(object);
    {
        const GObjectPtr<GObject> owner{object};
        {
            const GObjectPtr<GObject> second = share(object);
            EXPECT_EQ(second.get(), object);
        }
        EXPECT_EQ(finalized.count, 0) << "a shared handle gives back only its own reference";
    }
    EXPECT_EQ(finalized.count, 1);
    EXPECT_EQ(share<GObject>(nullptr), nullptr);

    // A value whose data is freed with its last reference: a floating one made
    // into a handle, a second reference taken and given back.
    int freed = 0;
    {
        const GVariantPtr value = own_variant(g_variant_new_from_data(
            G_VARIANT_TYPE_STRING, "sentinel", 9, TRUE,
            [](gpointer count) { ++*static_cast<int*>(count); }, &freed));
        EXPECT_FALSE(g_variant_is_floating(value.get()));
        const GVariantPtr again = own_variant(g_variant_ref(value.get()));
        EXPECT_STREQ(g_variant_get_string(again.get(), nullptr), "sentinel");
    }
    EXPECT_EQ(freed, 1);
}

TEST(GlibOwnership, ConnectionDisconnectsWhenItGoes) {
    const GObjectPtr<GCancellable> instance{g_cancellable_new()};
    int heard = 0;
    {
        Connection connection = scoped_connect<void(GCancellable*)>(
            instance.get(), "cancelled", [&heard](GCancellable*) { ++heard; });
        EXPECT_TRUE(connection);
        const Connection moved = std::move(connection);
        EXPECT_FALSE(connection) << "the id moves with the connection";
        EXPECT_TRUE(moved);
    }
    g_cancellable_cancel(instance.get());
    EXPECT_EQ(heard, 0) << "the handler was disconnected with its connection";

    // An instance finalized first leaves the connection nothing to do.
    const Connection outlived = [] {
        const GObjectPtr<GCancellable> brief{g_cancellable_new()};
        return scoped_connect<void(GCancellable*)>(brief.get(), "cancelled", [](GCancellable*) {});
    }();
    EXPECT_TRUE(outlived);
}

TEST(GlibOwnership, SourceIdRemovesItsSourceUnlessForgotten) {
    int fired = 0;
    const auto count = [](gpointer data) -> gboolean {
        ++*static_cast<int*>(data);
        return G_SOURCE_REMOVE;
    };
    { const SourceId dropped{g_timeout_add(0, count, &fired)}; }
    SourceId replaced{g_timeout_add(0, count, &fired)};
    replaced.reset(g_timeout_add(0, count, &fired));
    spin_until([&fired] { return fired >= 1; }, std::chrono::milliseconds{200});
    EXPECT_EQ(fired, 1) << "only the source held last ran";

    // One that ended by itself is forgotten, not removed a second time (GLib
    // would complain of a source id it no longer knows).
    replaced.forget();
    EXPECT_FALSE(replaced);
}

// An async call whose completion captures an object, as the shell's do; it
// counts every completion it is given, whatever the call's result. `token`
// rides along, so the test sees when GIO has let go of the completion.
void read_file_info(const Cancellable& cancellable, int& completed,
                    const std::shared_ptr<int>& token) {
    g_autoptr(GFile) file = g_file_new_for_path("/");
    const AsyncReady ready =
        cancellable.then([&completed, token](GObject* source, GAsyncResult* result) {
            g_autoptr(GFileInfo) info = g_file_query_info_finish(G_FILE(source), result, nullptr);
            ++completed;
        });
    g_file_query_info_async(file, G_FILE_ATTRIBUTE_STANDARD_TYPE, G_FILE_QUERY_INFO_NONE,
                            G_PRIORITY_DEFAULT, cancellable.get(), ready.callback, ready.data);
}

TEST(GlibOwnership, CancelledCallsDoNotRunTheirCompletion) {
    int completed = 0;
    auto token = std::make_shared<int>();
    const std::weak_ptr<int> watched = token;
    Cancellable kept;
    read_file_info(kept, completed, token);
    EXPECT_TRUE(spin_until([&completed] { return completed == 1; }));

    // Cancelled by hand, then a fresh call on the same owner.
    kept.cancel();
    read_file_info(kept, completed, token);
    EXPECT_TRUE(spin_until([&completed] { return completed == 2; }));

    completed = 0;
    {
        const Cancellable gone;
        read_file_info(gone, completed, token);
        read_file_info(gone, completed, token);
    }
    read_file_info(kept, completed, token);
    kept.cancel();
    token.reset();
    EXPECT_TRUE(spin_until([&watched] { return watched.expired(); }))
        << "GIO gave every completion back";
    EXPECT_EQ(completed, 0) << "no completion ran after its calls were cancelled";
}

TEST(GlibOwnership, ProblemsGoOutWithOnePrefix) {
    static std::string printed;
    printed.clear();
    const GPrintFunc before = g_set_printerr_handler([](const char* text) { printed += text; });
    report_problem("the tray item is gone");
    report_problem(std::string_view{"cut here, not further", 12});
    g_set_printerr_handler(before);
    EXPECT_EQ(printed, "vorla: the tray item is gone\nvorla: cut here, no\n");
}

} // namespace
} // namespace vorla
