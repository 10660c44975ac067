#include "runtime/fltk/output_box.h"

#include <FL/Fl.H>

#include <cstdlib>

#include "runtime/fltk/look.h"
#include "runtime/fltk/selection_receiver.h"
#include "runtime/line_ends.h"

namespace quillon::runtime {
namespace {

// The toolkit keeps one undo record for all its text buffers, and replacing a
// buffer's whole text leaves that record describing text that is gone: undoing
// it then works on offsets past the end. An edit of a scratch buffer takes the
// record over, so the box starts a fresh history of the user's own edits, and
// leaves nothing deleted behind that a later insert could bring back.
void ForgetUndoRecord() {
    static Fl_Text_Buffer scratch(0, 0);
    scratch.text("");
    scratch.insert(0, " ");
}

}  // namespace

OutputBox::OutputBox(const window::ControlEntry& entry, EventSink& sink, int x, int y)
    : Fl_Text_Editor(x, y, entry.rect.width, entry.rect.height),
      ControlWidget(entry, sink),
      buffer_(std::make_unique<Fl_Text_Buffer>()) {
    label(nullptr);
    buffer(buffer_.get());
    box(FieldBox());
    color(FL_WHITE);
    textfont(kGuiFont);
    textsize(kGuiFontSize);
    textcolor(FL_BLACK);
    cursor_style(Fl_Text_Display::SIMPLE_CURSOR);
    scrollbar_align(FL_ALIGN_BOTTOM | FL_ALIGN_RIGHT);
    widest_ = std::make_unique<WidestLine>(*buffer_);
    FollowTextChanges();
    wrap_mode(Fl_Text_Display::WRAP_NONE, 0);
    PutText(entry.text);
}

OutputBox::~OutputBox() {
    StopFollowingTextChanges();
    buffer(nullptr);
}

void OutputBox::BufferModified(int pos, int inserted, int deleted, int restyled, const char* deletedText, void* self) {
    auto* box = static_cast<OutputBox*>(self);
    if (!box->writing_ && (inserted || deleted)) box->writtenValid_ = false;
    box->FollowChange(pos, inserted, deleted, restyled, deletedText);
}

std::string OutputBox::GetText() const {
    if (writtenValid_) return written_;
    char* lf = buffer_->text();
    std::string text = ToCrLf(std::string_view(lf, static_cast<std::size_t>(buffer_->length())));
    std::free(lf);
    return text;
}

void OutputBox::PutText(std::string_view text) {
    std::string widgetText = ToWidgetLineEnds(text);
    written_.assign(text);
    writing_ = true;
    buffer_->text(widgetText.c_str());
    writing_ = false;
    ForgetUndoRecord();
    writtenValid_ = true;
    buffer_->unselect();
    insert_position(0);
    scroll(1, 0);
}

int OutputBox::CaretOffset() const {
    const int pos = insert_position();
    int lineBreaks = buffer_->count_lines(0, pos);
    return pos + lineBreaks;
}

int OutputBox::handle(int event) {
    if (const int used = HandleEditMenuEvent(*this, event)) return used;
    // Texts of other programs come through our own receiving, not the toolkit's.
    if (const int clipboard = event == FL_KEYBOARD ? BoxPasteKey() : -1; clipboard >= 0) {
        RequestPaste(*this, clipboard);
        return 1;
    }
    if (event == FL_PUSH && Fl::event_button() == FL_MIDDLE_MOUSE) {
        if (Fl_Group::handle(event)) return 1;  // on a scroll bar
        dragType = DRAG_NONE;
        buffer_->unselect();
        insert_position(xy_to_position(Fl::event_x(), Fl::event_y(), CURSOR_POS));
        RequestPaste(*this, 0);
        Fl::focus(this);
        return 1;
    }
    if (event == FL_PASTE && Fl::event_text()) {
        // Pasted CR LF would otherwise read back as CR CR LF.
        std::string normal =
            ToWidgetLineEnds(std::string_view(Fl::event_text(), static_cast<std::size_t>(Fl::event_length())));
        char* savedText = Fl::e_text;
        const int savedLength = Fl::e_length;
        Fl::e_text = normal.data();
        Fl::e_length = static_cast<int>(normal.size());
        const int used = Fl_Text_Editor::handle(event);
        Fl::e_text = savedText;
        Fl::e_length = savedLength;
        return used;
    }
    return Fl_Text_Editor::handle(event);
}

void OutputBox::draw() {
    box(FieldBox());
    selection_color(Fl::focus() == this ? FL_SELECTION_COLOR : FL_WHITE);
    DrawText();
}

}  // namespace quillon::runtime
