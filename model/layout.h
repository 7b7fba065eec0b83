#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The window's fixed layout as data: one row per control, in creation order.
// Within one parent the rows run from the lowest to the topmost control, and a
// parent's row always comes before its children's rows, so creating the
// widgets in table order yields the right stacking.

enum class Control : std::uint8_t {
    // drawn on the window, bottom to top
    Image39,
    Image3,
    Image30,
    PaintBox2,
    Image32,
    Image33,
    Image34,
    Image35,
    Image36,
    Image37,
    Image38,
    Image29,
    Image4,
    // panels, bottom to top
    Panel2,
    Panel3,
    Panel1,
    // band diagram panel, bottom to top
    PaintBox1,
    Image23,
    Image24,
    Image25,
    Image26,
    Image27,
    Image28,
    Label2,
    Label3,
    Image1,
    Image2,
    Image5,
    Image6,
    Image7,
    Image8,
    Image9,
    Image10,
    Image11,
    Image12,
    Image13,
    Image14,
    Image15,
    Image16,
    Image17,
    Image18,
    Image19,
    Image20,
    Image21,
    Image22,
    Image40,
    Image31,
    Image41,
    Image42,
    Image43,
    Image44,
    Image45,
    Image46,
    Image47,
    // circuit panel, bottom to top
    Image56,
    Image69,
    Image57,
    Image65,
    Image67,
    Image68,
    Image70,
    Image58,
    // control panel
    Label1,
    Label4,
    Label5,
    Button1,
    ScrollBar1,
    Count
};

inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Count);

constexpr std::size_t index(Control c) {
    return static_cast<std::size_t>(c);
}

enum class Parent : std::uint8_t { Form, Panel1, Panel2, Panel3 };

// The panel a control lies on; Control::Count for the window itself.
constexpr Control ParentControl(Parent parent) {
    switch (parent) {
    case Parent::Panel1:
        return Control::Panel1;
    case Parent::Panel2:
        return Control::Panel2;
    case Parent::Panel3:
        return Control::Panel3;
    case Parent::Form:
        break;
    }
    return Control::Count;
}

enum class Kind : std::uint8_t { Image, PaintBox, Label, Panel, Button, ScrollBar };

// The fixed pictures an image frame can show.
enum class Picture : std::uint8_t {
    None,
    Electron,
    Hole,
    Ion,
    CircledPlus,
    CircledMinus,
    PlusSign,
    MinusSign,
    GraphSeparated,
    GraphEquilibrium,
    Graph02V,
    Graph0304V,
    GraphSmallReverse,
    GraphLargeReverse,
    Characteristic,
    Circuit,
    ReversedBattery,
    DashHorizontal,
    DashVertical,
    Count
};

inline constexpr std::size_t kPictureCount = static_cast<std::size_t>(Picture::Count);

// The face a text asks for; the window maps it to a face it carries.
enum class Face : std::uint8_t { MsSansSerif, MicrosoftSansSerif, TimesNewRoman };

struct FontSpec {
    Face face = Face::MsSansSerif;
    int pixelHeight = 11; // character height in pixels, without internal leading
    bool bold = false;
};

inline constexpr std::uint32_t clWhite = 0xFFFFFF;
inline constexpr std::uint32_t clSkyBlue = 0xA6CAF0;
inline constexpr std::uint32_t clMoneyGreen = 0xC0DCC0;
inline constexpr std::uint32_t clRed = 0xFF0000;
inline constexpr std::uint32_t clBlack = 0x000000;

struct ControlSpec {
    Control id;
    std::string_view name;
    Kind kind;
    Parent parent;
    int left, top, width, height;
    Picture picture = Picture::None;
    bool transparent = false;
    bool visible = true;
    std::string_view text = {};     // label text or button caption, UTF-8
    FontSpec font = {};             // labels and the button
    std::uint32_t colour = clWhite; // panels
    int bevelWidth = 0;             // panels: raised outer bevel
    int tabOrder = -1;              // focusable controls and panels
};

const std::array<ControlSpec, kControlCount>& controlLayout();

inline const ControlSpec& layoutRow(Control c) {
    return controlLayout()[index(c)];
}

// The window as created: outer frame and the client area that holds every control.
struct WindowSpec {
    std::string_view caption;
    int left, top; // outer frame position on screen
    int outerWidth, outerHeight;
    int clientWidth, clientHeight;
    std::uint32_t colour;
    FontSpec font;
};

const WindowSpec& windowSpec();

// Timers as created; both start disabled.
inline constexpr int kTimer1Interval = 80;
inline constexpr int kTimer2Interval = 250;

// The voltage scroll bar's range in tenths of a volt.
inline constexpr int kScrollMin = -20;
inline constexpr int kScrollMax = 4;
