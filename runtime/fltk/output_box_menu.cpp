// The output box's side of the edit menu: each item does what its key does.
#include <FL/Fl.H>
#include <FL/Fl_Scrollbar.H>

#include "runtime/fltk/output_box.h"
#include "runtime/fltk/selection_receiver.h"

namespace quillon::runtime {
namespace {

bool Covers(const Fl_Widget& widget, int x, int y) {
    return widget.visible() && x >= widget.x() && x < widget.x() + widget.w() && y >= widget.y() &&
           y < widget.y() + widget.h();
}

}  // namespace

bool OutputBox::HasSelection() const {
    return buffer_->selected() != 0;
}

bool OutputBox::CanSelectAll() const {
    const int length = buffer_->length();
    int start = 0, end = 0;
    const bool all = buffer_->selection_position(&start, &end) && start == 0 && end == length;
    return length > 0 && !all;
}

void OutputBox::Undo() {
    kf_undo(0, this);
}

void OutputBox::Cut() {
    kf_cut(0, this);
}

void OutputBox::Copy() {
    kf_copy(0, this);
}

void OutputBox::Paste() {
    // As Ctrl+V: the text comes through our own receiving.
    RequestPaste(*this, 1);
}

void OutputBox::Delete() {
    // The Delete key with a selection: it goes without being copied.
    if (HasSelection()) kf_delete(0, this);
}

void OutputBox::SelectAll() {
    kf_select_all(0, this);
}

void OutputBox::MenuAnchor(int& ax, int& ay) const {
    // Below the caret's line while it shows, else at the box's corner.
    int cx = 0, cy = 0;
    if (position_to_xy(insert_position(), &cx, &cy)) {
        ax = cx;
        ay = cy + mMaxsize;
    } else {
        ax = x() + Fl::box_dx(box());
        ay = y() + Fl::box_dy(box());
    }
}

bool OutputBox::MenuArea(int px, int py) const {
    return !Covers(*mVScrollBar, px, py) && !Covers(*mHScrollBar, px, py);
}

}  // namespace quillon::runtime
