// The multi-line output box. The widget keeps LF line ends internally; through
// property access its lines end in CR LF, and a text the program writes reads
// back byte for byte until the user edits it.
#pragma once

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

#include <memory>

#include "runtime/fltk/control.h"
#include "runtime/fltk/edit_menu.h"

namespace quillon::runtime {

class OutputBox : public Fl_Text_Editor, public ControlWidget, public EditTarget {
public:
    OutputBox(const window::ControlEntry& entry, EventSink& sink, int x, int y);
    ~OutputBox() override;

    Fl_Widget* Widget() override { return this; }
    std::string GetText() const override;
    void PutText(std::string_view text) override;

    int CaretOffset() const;  // byte offset in the CR LF text
    int TopLine() const { return mTopLineNum - 1; }

    int handle(int event) override;
    void draw() override;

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
    static void BufferModified(int pos, int inserted, int deleted, int restyled, const char* text, void* self);

    std::unique_ptr<Fl_Text_Buffer> buffer_;
    std::string written_;        // the text exactly as last written by the program
    bool writtenValid_ = false;  // false once the user has changed anything
    bool writing_ = false;
};

}  // namespace quillon::runtime
