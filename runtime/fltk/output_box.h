// The multi-line output box. The widget keeps LF line ends internally; through
// property access its lines end in CR LF, and a text the program writes reads
// back byte for byte until the user edits it.
#pragma once

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

#include <memory>

#include "runtime/fltk/control.h"

namespace quillon::runtime {

class OutputBox : public Fl_Text_Editor, public ControlWidget {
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

private:
    static void BufferModified(int pos, int inserted, int deleted, int restyled, const char* text, void* self);

    std::unique_ptr<Fl_Text_Buffer> buffer_;
    std::string written_;        // the text exactly as last written by the program
    bool writtenValid_ = false;  // false once the user has changed anything
    bool writing_ = false;
};

}  // namespace quillon::runtime
