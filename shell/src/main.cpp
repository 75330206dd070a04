#include <cstdlib>
#include <memory>

#include "commands/dispatcher.hpp"
#include "gtk/command_bridge.hpp"
#include "gtk/shell_app.hpp"

namespace {

// Until the tray is set up there is no tray item to find.
class NoTrays final : public vorla::Trays {
public:
    vorla::TrayItem* find(std::string_view) override { return nullptr; }
};

} // namespace

int main() {
    NoTrays trays;
    std::unique_ptr<vorla::CommandDispatcher> dispatcher;
    vorla::ShellApp app{nullptr, [&dispatcher](std::string_view label, WebKitUserContentManager* m) {
                            vorla::attach_command_bridge(m, label, *dispatcher);
                        }};
    dispatcher = std::make_unique<vorla::CommandDispatcher>(vorla::CommandDeps{
        app.windows(), trays, app, [] { return std::optional<vorla::RgbaImage>{}; },
        [&app](int code) {
            app.shutdown();
            std::exit(code);
        }});
    return app.run();
}
