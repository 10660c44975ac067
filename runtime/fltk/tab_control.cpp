/*
 * Draws a row of headers above a body and keeps one page group visible, switching pages on a left
 * click on a header or on the arrow keys. Clicks and painting both take their geometry from
 * HeaderRect, which depends on current_. Either input ends in SelectPage, which raises the event,
 * swaps the visible page and then tells the listener. Page contents are painted last, over the
 * frame.
 */
#include "runtime/fltk/tab_control.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "runtime/fltk/look.h"

namespace quillon::runtime {
namespace {

constexpr int kHeaderPadding = 8;

}  // namespace

TabControl::TabControl(const window::ControlEntry& entry, EventSink& sink, PageListener& listener, int x, int y)
    : Fl_Group(x, y, entry.rect.width, entry.rect.height), ControlWidget(entry, sink), listener_(listener) {
    label(nullptr);
    box(FL_NO_BOX);
    // Fl_Group's constructor leaves this group open, so each new page becomes its child and is
    // deleted with it. Without page->end() the next page would nest inside this one.
    for (std::size_t i = 0; i < entry.items.size(); ++i) {
        auto* page = new Fl_Group(x, y, entry.rect.width, entry.rect.height);
        page->box(FL_NO_BOX);
        page->end();
        pages_.push_back(page);
    }
    end();
    // A stored page out of range falls back to the first: with three pages, -1 or 3 gives 0.
    current_ = (entry.currentItem >= 0 && entry.currentItem < PageCount()) ? entry.currentItem : 0;
    for (int i = 0; i < PageCount(); ++i) {
        if (i == current_)
            pages_[static_cast<std::size_t>(i)]->show();
        else
            pages_[static_cast<std::size_t>(i)]->hide();
    }
}

// Headers adjoin: with texts 30 and 40 wide, the second starts at x() + 2 + 46 and is 56 wide,
// before the selected one is enlarged.
window::Rect TabControl::HeaderRect(int index) const {
    fl_font(kGuiFont, kGuiFontSize);
    int left = x() + 2;
    for (int i = 0; i < index; ++i)
        left += PlainTextWidth(Entry().items[static_cast<std::size_t>(i)]) + 2 * kHeaderPadding;
    window::Rect header{left, y() + 2,
                        PlainTextWidth(Entry().items[static_cast<std::size_t>(index)]) + 2 * kHeaderPadding,
                        kTabHeaderHeight - 2};
    if (index == current_) {
        // The selected header stands a little proud, and covers the body's top edge beneath it.
        header.left -= 2;
        header.top -= 2;
        header.width += 4;
        header.height += 3;
    }
    return header;
}

int TabControl::HeaderAt(int ex, int ey) const {
    for (int i = 0; i < PageCount(); ++i) {
        const window::Rect r = HeaderRect(i);
        if (ex >= r.left && ex < r.left + r.width && ey >= r.top && ey < r.top + r.height) return i;
    }
    return -1;
}

// During the event CurrentPage() still gives the old page. The listener comes last because the new
// page's controls must be visible before they can take the focus.
void TabControl::SelectPage(int index) {
    if (index < 0 || index >= PageCount() || index == current_) return;
    // The handler runs first; it cannot refuse the change.
    Raise(window::Event::PageChanged);
    current_ = index;
    for (int i = 0; i < PageCount(); ++i)
        if (i != current_) pages_[static_cast<std::size_t>(i)]->hide();
    pages_[static_cast<std::size_t>(current_)]->show();
    redraw();
    listener_.PageShown(*this, current_);
}

int TabControl::handle(int event) {
    switch (event) {
        case FL_PUSH: {
            const int header = HeaderAt(Fl::event_x(), Fl::event_y());
            if (header >= 0 && Fl::event_button() == FL_LEFT_MOUSE) {
                if (Fl::focus() != this) Fl::focus(this);
                // Needed even for a click on the current header, where SelectPage returns early
                // but the focus frame must still appear.
                redraw();
                SelectPage(header);
                return 1;
            }
            if (header >= 0) return 1;
            return Fl_Group::handle(event);
        }
        // Takes the focus for the headers themselves; Fl_Group would offer it to a child.
        case FL_FOCUS: redraw(); return 1;
        case FL_UNFOCUS: redraw(); return Fl_Group::handle(event);
        case FL_KEYBOARD:
            if (Fl::focus() == this) {
                // There is no wrapping: on page 0 Left asks for -1, which SelectPage ignores.
                if (Fl::event_key() == FL_Left) SelectPage(current_ - 1);
                if (Fl::event_key() == FL_Right) SelectPage(current_ + 1);
                return 1;
            }
            return Fl_Group::handle(event);
        default: return Fl_Group::handle(event);
    }
}

void TabControl::DrawHeader(int index) {
    const window::Rect header = HeaderRect(index);
    const int hx = header.left, hy = header.top, hw = header.width, hh = header.height;
    const bool selected = index == current_;
    fl_color(selected ? FaceColour() : fl_color_average(FaceColour(), FL_WHITE, 0.5f));
    fl_rectf(hx, hy, hw, hh);
    fl_color(SkinOn() ? SkinFrameColour() : FL_DARK3);
    // The side lines end on the body's top edge either way: y() + 2 + 20 unselected, y() + 23 - 1
    // selected.
    fl_line(hx, hy + hh - (selected ? 1 : 0), hx, hy, hx + hw - 1, hy);
    fl_line(hx + hw - 1, hy, hx + hw - 1, hy + hh - (selected ? 1 : 0));
    fl_font(kGuiFont, kGuiFontSize);
    fl_color(FL_BLACK);
    const auto& title = Entry().items[static_cast<std::size_t>(index)];
    const int tx = hx + (hw - PlainTextWidth(title)) / 2;
    const int ty = hy + (hh + fl_height()) / 2 - fl_descent();
    DrawPlainText(title, tx, ty);
    if (selected && Fl::focus() == this) draw_focus(FL_FLAT_BOX, hx + 2, hy + 2, hw - 4, hh - 5);
}

void TabControl::draw() {
    // When only children are damaged, the frame and headers are left as they are.
    if (damage() & ~FL_DAMAGE_CHILD) {
        const int bodyTop = y() + kTabHeaderHeight;
        fl_color(FaceColour());
        fl_rectf(x(), y(), w(), h());
        fl_color(SkinOn() ? SkinFrameColour() : FL_DARK3);
        fl_rect(x(), bodyTop, w(), h() - kTabHeaderHeight);
        if (!SkinOn()) {
            fl_color(FL_WHITE);
            fl_line(x() + 1, y() + h() - 2, x() + 1, bodyTop + 1, x() + w() - 2, bodyTop + 1);
        }
        for (int i = 0; i < PageCount(); ++i)
            if (i != current_) DrawHeader(i);
        // Drawn last, since it overlaps its neighbours by two pixels.
        DrawHeader(current_);
    }
    draw_children();
}

}  // namespace quillon::runtime
