// The multi-line output box. The widget keeps LF line ends internally; through
// property access its lines end in CR LF, and a text the program writes reads
// back byte for byte until the user edits it.
#pragma once

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

#include <memory>
#include <optional>
#include <vector>

#include "runtime/fltk/control.h"
#include "runtime/fltk/edit_menu.h"
#include "runtime/fltk/output_metrics.h"

namespace quillon::runtime {

class OutputBox : public Fl_Text_Editor, public ControlWidget, public EditTarget {
public:
    OutputBox(const window::ControlEntry& entry, EventSink& sink, int x, int y);
    ~OutputBox() override;

    Fl_Widget* Widget() override { return this; }
    std::string GetText() const override;
    void PutText(std::string_view text) override;

    // Test hooks, for the state probe: the caret's byte offset in the CR LF
    // text, the first line shown, and which scroll bars show.
    int CaretOffset() const;
    int TopLine() const { return mTopLineNum - 1; }
    bool HorizontalBarShown() const { return mHScrollBar->visible() != 0; }
    bool VerticalBarShown() const { return mVScrollBar->visible() != 0; }

    int handle(int event) override;
    void draw() override;
    void resize(int x, int y, int w, int h) override;  // output_layout.cpp

    // The edit menu's items (output_box_menu.cpp).
    Fl_Widget& EditWidget() override { return *this; }
    bool CanUndo() const override { return !writtenValid_; }
    bool HasSelection() const override;
    bool CanSelectAll() const override;
    void Undo() override;
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void Delete() override;
    void SelectAll() override;
    void MenuAnchor(int& x, int& y) const override;
    bool MenuArea(int x, int y) const override;

private:
    // Changes of the text reach the display through here, in place of the
    // toolkit's own callback.
    static void BufferModified(int pos, int inserted, int deleted, int restyled, const char* deletedText, void* self);

    // The layout of the text and its scroll bars (output_layout.cpp).
    struct Layout {
        Fl_Font font = 0;
        Fl_Fontsize size = 0;
        int scrollbar = 0;
        bool operator==(const Layout& other) const = default;
    };
    bool LayoutHolds(int widest);
    int TabPixels() const;
    int ShownWidth(const BufferLines& lines, int start, int end);
    void DrawText();
    bool CaretRowInView(const BufferLines& lines, int& x);
    void FollowTextChanges();
    void StopFollowingTextChanges();
    void FollowChange(int pos, int inserted, int deleted, int restyled, const char* deletedText);
    bool MoveLineStarts(const BufferLines& lines, const TextChange& change, int lineDelta);
    void FillLineStarts(const BufferLines& lines, int from);
    void ForgetLongLines(const BufferLines& lines, const TextChange& change);

    std::unique_ptr<Fl_Text_Buffer> buffer_;
    std::unique_ptr<WidestLine> widest_;
    std::optional<Layout> laidOut_;  // what the toolkit last laid out with, at the box's geometry
    struct MeasuredLine {
        int start, end, width;
    };
    std::vector<MeasuredLine> longLines_;  // widths of long lines in view

    std::string written_;        // the text exactly as last written by the program
    bool writtenValid_ = false;  // false once the user has changed anything
    bool writing_ = false;
};

}  // namespace quillon::runtime
