// The main window described as data: one window entry and an ordered list of
// control entries. The runtime builds the widgets from it; nothing here knows
// about any toolkit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillon::window {

enum class ControlKind { EditBox, Label, Button, ComboBox, TabControl, PictureBox };

// Events a control (or the window) can raise and a handler can answer.
enum class Event { Created, Clicked, PageChanged, LeftButtonPressed };

struct Binding {
    Event event;
    std::string handler;  // looked up by name when the runtime starts
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

enum Flag : unsigned {
    kVisible = 1u << 0,
    kDisabled = 1u << 1,
    kTabStop = 1u << 2,
};

enum class HorizontalAlign { Left, Centre };

// Settings that only some kinds use; the others leave them at their defaults.
struct EditSettings {
    bool multiLine = false;
    bool horizontalScroll = false;
    bool verticalScroll = false;
};

struct LabelSettings {
    std::optional<Rgb> textColour;  // empty: black
    HorizontalAlign align = HorizontalAlign::Left;
    bool wordWrap = false;
};

enum class PictureMode { Natural = 0, Stretched = 1, Centred = 2 };

struct PictureSettings {
    std::string resource;  // name of an embedded picture; empty: none
    PictureMode mode = PictureMode::Natural;
};

struct ControlEntry {
    std::string name;  // e.g. "编辑框1", unique in the window
    // e.g. "outputEdit", not unique. A control the handlers use carries the
    // role of its handle (control_names.h), and the definition check holds
    // the two to it.
    std::string role;
    ControlKind kind = ControlKind::Label;
    std::string parent;  // name of the parent tab control; empty: the window
    int page = 0;        // page index of the parent tab control
    Rect rect;           // relative to the client area, or to the parent tab control
    unsigned flags = kVisible;

    // Edit box: default text. Label, button: caption. Combo box: stored shown text.
    std::string text;
    // Combo box: list items. Tab control: page titles.
    std::vector<std::string> items;
    int currentItem = 0;  // combo box current item, tab control current page

    EditSettings edit;
    LabelSettings label;
    PictureSettings picture;

    std::vector<Binding> bindings;
};

struct WindowEntry {
    std::string name;  // "MainWindow"
    std::string title;
    int outerWidth = 0;
    int outerHeight = 0;
    bool centred = true;
    bool resizable = false;
    bool minimizable = true;
    bool maximizable = false;
    bool escCloses = true;
    bool enterMovesFocus = false;
    bool helpKey = false;
    std::string iconResource;  // embedded 32 x 32 RGBA picture
    std::vector<Binding> bindings;
};

struct WindowDefinition {
    WindowEntry window;
    std::vector<ControlEntry> controls;  // in stored order
};

// The program's one window.
const WindowDefinition& MainWindowDefinition();

}  // namespace quillon::window
