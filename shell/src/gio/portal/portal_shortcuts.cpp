/*
 * Binds global shortcuts through the portal in two request rounds. bind registers the application
 * id, subscribes to Activated, and calls CreateSession. on_session then stores the session handle
 * and calls BindShortcuts with the shortcut table. Each round goes through request, which listens
 * on the expected Request path for Response and keeps the member function for the results in
 * answer_, so only one round is pending at a time. wanted_ records whether the caller still wants
 * shortcuts, so a release during a round closes the session once it arrives. Activated presses are
 * matched to the stored session and mapped to an action for the caller.
 */
#include "gio/portal/portal_shortcuts.hpp"

#include <memory>
#include <string>
#include <utility>

#include "core/shortcuts/shortcuts.hpp"
#include "glib/log.hpp"

namespace vorla {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kInterface = "org.freedesktop.portal.GlobalShortcuts";
constexpr int kProbeTimeoutMs = 3000;

// Where the portal puts the Request object for a call with this handle_token.
std::string request_path(GDBusConnection* bus, const std::string& token) {
    // A unique name such as :1.42 becomes 1_42, as the portal's request path rule requires.
    std::string sender = g_dbus_connection_get_unique_name(bus);
    if (!sender.empty() && sender.front() == ':') sender.erase(0, 1);
    for (char& c : sender) {
        if (c == '.') c = '_';
    }
    // For example, token vorla1 from :1.42 gives
    // /org/freedesktop/portal/desktop/request/1_42/vorla1.
    return std::string{kPortalPath} + "/request/" + sender + "/" + token;
}

// Builds one (id, options) entry for each entry of kShortcuts, each with its description and the
// trigger that portal_trigger gives.
GVariant* shortcut_list() {
    GVariantBuilder list;
    g_variant_builder_init(&list, G_VARIANT_TYPE("a(sa{sv})"));
    for (const ShortcutInfo& shortcut : kShortcuts) {
        GVariantBuilder options;
        g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&options, "{sv}", "description",
                              g_variant_new_string(std::string{shortcut.description}.c_str()));
        g_variant_builder_add(&options, "{sv}", "preferred_trigger",
                              g_variant_new_string(portal_trigger(shortcut).c_str()));
        // A GVariantBuilder pointer given for the a{sv} part is ended and added in place.
        g_variant_builder_add(&list, "(sa{sv})", std::string{shortcut.id}.c_str(), &options);
    }
    return g_variant_builder_end(&list);
}

GVariant* token_options(const std::string& token) {
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    return g_variant_builder_end(&options);
}

// Takes back ownership of the callback that probe released and frees it after one call. The call
// gets true for any reply and false for any error, including the timeout.
void on_probed(GObject* source, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<std::function<void(bool)>> found{
        static_cast<std::function<void(bool)>*>(data)};
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
    (*found)(reply != nullptr);
}

} // namespace

PortalShortcuts::PortalShortcuts(GDBusConnection* session_bus, std::string application_id)
    : bus_{G_DBUS_CONNECTION(g_object_ref(session_bus))},
      application_id_{std::move(application_id)},
      cancellable_{g_cancellable_new()} {}

PortalShortcuts::~PortalShortcuts() {
    // Calls under way end cancelled, and their callbacks then leave `this` alone.
    g_cancellable_cancel(cancellable_.get());
    stop_request();
    if (activated_subscription_ != 0) {
        g_dbus_connection_signal_unsubscribe(bus_.get(), activated_subscription_);
    }
}

void PortalShortcuts::probe(GDBusConnection* session_bus, std::function<void(bool)> found) {
    // The version property answers only where the portal has the interface.
    auto call = std::make_unique<std::function<void(bool)>>(std::move(found));
    // No cancellable is used: the call holds only the callback, not an object, so it may finish
    // after its caller is gone.
    g_dbus_connection_call(session_bus, kPortalName, kPortalPath, "org.freedesktop.DBus.Properties",
                           "Get", g_variant_new("(ss)", kInterface, "version"),
                           G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, kProbeTimeoutMs, nullptr,
                           on_probed, call.release());
}

// Stores the listener and marks shortcuts wanted on every call. A new session is started only when
// none exists and no round is pending.
void PortalShortcuts::bind(Activated activated) {
    activated_ = std::move(activated);
    wanted_ = true;
    if (!session_.empty() || answer_ != nullptr) return; // bound, or on its way
    register_application();
    // Subscribed once; the destructor unsubscribes.
    if (activated_subscription_ == 0) {
        activated_subscription_ = g_dbus_connection_signal_subscribe(
            bus_.get(), kPortalName, kInterface, "Activated", kPortalPath, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE, on_activated, this, nullptr);
    }
    // Tokens count up (vorla1, vorla2, ...), so each request gets its own Request path.
    const std::string token = "vorla" + std::to_string(++tokens_);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "session_handle_token",
                          g_variant_new_string(token.c_str()));
    // The same token serves as both handle_token and session_handle_token.
    request("CreateSession", token, g_variant_new("(a{sv})", &options),
            &PortalShortcuts::on_session);
}

