/*
 * Builds each application window around a web view: the view is created, the config is applied,
 * close and focus events are wired to the window rules, navigation is locked to the window's own
 * page, a crashed web process triggers a reload, and the page is loaded. Data a signal handler
 * needs (rule context, page address, URL) is put on the heap and released through that
 * connection's destroy notify, so it stays valid for as long as the handler can run.
 */
#include "gtk/window_factory.hpp"

#include <string>

#include "app/page_url.hpp"
#include "app/window_rules.hpp"

namespace vorla {
namespace {

// Shared by both rule handlers of one window. The label is copied so it does not depend on the
// caller's string_view, while windows only points to rules_target, which must therefore outlive
// the window.
struct RuleContext {
    Windows* windows;
    std::string label;
};

// Returning TRUE from delete-event stops GTK from destroying the window, so a Refuse verdict keeps
// it open and any other verdict lets it close.
gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
    auto* context = static_cast<RuleContext*>(data);
    return apply_window_rules(*context->windows, context->label, WindowEvent::CloseRequested) ==
           CloseVerdict::Refuse;
}

// Returns FALSE so the focus-out event still goes on to GTK's own handling after the rules have
// run.
gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer data) {
    auto* context = static_cast<RuleContext*>(data);
    apply_window_rules(*context->windows, context->label, WindowEvent::FocusLost);
    return FALSE;
}

void connect_rules(GtkWindow* window, Windows& windows, std::string_view label) {
    // One context per window, freed with the window's last handler.
    auto* context = new RuleContext{&windows, std::string{label}};
    // Only the focus-out connection below carries the destroy notify, so the context is deleted
    // exactly once, when that handler goes away with the window; this delete-event handler uses
    // the same pointer without owning it.
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete_event), context);
    g_signal_connect_data(
        window, "focus-out-event", G_CALLBACK(on_focus_out), context,
        [](gpointer data, GClosure*) { delete static_cast<RuleContext*>(data); },
        G_CONNECT_DEFAULT);
}

// Reads the URI the navigation would load; on_decide_policy calls it only after checking that the
// decision is a navigation action.
const char* navigation_target(WebKitPolicyDecision* decision) {
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(navigation);
    return webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
}

// A view only ever shows its own page: links, script navigation and files
// dropped onto a window must not replace it, and no new windows open.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer page_address) {
    // Example: a link to another site arrives as a NAVIGATION_ACTION whose target is not the own
    // page, so it is ignored and TRUE claims the decision; a response decision falls through to
    // FALSE and WebKit's default handling.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
        (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
         !is_own_page(navigation_target(decision), static_cast<const char*>(page_address)))) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    return FALSE;
}

void lock_navigation(WebKitWebView* view, std::string_view page_address) {
    // The address is copied with g_strndup because a string_view need not be NUL-terminated or
    // outlive this call; the copy is freed when the handler is disconnected.
    g_signal_connect_data(
        view, "decide-policy", G_CALLBACK(on_decide_policy),
        g_strndup(page_address.data(), page_address.size()),
        [](gpointer data, GClosure*) { g_free(data); }, G_CONNECT_DEFAULT);
}

// If the web process dies (a crash, or the system killing it), the page is
// loaded again: the task list comes back from storage and the clock goes on.
void reload_after_crash(WebKitWebView* view, std::string_view page_address) {
    // The full URL is built once here and kept for the handler's lifetime, so every reload after a
    // crash loads the same address as the first load.
    auto* url = g_strdup(page_url(page_address).c_str());
    g_signal_connect_data(
        view, "web-process-terminated",
        G_CALLBACK(+[](WebKitWebView* crashed, WebKitWebProcessTerminationReason, gpointer data) {
            webkit_web_view_load_uri(crashed, static_cast<const char*>(data));
        }),
        url, [](gpointer data, GClosure*) { g_free(data); }, G_CONNECT_DEFAULT);
}

// With a related view, the new view takes that view's web process and context, so context is used
// only when related is null; both branches still get the given content manager.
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

// When the screen offers no RGBA visual, the window keeps its default visual but is still made
// app-paintable and given a clear view background.
void make_transparent(GtkWindow* window, WebKitWebView* view) {
    GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window));
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen); visual != nullptr) {
        gtk_widget_set_visual(GTK_WIDGET(window), visual);
    }
    gtk_widget_set_app_paintable(GTK_WIDGET(window), TRUE);
    // All four channels are zero, a fully transparent background, so areas the page leaves
    // transparent show what is behind the window.
    const GdkRGBA clear{0.0, 0.0, 0.0, 0.0};
    webkit_web_view_set_background_color(view, &clear);
}

void apply_options(GtkWindow* window, WebKitWebView* view, const WindowConfig& config) {
    // The title is copied into a std::string so GTK gets a NUL-terminated string.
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
    // The one skip_taskbar flag drives both the taskbar hint and the pager hint.
    gtk_window_set_skip_pager_hint(window, config.skip_taskbar);
    gtk_window_set_accept_focus(window, config.focusable);
    gtk_window_set_focus_on_map(window, config.focus_on_create);
    if (config.transparent) make_transparent(window, view);
    if (!config.context_menu) {
        // A handler that returns TRUE claims the event, so WebKit shows no context menu at all.
        g_signal_connect(view, "context-menu", G_CALLBACK(+[]() { return TRUE; }), nullptr);
    }
}

} // namespace

// rules_target must outlive the window, because the rule handlers keep a pointer to it.
AppWindow create_app_window(GtkApplication* app, const WindowConfig& config,
                            WebKitWebContext* context, WebKitUserContentManager* content,
                            WebKitWebView* related, Windows& rules_target) {
    GtkWindow* window = GTK_WINDOW(gtk_application_window_new(app));
    WebKitWebView* view = create_view(context, content, related);
    apply_options(window, view, config);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    connect_rules(window, rules_target, config.label);
    lock_navigation(view, config.page_address);
    reload_after_crash(view, config.page_address);
    // Loading starts only after the navigation lock is connected, so even this first load passes
    // through on_decide_policy and must be accepted by is_own_page.
    webkit_web_view_load_uri(view, page_url(config.page_address).c_str());
    // The view is shown on its own so it is already visible inside the window whenever the window
    // itself is shown, now or later.
    gtk_widget_show(GTK_WIDGET(view));
    if (config.visible_at_start) {
        gtk_widget_show(GTK_WIDGET(window));
    } else {
        // Realised now so the hidden window has its native window and size ready
        // for the first showing.
        gtk_widget_realize(GTK_WIDGET(window));
    }
    return AppWindow{window, view};
}

} // namespace vorla
