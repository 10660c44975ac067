// A tab control: one row of headers along the top, one page shown at a time.
// Page controls are children of the page groups, which span the whole control.
#pragma once

#include <FL/Fl_Group.H>

#include <vector>

#include "runtime/fltk/control.h"

namespace quillon::runtime {

inline constexpr int kTabHeaderHeight = 22;

class TabControl : public Fl_Group, public ControlWidget {
public:
    // Called after a page change has shown the new page, to move the focus.
    class PageListener {
    public:
        virtual ~PageListener() = default;
        virtual void PageShown(TabControl& tabs, int page) = 0;
    };

    TabControl(const window::ControlEntry& entry, EventSink& sink, PageListener& listener, int x, int y);

    Fl_Widget* Widget() override { return this; }
    Fl_Group* Page(int index) { return pages_.at(static_cast<std::size_t>(index)); }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int CurrentPage() const { return current_; }
    void SelectPage(int index);  // a page change, as a click on its header makes it

    // Header rectangle in window coordinates, as drawn and as clicks find it.
    window::Rect HeaderRect(int index) const;

    int handle(int event) override;
    void draw() override;

private:
    int HeaderAt(int ex, int ey) const;
    void DrawHeader(int index);

    PageListener& listener_;
    std::vector<Fl_Group*> pages_;
    int current_ = 0;
};

}  // namespace quillon::runtime