// While a round is pending, only wanted_ is cleared, and on_session or on_bound closes the session
// when the answer comes. With no session, there is nothing to close.
void PortalShortcuts::release() {
    wanted_ = false;
    if (answer_ != nullptr) return; // the session is closed once it has come
    if (session_.empty()) return;
    // Sent with no callback and no cancellable, so the call can outlive `this`.
    g_dbus_connection_call(bus_.get(), kPortalName, session_.c_str(),
                           "org.freedesktop.portal.Session", "Close", nullptr, nullptr,
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
    session_.clear();
}

void PortalShortcuts::register_application() {
    // A program outside a sandbox tells the portal its id itself, before any
    // other call; older portals have no registry and go by the process.
    if (registered_) return;
    // Set before the call, so Register is sent at most once, whatever its outcome.
    registered_ = true;
    g_dbus_connection_call(bus_.get(), kPortalName, kPortalPath,
                           "org.freedesktop.host.portal.Registry", "Register",
                           g_variant_new("(sa{sv})", application_id_.c_str(), nullptr), nullptr,
                           G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(), nullptr, nullptr);
}

void PortalShortcuts::request(const char* method, const std::string& token, GVariant* parameters,
                              Answer answer) {
    // Dropping the previous round first means a late Response for it finds no subscription and no
    // answer.
    stop_request();
    answer_ = answer;
    response_subscription_ = g_dbus_connection_signal_subscribe(
        bus_.get(), kPortalName, "org.freedesktop.portal.Request", "Response",
        request_path(bus_.get(), token).c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE, on_response,
        this, nullptr);
    // The direct reply is only the Request object's path; the results arrive in Response.
    g_dbus_connection_call(bus_.get(), kPortalName, kPortalPath, kInterface, method, parameters,
                           G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(),
                           on_call_done, this);
}

void PortalShortcuts::stop_request() {
    answer_ = nullptr;
    if (response_subscription_ != 0) {
        g_dbus_connection_signal_unsubscribe(bus_.get(), response_subscription_);
        response_subscription_ = 0;
    }
}

void PortalShortcuts::on_call_done(GObject* source, GAsyncResult* result, gpointer data) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    // On cancellation `this` may be gone, so it is left alone. Any other failure is reported and
    // the pending round dropped, which lets a later bind start over.
    if (reply != nullptr || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
    report_problem(std::string{"the desktop refused global shortcuts: "} + error->message);
    static_cast<PortalShortcuts*>(data)->stop_request();
}

void PortalShortcuts::on_response(GDBusConnection*, const char*, const char*, const char*,
                                  const char*, GVariant* parameters, gpointer data) {
    auto* self = static_cast<PortalShortcuts*>(data);
    // Copied before stop_request clears it, so each round is answered at most once.
    const Answer answer = self->answer_;
    self->stop_request();
    // A Response with no pending round, or of an unexpected shape, is ignored.
    if (answer == nullptr || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) return;
    guint32 code = 2;
    g_autoptr(GVariant) results = nullptr;
    g_variant_get(parameters, "(u@a{sv})", &code, &results);
    if (code != 0) {
        // Cancelled by the user (1) or failed (2): no shortcuts this time.
        report_problem("the desktop gave no global shortcuts (answer " + std::to_string(code) +
                       ")");
        return;
    }
    (self->*answer)(results);
}

void PortalShortcuts::on_session(GVariant* results) {
    const char* handle = nullptr;
    // A string in the interface's description, an object path in some portals.
    if (!g_variant_lookup(results, "session_handle", "&s", &handle) &&
        !g_variant_lookup(results, "session_handle", "&o", &handle)) {
        return;
    }
    // session_ is set before the wanted_ check so that release can close it.
    session_ = handle;
    if (!wanted_) {
        release();
        return;
    }
    // A fresh token for the BindShortcuts round; the empty string is the parent window argument.
    const std::string token = "vorla" + std::to_string(++tokens_);
    request("BindShortcuts", token,
            g_variant_new("(o@a(sa{sv})s@a{sv})", session_.c_str(), shortcut_list(), "",
                          token_options(token)),
            &PortalShortcuts::on_bound);
}

// A release asked for while binding takes effect here; otherwise the session stays bound.
void PortalShortcuts::on_bound(GVariant*) {
    if (!wanted_) release();
}

void PortalShortcuts::on_activated(GDBusConnection*, const char*, const char*, const char*,
                                   const char*, GVariant* parameters, gpointer data) {
    auto* self = static_cast<PortalShortcuts*>(data);
    // Activated carries the session path, shortcut id, timestamp and options; signals of any other
    // shape are dropped.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(osta{sv})"))) return;
    const char* session = nullptr;
    const char* id = nullptr;
    g_variant_get(parameters, "(&o&sta{sv})", &session, &id, nullptr, nullptr);
    // Presses for another session, presses before a session exists, and presses with no listener
    // are all ignored.
    if (self->session_.empty() || self->session_ != session || !self->activated_) return;
    // Ids that shortcut_action does not know map to nothing and are dropped.
    if (const std::optional<ShortcutAction> action = shortcut_action(id)) self->activated_(*action);
}

} // namespace vorla
