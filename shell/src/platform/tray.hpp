#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/tray/stepping_title.hpp"

namespace vorla {

// Straight RGBA, 8 bits a channel, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

enum class TrayEventKind { Click, DoubleClick, Enter, Move, Leave };
enum class MouseButton { Left, Right, Middle };
enum class ButtonState { Down, Up };
enum class RectUnits { Physical, Logical };

// The tray icon's place on screen, in the units the platform reported.
struct IconRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    RectUnits units = RectUnits::Physical;
};

struct TrayEvent {
    TrayEventKind kind = TrayEventKind::Click;
    MouseButton button = MouseButton::Left;
    ButtonState state = ButtonState::Up;
    IconRect icon;
    // False where the host sends a point inside its own icon widget instead
    // of one on the screen.
    bool screen_point = true;
};

enum class TrayMenuKind { Action, Check, Separator };

// An entry of the tray menu: a text item, a check item, or a separator line.
struct TrayMenuItem {
    std::string id{};
    std::string label{};
    bool enabled = true;
    TrayMenuKind kind = TrayMenuKind::Action;
    // A check item's state, read again whenever the menu is about to show and
    // after every choice, so the mark follows what it reflects.
    std::function<bool()> checked{};
};

// Everything a tray item is created with.
struct TrayItemOptions {
    std::string id;
    std::vector<TrayMenuItem> menu;
    bool menu_on_left_click = false;
    std::optional<RgbaImage> image;
    std::function<void(std::string_view item_id)> on_menu;
    std::function<void(const TrayEvent&)> on_event;
};

// One tray item. Setters answer false when the platform refused.
class TrayItem {
public:
    virtual ~TrayItem() = default;

    // Text shown beside the icon where the tray can; nothing clears it.
    virtual bool set_title(std::optional<std::string_view> title) = 0;
    // Null removes the image.
    virtual bool set_image(const RgbaImage* image) = 0;
    // Steps a running title's clock by itself while `shown`, without waking
    // the caller's thread each second; false when it does not (none to step,
    // or it cannot), and the caller steps it.
    virtual bool step_title(const std::optional<TitleRequest>& request, bool shown) {
        static_cast<void>(request);
        static_cast<void>(shown);
        return false;
    }
};

// A tray item that can be offered to its host and taken back (an XEmbed icon,
// shown only while no StatusNotifierItem host runs).
class DockableTrayItem : public TrayItem {
public:
    virtual void set_docked(bool docked) = 0;
};

// Tray items by id; nothing is found before the tray has been set up.
class Trays {
public:
    virtual ~Trays() = default;

    // Creates the item and shows it at once; the reason when it could not.
    virtual std::optional<std::string> create(TrayItemOptions options) = 0;
    virtual TrayItem* find(std::string_view id) = 0;
};

} // namespace vorla
