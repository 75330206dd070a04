/*
 * Tests PropertyAnswers, which answers Properties calls for the StatusNotifierItem interface at
 * one path on a private bus, while a second interface at the same path is served by a plain GDBus
 * get_property handler. The fixture registers that second interface in SetUp, before any
 * PropertyAnswers exists. A client connection then calls the service connection's unique name and
 * spins the main loop until the reply comes. Every value handed to PropertyAnswers is a string
 * whose free callback bumps an atomic counter. After each answers object goes out of scope, the
 * tests wait until both values are freed, whether or not the call wanted a reply.
 */
#include "gio/dbus/property_answers.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "main_loop.hpp"

namespace vorla {
namespace {

using testing::PrivateBus;
using testing::spin_until;

constexpr const char* kPath = "/StatusNotifierItem";
constexpr const char* kItem = "org.kde.StatusNotifierItem";
// Every call the tests send goes to the standard properties interface, never to the item interface
// itself.
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

// Each answered value counts itself once it is freed, on whichever thread
// drops the last reference.
GVariant* counted_string(const char* text, std::size_t size, std::atomic<int>& released) {
    // The inner string points at the caller's buffer and calls the lambda with &released when its
    // data is freed; the outer variant wrapping lets item_properties add it with the "@v" format.
    return g_variant_new_variant(g_variant_new_from_data(
        G_VARIANT_TYPE_STRING, text, size, TRUE,
        [](gpointer count) { ++*static_cast<std::atomic<int>*>(count); }, &released));
}

// Builds an a{sv} holding Title and Status, each a counted string, so freeing the whole dictionary
// raises released by exactly kCountedValues.
GVariant* item_properties(std::atomic<int>& released) {
    // sizeof counts the trailing NUL, which the serialised form of a GVariant string includes, so
    // "Vorla" is passed as 6 bytes.
    static constexpr char kTitle[] = "Vorla";
    static constexpr char kStatus[] = "Active";
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&builder, "{s@v}", "Title",
                          counted_string(kTitle, sizeof kTitle, released));
    g_variant_builder_add(&builder, "{s@v}", "Status",
                          counted_string(kStatus, sizeof kStatus, released));
    return g_variant_builder_end(&builder);
}
// Must equal the number of counted_string calls in item_properties, or the release checks wait for
// a count that never comes.
constexpr int kCountedValues = 2;

// Another interface at the same path, served by GDBus's usual handlers: what
// the answers pass on must reach it.
constexpr const char* kOtherXml =
    "<node><interface name='dev.vorla.Test.Other'>"
    "<property name='Name' type='s' access='read'/></interface></node>";

// Returns the same string whatever property or interface is asked, so every read of the other
// interface answers 'handler'.
GVariant* other_property(GDBusConnection*, const char*, const char*, const char*, const char*,
                         GError**, gpointer) {
    return g_variant_new_string("handler");
}

// One row of a call table: a label for the trace, the object path, the Properties method, its
// arguments and the reply text expected.
struct Call {
    const char* what;
    const char* path;
    const char* method;
    const char* arguments; // GVariant text
    const char* reply;     // printed reply body, or "error"
};

class PropertyAnswersTest : public ::testing::Test {
protected:
    // Both connections are made when the fixture is built, before SetUp runs; the registration
    // here exists before each test constructs its PropertyAnswers at the same path.
    void SetUp() override {
        ASSERT_TRUE(service_ && client_);
        // Only get_property is filled in; method calls and Set on this interface fall to GDBus's
        // own handling.
        static const GDBusInterfaceVTable vtable{nullptr, other_property, nullptr, {}};
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kOtherXml, nullptr);
        other_ = g_dbus_connection_register_object(service_.get(), kPath, node->interfaces[0],
                                                   &vtable, nullptr, nullptr, nullptr);
        g_dbus_node_info_unref(node);
        ASSERT_NE(other_, 0U);
    }
    // Removes the registration made in SetUp, on the same connection.
    void TearDown() override { g_dbus_connection_unregister_object(service_.get(), other_); }

