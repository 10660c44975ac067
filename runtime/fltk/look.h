// Fonts, colours and the control skin shared by every widget kind.
#pragma once

#include <FL/Enumerations.H>

#include <cstdint>
#include <string_view>

namespace quillon::runtime {

inline constexpr Fl_Font kGuiFont = FL_HELVETICA;
inline constexpr Fl_Fontsize kGuiFontSize = 12;
// What the GUI font is matched from: a sans font that draws Chinese.
inline constexpr char kGuiFontPattern[] = "sans-serif:lang=zh-cn";
// The grey of FaceColour, in each of red, green and blue.
inline constexpr unsigned char kFaceGrey = 240;

// Picks a sans font that can draw Chinese and sets the toolkit's colours,
// on the open display. False when no font opens at all: the toolkit would
// end the program at its first text, so nothing may be drawn then.
[[nodiscard]] bool SetUpLook();

// The system's button-face colour: the window's, labels' and pages' background.
Fl_Color FaceColour();

// Styles 1, 2 and 3 switch the skin on, anything else switches it off; every
// existing window is repainted so the change shows at once.
void SetSkinStyle(std::int32_t style);
std::int32_t SkinStyle();  // test hook, for the state probe
bool SkinOn();
Fl_Color SkinFrameColour();

// The frame of edit boxes and combo fields: sunken, or the skin's flat frame.
Fl_Boxtype FieldBox();
// The frame of buttons.
Fl_Boxtype ButtonBox(bool pressed);

// A label type for toolkit-drawn labels (the items of a drop-down list) that
// shows the text as stored, without the toolkit's '&' and '@' markup.
Fl_Labeltype PlainLabel();
// The height of one row of a drop-down list, in the GUI font.
int ListRowHeight();

// Draws one line of text exactly as stored: no markup is interpreted.
void DrawPlainText(std::string_view text, int x, int baseline);
int PlainTextWidth(std::string_view text);

}  // namespace quillon::runtime
