/*
 * Draws a push button with a wrapped, centred caption and raises Clicked from mouse or keyboard. A
 * mouse click arrives through the toolkit's callback, while the space key is followed in handle,
 * with the button's value as the record that a press is under way.
 */
#include "runtime/fltk/push_button.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "runtime/fltk/look.h"
#include "runtime/text_layout.h"

namespace quillon::runtime {

PushButton::PushButton(const window::ControlEntry& entry, EventSink& sink, int x, int y)
    : Fl_Button(x, y, entry.rect.width, entry.rect.height), ControlWidget(entry, sink), caption_(entry.text) {
    label(nullptr);
    color(FaceColour());
    callback(&PushButton::Clicked, this);
    when(FL_WHEN_RELEASE);
}

void PushButton::PutText(std::string_view text) {
    caption_.assign(text);
    redraw();
}

void PushButton::Clicked(Fl_Widget*, void* self) {
    auto* button = static_cast<PushButton*>(self);
    button->Raise(window::Event::Clicked);
}

int PushButton::handle(int event) {
    // No access keys: a caption is never read for a shortcut.
    if (event == FL_SHORTCUT) return 0;
    const bool plainSpace = Fl::event_key() == ' ' && !Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
    if (event == FL_KEYBOARD) {
        // Space presses the button down; letting go clicks it, once however
        // long the key was held.
        if (Fl::focus() == this && plainSpace) {
            value(1);
            return 1;
        }
        // Other keys stop here and do not reach Fl_Button, which has key handling of its own.
        return 0;
    }
    // value() must still be set, so a key-up whose press began elsewhere does not click.
    if (event == FL_KEYUP && Fl::focus() == this && plainSpace && value()) {
        value(0);
        Raise(window::Event::Clicked);
        return 1;
    }
    // Losing the focus while space is held drops the press, and the later key-up raises nothing.
    if (event == FL_UNFOCUS) value(0);
    return Fl_Button::handle(event);
}

void PushButton::draw() {
    const bool pressed = value() != 0;
    draw_box(ButtonBox(pressed), x(), y(), w(), h(), FaceColour());
    fl_push_clip(x() + 2, y() + 2, w() - 4, h() - 4);
    fl_font(kGuiFont, kGuiFontSize);
    fl_color(active_r() ? FL_BLACK : FL_INACTIVE_COLOR);
    const auto lines = WrapText(caption_, w() - 8, PlainTextWidth);
    const int lineHeight = fl_height();
    // Centres the block of lines: two lines of 15 in a height of 40 start 5 down, or 6 when
    // pressed.
    int top = y() + (h() - lineHeight * static_cast<int>(lines.size())) / 2 + (pressed ? 1 : 0);
    for (const auto& line : lines) {
        const int left = x() + (w() - PlainTextWidth(line)) / 2 + (pressed ? 1 : 0);
        // Text is placed by its baseline, which lies the descent above the bottom of the line.
        DrawPlainText(line, left, top + lineHeight - fl_descent());
        top += lineHeight;
    }
    fl_pop_clip();
    if (Fl::focus() == this) draw_focus(FL_FLAT_BOX, x() + 3, y() + 3, w() - 6, h() - 6);
}

}  // namespace quillon::runtime
