#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>

#include "core/app/export_request.hpp"
#include "platform/files.hpp"

namespace vorla {

// Nothing when the file was written; otherwise a sentence for the user.
using ExportDone = std::function<void(std::optional<std::string> error)>;

// Asks the page in `view` for the export (its `window.vorlaExport` hook: the
// page alone knows how tasks become CSV or JSON) and writes the text to the
// request's file atomically. `files` must outlive the export; once
// `cancellable` is cancelled, `done` is dropped without a call.
void export_from_page(WebKitWebView* view, const ExportRequest& request, Files& files,
                      ExportDone done, GCancellable* cancellable = nullptr);

} // namespace vorla
