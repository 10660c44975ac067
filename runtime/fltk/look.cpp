#include "runtime/fltk/look.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xft/Xft.h>
#include <fontconfig/fontconfig.h>

#include <string>

#include "runtime/fltk/chunked_text_driver.h"

namespace quillon::runtime {
namespace {

std::int32_t skinStyle = 0;

// Kept alive for the toolkit, which stores the pointer, not a copy.
std::string guiFontName;

std::string FindCjkSans() {
    std::string family = "sans";
    if (!FcInit()) return family;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kGuiFontPattern));
    if (!pattern) return family;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            family = reinterpret_cast<const char*>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}

Fl_Color SchemeColour() {
    switch (skinStyle) {
        case 1: return fl_rgb_color(123, 158, 189);
        case 2: return fl_rgb_color(120, 160, 110);
        case 3: return fl_rgb_color(170, 130, 160);
        default: return FL_DARK3;
    }
}

void SkinFieldFrame(int x, int y, int w, int h, Fl_Color c) {
    fl_color(c);
    fl_rectf(x + 1, y + 1, w - 2, h - 2);
    fl_color(SchemeColour());
    fl_rect(x, y, w, h);
    fl_color(FL_WHITE);
    fl_rect(x + 1, y + 1, w - 2, h - 2);
}

void SkinButtonFrame(int x, int y, int w, int h, Fl_Color c) {
    fl_color(c);
    fl_rectf(x + 1, y + 1, w - 2, h - 2);
    fl_color(SchemeColour());
    fl_rect(x, y, w, h);
}

void DrawPlainLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
    if (!label->value) return;
    // The toolkit clips the row's text a little shorter than the font is
    // tall (see MeasurePlainLabel); the row itself has the room.
    fl_push_no_clip();
    fl_font(label->font, label->size);
    fl_color(label->color);
    const std::string_view text(label->value);
    const int width = PlainTextWidth(text);
    int left = x;
    if (align & FL_ALIGN_RIGHT)
        left = x + w - width;
    else if (!(align & FL_ALIGN_LEFT))
        left = x + (w - width) / 2;
    DrawPlainText(text, left, y + (h + fl_height()) / 2 - fl_descent());
    fl_pop_clip();
}

// The toolkit's menus add this to the measured height of each row; a list
// row of the platform is one pixel taller than the font.
constexpr int kMenuLeading = 4;

void MeasurePlainLabel(const Fl_Label* label, int& w, int& h) {
    fl_font(label->font, label->size);
    w = label->value ? PlainTextWidth(label->value) : 0;
    h = ListRowHeight() - kMenuLeading;
}

constexpr auto kPlainLabel = FL_FREE_LABELTYPE;
constexpr Fl_Boxtype kSkinFieldBox = FL_FREE_BOXTYPE;
constexpr auto kSkinButtonBox = static_cast<Fl_Boxtype>(FL_FREE_BOXTYPE + 1);

// Whether any font opens on the open display. Asked as the toolkit asks
// last when the font it wants fails; if even that fails it prints "Unable
// to find fonts" and exits with 1.
bool FontsUsable() {
    XftFont* font = XftFontOpen(fl_display, fl_screen, XFT_FAMILY, XftTypeString, "sans", XFT_SIZE, XftTypeDouble,
                                static_cast<double>(kGuiFontSize), nullptr);
    if (font) XftFontClose(fl_display, font);
    return font != nullptr;
}

}  // namespace

bool SetUpLook() {
    if (!FontsUsable()) return false;
    InstallChunkedTextDriver();
    Fl::background(kFaceGrey, kFaceGrey, kFaceGrey);
    Fl::background2(255, 255, 255);
    Fl::foreground(0, 0, 0);
    Fl::set_color(FL_SELECTION_COLOR, 51, 153, 255);
    guiFontName = FindCjkSans();
    Fl::set_font(kGuiFont, guiFontName.c_str());
    FL_NORMAL_SIZE = kGuiFontSize;
    Fl::set_labeltype(kPlainLabel, DrawPlainLabel, MeasurePlainLabel);
    Fl::set_boxtype(kSkinFieldBox, SkinFieldFrame, 2, 2, 4, 4);
    Fl::set_boxtype(kSkinButtonBox, SkinButtonFrame, 1, 1, 2, 2);
    Fl::visible_focus(1);
    // Set the font now, or the first text measurement opens a stray one.
    fl_font(kGuiFont, kGuiFontSize);
    return true;
}

int ListRowHeight() {
    fl_font(kGuiFont, kGuiFontSize);
    return fl_height() + 1;
}

Fl_Labeltype PlainLabel() {
    return kPlainLabel;
}

Fl_Color FaceColour() {
    return FL_BACKGROUND_COLOR;
}

void SetSkinStyle(std::int32_t style) {
    skinStyle = (style >= 1 && style <= 3) ? style : 0;
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) w->redraw();
}

std::int32_t SkinStyle() {
    return skinStyle;
}

bool SkinOn() {
    return skinStyle != 0;
}

Fl_Color SkinFrameColour() {
    return SchemeColour();
}

Fl_Boxtype FieldBox() {
    return SkinOn() ? kSkinFieldBox : FL_DOWN_BOX;
}

Fl_Boxtype ButtonBox(bool pressed) {
    if (SkinOn()) return kSkinButtonBox;
    return pressed ? FL_DOWN_BOX : FL_UP_BOX;
}

void DrawPlainText(std::string_view text, int x, int baseline) {
    fl_draw(text.data(), static_cast<int>(text.size()), x, baseline);
}

int PlainTextWidth(std::string_view text) {
    return static_cast<int>(fl_width(text.data(), static_cast<int>(text.size())) + 0.5);
}

}  // namespace quillon::runtime
