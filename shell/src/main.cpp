#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "app/config.hpp"
#include "commands/dispatcher.hpp"
#include "gtk/autostart_file.hpp"
#include "gtk/command_bridge.hpp"
#include "gtk/png_image.hpp"
#include "gtk/shell_app.hpp"
#include "gtk/sni_trays.hpp"
#include "tray/setup.hpp"

int main(int argc, char** argv) {
    vorla::AutostartFile login = vorla::AutostartFile::for_this_program();
    vorla::SniTrays trays{std::string{vorla::kIdentity.package_name}};
    // Decoded once: the empty title restores it on every change of the task list.
    std::optional<vorla::RgbaImage> decoded_tray_image =
        vorla::decode_png_resource(vorla::kTrayImageResource);
    const auto tray_image = [&decoded_tray_image]() -> std::optional<vorla::RgbaImage> {
        return decoded_tray_image;
    };
    std::unique_ptr<vorla::CommandDispatcher> dispatcher;
    vorla::ShellApp app{[&](vorla::ShellServices& services) {
                            return vorla::set_up_tray(vorla::TraySetupDeps{
                                trays, services.windows, *dispatcher, tray_image, login});
                        },
                        [&dispatcher](std::string_view label, WebKitUserContentManager* m) {
                            vorla::attach_command_bridge(m, label, *dispatcher);
                        }};
    dispatcher = std::make_unique<vorla::CommandDispatcher>(
        vorla::CommandDeps{app.windows(), trays, app, tray_image, [&app, &trays](int code) {
                               trays.release();
                               app.shutdown();
                               std::exit(code);
                           }});
    app.set_quit([&dispatcher] { dispatcher->quit_app(); });
    return app.run(argc, argv);
}
