#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <array>
#include <functional>

#include "core/app/export_request.hpp"
#include "glib/cancellable.hpp"
#include "glib/signal.hpp"
#include "platform/files.hpp"

namespace vorla {

// `vorla --export` when no Vorla runs: the page's export view, loaded in a
// window that is never shown, makes the text from the stored list.
class HeadlessExport {
public:
    HeadlessExport() = default;
    HeadlessExport(const HeadlessExport&) = delete;
    HeadlessExport& operator=(const HeadlessExport&) = delete;
    ~HeadlessExport();

    // `finished` gets the exit status once the file is written or the export
    // failed (the reason is on stderr by then).
    void start(WebKitWebContext* context, WebKitUserContentManager* content,
               const ExportRequest& request, Files& files, std::function<void(int)> finished);

private:
    void finish(const std::optional<std::string>& error);

    GtkWidget* window_ = nullptr;
    ExportRequest request_;
    Files* files_ = nullptr;
    std::function<void(int)> finished_;
    bool asked_ = false;
    std::array<Connection, 3> view_signals_;
    Cancellable asking_;
};

} // namespace vorla
