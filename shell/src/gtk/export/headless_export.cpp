/*
 * Runs an export with no visible window. start loads the page's export view into a web view inside
 * an offscreen window, and when the load finishes it asks that page for the text through
 * export_from_page. Each of the three view signal handlers ends in finish, which reports any error
 * and passes the finished callback an exit status of 0 or 1, at most once. The destructor
 * disconnects those handlers before destroying the window.
 */
#include "gtk/export/headless_export.hpp"

#include <string>

#include "core/app/page_url.hpp"
#include "glib/log.hpp"
#include "glib/signal.hpp"
#include "gtk/export/page_export.hpp"

namespace vorla {
namespace {

// A path for page_url; its query selects the page's export view.
constexpr const char* kExportPage = "index.html?mode=export";

} // namespace

// Disconnecting first means that destroying the window, and the view inside it, reaches none of
// the lambdas that capture this.
HeadlessExport::~HeadlessExport() {
    for (Connection& signal : view_signals_) signal.disconnect();
    if (window_ != nullptr) gtk_widget_destroy(window_);
}

void HeadlessExport::start(WebKitWebContext* context, WebKitUserContentManager* content,
                           const ExportRequest& request, Files& files,
                           std::function<void(int)> finished) {
    // Kept as members because the signal handlers run after start has returned.
    request_ = request;
    files_ = &files;
    finished_ = std::move(finished);
    // An offscreen window is never mapped on any screen, yet the page in it
    // loads and runs as in a window.
    window_ = gtk_offscreen_window_new();
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                              "user-content-manager", content, nullptr));
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view));
    view_signals_ = {
        scoped_connect<void(WebKitWebView*, WebKitLoadEvent)>(
            view, "load-changed",
            [this](WebKitWebView* loaded, WebKitLoadEvent event) {
                // load-changed fires at each stage of loading; only FINISHED counts, and asked_
                // stops a second finished load from starting a second export.
                if (event != WEBKIT_LOAD_FINISHED || asked_) return;
                asked_ = true;
                export_from_page(
                    loaded, request_, *files_,
                    [this](const std::optional<std::string>& error) { finish(error); },
                    asking_.get());
            }),
        scoped_connect<gboolean(WebKitWebView*, WebKitLoadEvent, const char*, GError*)>(
            view, "load-failed",
            [this](WebKitWebView*, WebKitLoadEvent, const char*, GError* error) -> gboolean {
                // Setting asked_ here keeps a finished event that follows the failure from
                // starting an export after the error has been reported.
                asked_ = true;
                finish("Could not load Vorla's page: " + std::string{error->message});
                // Returning TRUE stops WebKit from loading its own error page into the view.
                return TRUE;
            }),
        scoped_connect<void(WebKitWebView*, WebKitWebProcessTerminationReason)>(
            view, "web-process-terminated",
            [this](WebKitWebView*, WebKitWebProcessTerminationReason) {
                // May come after the export has already ended; finish then does nothing, because
                // finished_ has been cleared.
                finish(std::string{"Vorla's page stopped before the export was done."});
            })};
    webkit_web_view_load_uri(view, page_url(kExportPage).c_str());
    gtk_widget_show_all(window_);
}

void HeadlessExport::finish(const std::optional<std::string>& error) {
    // An empty callback means the export has already finished, so a second report is dropped.
    if (!finished_) return;
    if (error) report_problem(*error);
    // Moved out and cleared before the call, so a callback that destroys this object or causes
    // another finish runs only once.
    const std::function<void(int)> finished = std::move(finished_);
    finished_ = nullptr;
    finished(error ? 1 : 0);
}

} // namespace vorla
