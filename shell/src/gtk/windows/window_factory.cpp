#include "gtk/windows/window_factory.hpp"

#include <memory>
#include <string>
#include <utility>

#include "core/app/page_url.hpp"
#include "core/app/window_rules.hpp"
#include "glib/signal.hpp"
#include "gtk/windows/first_paint.hpp"
#include "wayland/layer_popup.hpp"

namespace vorla {
namespace {

void connect_rules(GtkWindow* window, Windows& windows, std::string_view label,
                   TrayShown tray_shown) {
    connect<gboolean(GtkWidget*, GdkEvent*)>(
        window, "delete-event",
        [&windows, label = std::string{label}, tray_shown = std::move(tray_shown)](GtkWidget*,
                                                                                   GdkEvent*) {
            const bool tray = !tray_shown || tray_shown();
            return static_cast<gboolean>(apply_window_rules(windows, label,
                                                            WindowEvent::CloseRequested,
                                                            tray) == CloseVerdict::Refuse);
        });
    // A window hidden while focused is told so by a focus-out that can still be
    // queued when it is shown again at once (two quick tray clicks): only a
    // focus-out after a focus-in since the last show is a loss of focus.
    auto focused = std::make_shared<bool>(false);
    connect<void(GtkWidget*)>(window, "map", [focused](GtkWidget*) { *focused = false; });
    connect<gboolean(GtkWidget*, GdkEvent*)>(window, "focus-in-event",
                                             [focused](GtkWidget*, GdkEvent*) -> gboolean {
                                                 *focused = true;
                                                 return FALSE;
                                             });
    connect<gboolean(GtkWidget*, GdkEvent*)>(
        window, "focus-out-event",
        [&windows, label = std::string{label}, focused](GtkWidget*, GdkEvent*) -> gboolean {
            if (std::exchange(*focused, false)) {
                apply_window_rules(windows, label, WindowEvent::FocusLost);
            }
            return FALSE;
        });
}

const char* navigation_target(WebKitPolicyDecision* decision) {
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(navigation);
    return webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
}

// A view only ever shows its own page: links, script navigation and files
// dropped onto a window must not replace it, and no new windows open.
void lock_navigation(WebKitWebView* view, std::string_view page_address) {
    connect<gboolean(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType)>(
        view, "decide-policy",
        [page = std::string{page_address}](WebKitWebView*, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type) -> gboolean {
            if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
                (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                 !is_own_page(navigation_target(decision), page))) {
                webkit_policy_decision_ignore(decision);
                return TRUE;
            }
            return FALSE;
        });
}

// If the web process dies (a crash, or the system killing it), the page is
// loaded again: the task list comes back from storage and the clock goes on.
void reload_after_crash(WebKitWebView* view, std::string_view page_address) {
    connect<void(WebKitWebView*, WebKitWebProcessTerminationReason)>(
        view, "web-process-terminated",
        [url = page_url(page_address)](WebKitWebView* crashed, WebKitWebProcessTerminationReason) {
            webkit_web_view_load_uri(crashed, url.c_str());
        });
}

WebKitWebView* create_view(WebKitWebContext* context, WebKitUserContentManager* content,
                           WebKitWebView* related) {
    GtkWidget* view = related != nullptr
                          ? GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related,
                                                    "user-content-manager", content, nullptr))
                          : GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                                    "user-content-manager", content, nullptr));
    // Media, WebGL, WebAudio and WebRTC: the page uses none of them (measured: a
    // little less memory at idle, 2.4 MiB of distinct pages).
    g_object_set(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)), "enable-media", FALSE,
                 "enable-mediasource", FALSE, "enable-encrypted-media", FALSE,
                 "enable-media-stream", FALSE, "enable-webrtc", FALSE, "enable-webgl", FALSE,
                 "enable-webaudio", FALSE, nullptr);
    return WEBKIT_WEB_VIEW(view);
}

void make_transparent(GtkWindow* window, WebKitWebView* view) {
    GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window));
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen); visual != nullptr) {
        gtk_widget_set_visual(GTK_WIDGET(window), visual);
    }
    gtk_widget_set_app_paintable(GTK_WIDGET(window), TRUE);
    const GdkRGBA clear{0.0, 0.0, 0.0, 0.0};
    webkit_web_view_set_background_color(view, &clear);
}

void apply_options(GtkWindow* window, WebKitWebView* view, const WindowConfig& config) {
    if (config.title) gtk_window_set_title(window, std::string{*config.title}.c_str());
    gtk_window_set_default_size(window, config.width, config.height);
    if (!config.resizable) {
        // A fixed-size window takes its content's request as its size.
        gtk_widget_set_size_request(GTK_WIDGET(view), config.width, config.height);
    }
    gtk_window_set_resizable(window, config.resizable);
    gtk_window_set_decorated(window, config.decorated);
    gtk_window_set_keep_above(window, config.always_on_top);
    gtk_window_set_skip_taskbar_hint(window, config.skip_taskbar);
    gtk_window_set_skip_pager_hint(window, config.skip_taskbar);
    gtk_window_set_accept_focus(window, config.focusable);
    gtk_window_set_focus_on_map(window, config.focus_on_create);
    if (config.transparent) make_transparent(window, view);
    if (config.utility) gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_UTILITY);
    if (!config.context_menu) {
        connect<gboolean(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*)>(
            view, "context-menu",
            [](WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*) -> gboolean {
                return TRUE;
            });
    }
}

} // namespace

AppWindow create_app_window(GtkApplication* app, const WindowConfig& config,
                            WebKitWebContext* context, WebKitUserContentManager* content,
                            WebKitWebView* related, Windows& rules_target, TrayShown tray_shown) {
    GtkWindow* window = GTK_WINDOW(gtk_application_window_new(app));
    WebKitWebView* view = create_view(context, content, related);
    if (config.beside_tray) make_layer_popup(window);
    apply_options(window, view, config);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    connect_rules(window, rules_target, config.label, std::move(tray_shown));
    lock_navigation(view, config.page_address);
    reload_after_crash(view, config.page_address);
    webkit_web_view_load_uri(view, page_url(config.page_address).c_str());
    gtk_widget_show(GTK_WIDGET(view));
    if (config.visible_at_start) {
        gtk_widget_show(GTK_WIDGET(window));
    } else {
        // Realised now so the hidden window has its native window and size ready
        // for the first showing.
        gtk_widget_realize(GTK_WIDGET(window));
        // The popup comes at a click and must show its content at once.
        if (config.beside_tray) paint_while_hidden(window, view, rules_target, config.label);
    }
    return AppWindow{window, view};
}

} // namespace vorla
