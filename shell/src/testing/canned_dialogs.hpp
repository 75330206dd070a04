#pragma once

#include <optional>
#include <string>

#include "gtk/windows/gtk_windows.hpp"
#include "platform/file_dialogs.hpp"

namespace vorla {

// Test builds: the desktop's file dialogs, except that the next one may be
// answered by the test instead of shown.
class CannedDialogs final : public FileDialogs {
public:
    CannedDialogs(FileDialogs& dialogs, GtkWindows& windows)
        : dialogs_{dialogs}, windows_{windows} {}

    void choose_save(std::string_view parent, const std::string& suggested_name,
                     std::string_view kind, Chosen chosen) override;
    void choose_open(std::string_view parent, Chosen chosen) override;
    void choose_folder(std::string_view parent, Chosen chosen) override;

    // The next dialog is not shown but answers `path` (nothing: cancelled);
    // `shown` then tells what it would have shown.
    void answer_next(std::optional<std::string> path) { canned_ = std::move(path); }
    [[nodiscard]] const std::string& shown() const { return shown_; }

private:
    // Answers a canned dialog, noting its title, the window it would sit over
    // and the name it would offer.
    bool answer(const char* title, std::string_view parent, const std::string& name,
                Chosen& chosen);

    FileDialogs& dialogs_;
    GtkWindows& windows_;
    std::optional<std::optional<std::string>> canned_;
    std::string shown_;
};

} // namespace vorla
