/*
 * Holds the caption in a string of its own and paints it on one line or wrapped, clipped to the
 * widget's rectangle. New text only marks the widget for redraw, so wrapping and centring are
 * worked out afresh at each paint.
 */
#include "runtime/fltk/label_control.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "runtime/fltk/look.h"
#include "runtime/text_layout.h"

namespace quillon::runtime {

LabelControl::LabelControl(const window::ControlEntry& entry, EventSink& sink, int x, int y)
    : Fl_Widget(x, y, entry.rect.width, entry.rect.height), ControlWidget(entry, sink), caption_(entry.text) {
    label(nullptr);
    box(FL_FLAT_BOX);
    color(FaceColour());
    clear_visible_focus();
}

void LabelControl::PutText(std::string_view text) {
    caption_.assign(text);
    redraw();
}

int LabelControl::handle(int event) {
    // Returning 1 claims the push whichever button it was; only the raising of the event depends
    // on the button.
    if (event == FL_PUSH) {
        RaisePressIfPrimary(x(), y());
        return 1;
    }
    return Fl_Widget::handle(event);
}

void LabelControl::draw() {
    fl_push_clip(x(), y(), w(), h());
    fl_color(FaceColour());
    fl_rectf(x(), y(), w(), h());
    const auto& settings = Entry().label;
    fl_color(settings.textColour
                 ? fl_rgb_color(settings.textColour->red, settings.textColour->green, settings.textColour->blue)
                 : FL_BLACK);
    fl_font(kGuiFont, kGuiFontSize);
    const int lineHeight = fl_height();
    const bool centre = settings.align == window::HorizontalAlign::Centre;
    auto drawLine = [&](std::string_view line, int top) {
        // A 40 pixel line centred in a 100 pixel label starts 30 pixels in; a wider line gets a
        // negative offset and is clipped on both sides.
        const int width = PlainTextWidth(line);
        const int left = centre ? x() + (w() - width) / 2 : x();
        DrawPlainText(line, left, top + lineHeight - fl_descent());
    };
    if (settings.wordWrap) {
        int top = y();
        for (const auto& line : WrapText(caption_, w(), PlainTextWidth)) {
            drawLine(line, top);
            top += lineHeight;
        }
    } else {
        std::string_view line = caption_;
        // Without wrapping, only the text before the first CR or LF shows.
        if (auto cut = line.find_first_of("\r\n"); cut != std::string_view::npos) line = line.substr(0, cut);
        drawLine(line, y() + (h() - lineHeight) / 2);
    }
    fl_pop_clip();
}

}  // namespace quillon::runtime
