#include "gtk/shell_app.hpp"

int main() {
    vorla::ShellApp app{nullptr, nullptr};
    return app.run();
}