    // The reply's body as text, or "error" when the call failed.
    std::string call(const Call& c, GDBusCallFlags flags = G_DBUS_CALL_FLAGS_NO_AUTO_START) {
        // answer and done live on this frame and the reply callback writes to them through the
        // Wait pointers, so the spin below must see done before returning.
        std::string answer;
        bool done = false;
        struct Wait {
            std::string* answer;
            bool* done;
        } wait{&answer, &done};
        g_dbus_connection_call(
            client_.get(), g_dbus_connection_get_unique_name(service_.get()), c.path, kProperties,
            c.method, g_variant_new_parsed(c.arguments), nullptr, flags, 2000, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                auto* w = static_cast<Wait*>(data);
                GVariant* body =
                    g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
                if (body != nullptr) {
                    // Printing without type annotations gives texts such as "(<'Vorla'>,)", which
                    // the tables compare against.
                    g_autofree char* text = g_variant_print(body, FALSE);
                    *w->answer = text;
                    g_variant_unref(body);
                } else {
                    *w->answer = "error";
                }
                *w->done = true;
            },
            &wait);
        // If the wait times out the test fails here and the empty answer is returned.
        EXPECT_TRUE(spin_until([&] { return done; }));
        return answer;
    }

    // A call that asks for no reply, then one that does: the bus thread has
    // handled the first once the second is answered.
    void send_without_reply(const Call& c) {
        GDBusMessage* message = g_dbus_message_new_method_call(
            g_dbus_connection_get_unique_name(service_.get()), c.path, kProperties, c.method);
        g_dbus_message_set_body(message, g_variant_new_parsed(c.arguments));
        g_dbus_message_set_flags(message, G_DBUS_MESSAGE_FLAGS_NO_REPLY_EXPECTED);
        g_dbus_connection_send_message(client_.get(), message, G_DBUS_SEND_MESSAGE_FLAGS_NONE,
                                       nullptr, nullptr);
        // The sent message is released here, after the send.
        g_object_unref(message);
        // The barrier reads the other interface; its reply is not checked, only that it arrives.
        call({"barrier", kPath, "GetAll", "('dev.vorla.Test.Other',)", ""});
    }

    // One bus serves every test in the binary; each fixture still opens its own two connections on
    // it.
    static PrivateBus& bus() {
        static PrivateBus shared;
        return shared;
    }

    GObjectPtr<GDBusConnection> service_ = bus().connect();
    GObjectPtr<GDBusConnection> client_ = bus().connect();
    // Registration id from SetUp; 0 until then.
    guint other_ = 0;
};

TEST_F(PropertyAnswersTest, AnswersItsOwnReadsPassesOnTheRestAndReleasesEveryValue) {
    // Reads of the item interface come from the answers, reads of the other interface come from
    // its handler, and a missing name, another path, Set or a short argument list all fail.
    const Call calls[] = {
        {"Get", kPath, "Get", "('org.kde.StatusNotifierItem', 'Title')", "(<'Vorla'>,)"},
        {"GetAll", kPath, "GetAll", "('org.kde.StatusNotifierItem',)",
         "({'Title': <'Vorla'>, 'Status': <'Active'>},)"},
        {"unknown name", kPath, "Get", "('org.kde.StatusNotifierItem', 'Nope')", "error"},
        {"other interface, Get", kPath, "Get", "('dev.vorla.Test.Other', 'Name')",
         "(<'handler'>,)"},
        {"other interface, GetAll", kPath, "GetAll", "('dev.vorla.Test.Other',)",
         "({'Name': <'handler'>},)"},
        {"other path", "/Elsewhere", "Get", "('org.kde.StatusNotifierItem', 'Title')", "error"},
        {"Set", kPath, "Set", "('org.kde.StatusNotifierItem', 'Title', <'x'>)", "error"},
        {"Get without a name", kPath, "Get", "('org.kde.StatusNotifierItem',)", "error"},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        // A fresh counter per row, so each row checks only the values it set.
        std::atomic<int> released{0};
        {
            // The answers object and its values live only for this block; its end is what should
            // free them.
            PropertyAnswers answers{service_.get(), kPath, kItem};
            answers.set(item_properties(released));
            EXPECT_EQ(call(c), c.reply);
        }
        // Release may come on the bus thread, so the count is polled for up to two seconds rather
        // than read once.
        EXPECT_TRUE(spin_until([&] { return released == kCountedValues; }, std::chrono::seconds{2}))
            << released << " of " << kCountedValues << " values released";
    }
}

// Gets sent with no reply expected must free their values just as answered ones do, for each of
// the two names.
TEST_F(PropertyAnswersTest, ReadsThatWantNoReplyReleaseTheirValueToo) {
    for (const char* name : {"Title", "Status"}) {
        SCOPED_TRACE(name);
        std::atomic<int> released{0};
        {
            PropertyAnswers answers{service_.get(), kPath, kItem};
            answers.set(item_properties(released));
            const std::string arguments =
                std::string{"('org.kde.StatusNotifierItem', '"} + name + "')";
            // The expected reply is unused here; send_without_reply only returns once the barrier
            // call is answered.
            send_without_reply({name, kPath, "Get", arguments.c_str(), ""});
        }
        EXPECT_TRUE(spin_until([&] { return released == kCountedValues; }, std::chrono::seconds{2}))
            << released << " of " << kCountedValues << " values released";
    }
}

} // namespace
} // namespace vorla
