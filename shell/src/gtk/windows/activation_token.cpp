/*
 * Carries xdg-activation tokens between starts. A GtkApplication subclass puts a second start's
 * XDG_ACTIVATION_TOKEN into the platform data sent to the running instance, and that instance
 * hands the token to GDK just before the activation is emitted. accept_launch_token does the same
 * for the token of the first start and then removes the variable from the environment.
 */
#include "gtk/windows/activation_token.hpp"

#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

#include <string>

namespace {

constexpr const char* kTokenVariable = "XDG_ACTIVATION_TOKEN";
constexpr const char* kTokenKey = "activation-token";

struct VorlaApplication {
    GtkApplication parent;
};

struct VorlaApplicationClass {
    GtkApplicationClass parent_class;
};

// The subclass exists only to override two GApplication virtual functions; it adds no state of its
// own.
G_DEFINE_TYPE(VorlaApplication, vorla_application, GTK_TYPE_APPLICATION)

// A second start: its launcher's token goes along with the activation. GLib
// does this itself from 2.76 on.
void add_platform_data(GApplication* app, GVariantBuilder* builder) {
    // Chains up first, so GApplication's own platform data stays in the builder next to the token.
    G_APPLICATION_CLASS(vorla_application_parent_class)->add_platform_data(app, builder);
    const char* token = g_getenv(kTokenVariable);
    // glib_check_version returns null when GLib is at least 2.76, so the key is added only on
    // older GLib; an unset or empty variable adds nothing.
    if (token != nullptr && *token != '\0' && glib_check_version(2, 76, 0) != nullptr) {
        g_variant_builder_add(builder, "{sv}", kTokenKey, g_variant_new_string(token));
    }
}

// The running instance, just before it handles another start's activation.
void before_emit(GApplication* app, GVariant* platform_data) {
    G_APPLICATION_CLASS(vorla_application_parent_class)->before_emit(app, platform_data);
    const char* token = nullptr;
    // The "&s" format borrows the string from platform_data without copying it; a start that sent
    // no token changes nothing.
    if (g_variant_lookup(platform_data, kTokenKey, "&s", &token)) {
        vorla::accept_activation_token(token);
    }
}

void vorla_application_class_init(VorlaApplicationClass* klass) {
    G_APPLICATION_CLASS(klass)->add_platform_data = add_platform_data;
    G_APPLICATION_CLASS(klass)->before_emit = before_emit;
}

void vorla_application_init(VorlaApplication*) {}

} // namespace

namespace vorla {

void accept_activation_token(std::string_view token) {
#ifdef GDK_WINDOWING_WAYLAND
    GdkDisplay* display = gdk_display_get_default();
    // An empty token, no default display or a display that is not Wayland sets nothing.
    if (token.empty() || display == nullptr || !GDK_IS_WAYLAND_DISPLAY(display)) return;
    gdk_wayland_display_set_startup_notification_id(display, std::string{token}.c_str());
#else
    (void)token;
#endif
}

GtkApplication* new_application_passing_tokens(const char* id) {
    return GTK_APPLICATION(g_object_new(vorla_application_get_type(), "application-id", id, "flags",
                                        G_APPLICATION_DEFAULT_FLAGS, nullptr));
}

void accept_launch_token() {
    const char* token = g_getenv(kTokenVariable);
    // With no variable set there is nothing to accept or unset.
    if (token == nullptr) return;
    accept_activation_token(token);
    // A token is good for one activation: programs Vorla starts must not reuse it.
    g_unsetenv(kTokenVariable);
}

} // namespace vorla
