#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gtk/windows/gtk_windows.hpp"
#include "platform/file_dialogs.hpp"

namespace vorla {

// The desktop's file dialogs (GtkFileChooserNative: the portal's dialog where
// a portal runs, GTK's own elsewhere), modal over the calling window.
class NativeDialogs final : public FileDialogs {
public:
    explicit NativeDialogs(GtkWindows& windows) : windows_{windows} {}

    void choose_save(std::string_view parent, const std::string& suggested_name,
                     std::string_view kind, Chosen chosen) override;
    void choose_open(std::string_view parent, Chosen chosen) override;

#ifdef VORLA_TEST_CONTROL
    // Test builds: the next dialog is not shown but answers `path` (nothing:
    // cancelled); `shown` then tells what it would have shown.
    void answer_next(std::optional<std::string> path) { canned_ = std::move(path); }
    [[nodiscard]] const std::string& shown() const { return shown_; }
#endif

private:
    void run(std::string_view parent, GtkFileChooserAction action, const char* title,
             const char* accept, Chosen chosen,
             const std::function<void(GtkFileChooser*)>& prepare);

    GtkWindows& windows_;
    // Where the last dialog was answered; the next one opens there.
    std::string folder_;
#ifdef VORLA_TEST_CONTROL
    std::optional<std::optional<std::string>> canned_;
    std::string shown_;
#endif
};

} // namespace vorla
