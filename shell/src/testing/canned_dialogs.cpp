/*
 * Wraps the desktop's file dialogs so a test can answer the next one. Each choose call first
 * offers itself to answer, and falls through to the real dialog, handing over the callback, only
 * when no canned answer waits. The outer optional tells whether an answer waits; an empty inner
 * one means cancel.
 */
#include "testing/canned_dialogs.hpp"

#include <utility>

#include "gtk/export/native_dialogs.hpp"

namespace vorla {

void CannedDialogs::choose_save(std::string_view parent, const std::string& suggested_name,
                                std::string_view kind, Chosen chosen) {
    if (answer(kExportDialogTitle, parent, suggested_name, chosen)) return;
    dialogs_.choose_save(parent, suggested_name, kind, std::move(chosen));
}

void CannedDialogs::choose_open(std::string_view parent, Chosen chosen) {
    if (answer(kImportDialogTitle, parent, {}, chosen)) return;
    dialogs_.choose_open(parent, std::move(chosen));
}

void CannedDialogs::choose_folder(std::string_view parent, Chosen chosen) {
    if (answer(kSyncFolderDialogTitle, parent, {}, chosen)) return;
    dialogs_.choose_folder(parent, std::move(chosen));
}

bool CannedDialogs::answer(const char* title, std::string_view parent, const std::string& name,
                           Chosen& chosen) {
    if (!canned_) return false;
    // The real dialogs are modal over the calling window when it exists.
    const bool over_parent = windows_.find(parent) != nullptr;
    // For example, a save over window "main" offering "notes.json" reads "<title> over main as
    // notes.json", while an unknown parent reads "over nothing".
    shown_ = std::string{title} + " over " +
             (over_parent ? std::string{parent} : std::string{"nothing"}) +
             (name.empty() ? std::string{} : " as " + name);
    // canned_ is reset before chosen runs, so a callback that queues another answer with
    // answer_next keeps it.
    std::optional<std::string> path = std::move(*canned_);
    canned_.reset();
    chosen(std::move(path));
    return true;
}

} // namespace vorla
