/*
 * Draws a picture box from an RGB image that is composed on the first draw and kept for later
 * ones, and reports presses of the mouse through the control's event sink.
 */
#include "runtime/fltk/picture_box.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "resources/resources.h"
#include "runtime/fltk/label_control.h"
#include "runtime/fltk/look.h"

namespace quillon::runtime {
PictureBox::PictureBox(const window::ControlEntry& entry, EventSink& sink, int x, int y)
    : Fl_Widget(x, y, entry.rect.width, entry.rect.height), ControlWidget(entry, sink) {
    label(nullptr);
    box(FL_NO_BOX);
    clear_visible_focus();
}

int PictureBox::handle(int event) {
    if (event == FL_PUSH) {
        RaisePressIfPrimary(x(), y());
        return 1;
    }
    return Fl_Widget::handle(event);
}

void PictureBox::draw() {
    if (composed_.empty()) {
        // Decoded on first sight: a page the user never opens costs nothing at start.
        std::optional<picture::Picture> picture;
        // Without a resource name the optional stays empty, and ComposeBox gets a null picture and
        // just the back colour.
        if (!Entry().picture.resource.empty()) {
            const auto bytes = resources::FindResource(Entry().picture.resource);
            picture = picture::DecodePicture(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
        }
        unsigned char r = 0, g = 0, b = 0;
        Fl::get_color(FaceColour(), r, g, b);
        composed_ =
            picture::ComposeBox(picture ? &*picture : nullptr, picture::Rgb{r, g, b}, w(), h(), Entry().picture.mode);
    }
    // fl_draw_image reads three bytes for each pixel, so a 10 by 4 box needs exactly 120. Any
    // other size, as after a resize, falls back to a plain fill instead of reading out of step.
    if (composed_.size() == static_cast<std::size_t>(w()) * static_cast<std::size_t>(h()) * 3) {
        fl_draw_image(composed_.data(), x(), y(), w(), h(), 3);
    } else {
        fl_color(FaceColour());
        fl_rectf(x(), y(), w(), h());
    }
}

}  // namespace quillon::runtime
