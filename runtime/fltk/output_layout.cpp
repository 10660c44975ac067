// How the output box lays out its text and scroll bars. The toolkit's text
// display finds line ends and measures lines in view character by
// character, several times over on every change of the text, which with a
// line of megabytes in view freezes the window for seconds; here a change
// is followed with the buffer's own runs of bytes and widths measured once.
#include <FL/Fl_Text_Buffer.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "runtime/fltk/output_box.h"

namespace quillon::runtime {
namespace {

// Lines shorter than this are measured whenever they are needed.
constexpr int kLongLineBytes = 4096;
constexpr std::size_t kLongLinesKept = 8;
constexpr int kNoCursorHint = -1;  // the toolkit's mark for "no hint"

}  // namespace

int OutputBox::TabPixels() const {
    return static_cast<int>(col_to_x(buffer_->tab_distance()));
}

// --- Scroll bars ------------------------------------------------------------

// The toolkit shows the horizontal scroll bar whenever the vertical one shows,
// and otherwise judges only the lines in view. Here it may take the bottom
// edge only while a line of the whole text is wider than the text area; a
// bar that the new layout no longer matches is laid out once more.
void OutputBox::resize(int x, int y, int w, int h) {
    const int widest = widest_ ? widest_->Width(textfont(), textsize(), TabPixels()) : 0;
    const Layout wanted{textfont(), textsize(), scrollbar_width()};
    if (laidOut_ && (laidOut_->font != wanted.font || laidOut_->size != wanted.size)) longLines_.clear();
    const bool sameBox = x == this->x() && y == this->y() && w == this->w() && h == this->h();
    if (sameBox && laidOut_ == wanted && LayoutHolds(widest)) return;
    for (int pass = 0; pass < 2; ++pass) {
        const bool bar = widest > text_area.w;
        if (pass > 0 && bar == (mHScrollBar->visible() != 0)) break;
        scrollbar_align(bar ? FL_ALIGN_BOTTOM | FL_ALIGN_RIGHT : FL_ALIGN_RIGHT);
        Fl_Text_Editor::resize(x, y, w, h);
    }
    laidOut_ = wanted;
}

// Measures in the current font.
int OutputBox::ShownWidth(const BufferLines& lines, int start, int end) {
    const bool isLong = end - start >= kLongLineBytes;
    if (isLong) {
        for (const MeasuredLine& line : longLines_) {
            if (line.start == start && line.end == end) return line.width;
        }
    }
    const int width = lines.Width(start, end, TabPixels());
    if (!isLong) return width;
    if (longLines_.size() == kLongLinesKept) longLines_.erase(longLines_.begin());
    longLines_.push_back({start, end, width});
    return width;
}

// A change of the text mostly leaves the bars and the lines in view as
// they are; then the toolkit's layout is not needed, only the scroll bars'
// ranges brought up to date.
bool OutputBox::LayoutHolds(int widest) {
    if (!buffer() || mMaxsize <= 0 || mContinuousWrap || mLineNumWidth) return false;
    // A scroll, or a caret to bring into view, is the toolkit's to carry out.
    if (mTopLineNumHint != mTopLineNum || mHorizOffsetHint != mHorizOffset) return false;
    const BufferLines text(*buffer_);
    const FontScope scope(textfont(), textsize());
    int caretX = 0;
    if (display_insert_position_hint && !CaretRowInView(text, caretX)) return false;
    // The bars a layout from scratch would choose: the vertical one once the
    // lines fill all but one line of the box, as the toolkit decides.
    const bool vertical = mVScrollBar->visible() != 0, horizontal = mHScrollBar->visible() != 0;
    const int bar = scrollbar_width();
    int width = text_area.w + (vertical ? bar : 0), height = text_area.h + (horizontal ? bar : 0), lines = 1;
    bool wantVertical = false, wantHorizontal = false;
    for (bool again = true; again;) {
        again = false;
        lines = std::max(1, (height + mMaxsize - 1) / mMaxsize);
        if (!wantVertical && mNBufferLines >= lines - 1) {
            wantVertical = true;
            width -= bar;
            again = true;
        }
        if (!wantHorizontal && widest > width) {
            wantHorizontal = true;
            height -= bar;
            again = true;
        }
    }
    if (wantVertical != vertical || wantHorizontal != horizontal || lines != mNVisibleLines) return false;
    // The toolkit scrolls back when the text no longer fills the box ...
    if (mTopLineNum > 1 &&
        (mNBufferLines < mNVisibleLines || (mNVisibleLines >= 2 && mLineStarts[mNVisibleLines - 2] == -1)))
        return false;
    int inView = 0;
    for (int line = 0; line < mNVisibleLines; ++line) {
        const int start = mLineStarts[line];
        if (start >= 0) inView = std::max(inView, ShownWidth(text, start, start + vline_length(line)));
    }
    // ... brings the caret in from either edge, and to the left when the
    // lines in view got narrower.
    int offset = mHorizOffset;
    if (display_insert_position_hint) {
        if (caretX - offset > text_area.w) offset = caretX - text_area.w;
        if (caretX < offset) offset = caretX;
    }
    offset = std::clamp(offset, 0, std::max(0, inView - text_area.w));
    if (offset != mHorizOffset) {
        mHorizOffset = mHorizOffsetHint = offset;
        damage(FL_DAMAGE_EXPOSE);
    }
    update_v_scrollbar();
    mHScrollBar->value(mHorizOffset, text_area.w, 0, std::max(inView, text_area.w + mHorizOffset));
    display_insert_position_hint = 0;
    return true;
}

// Whether the toolkit would show the caret without scrolling up or down:
// the caret lies in view and not past the end of the last line but one.
// Sets x to where the caret stands in its line.
bool OutputBox::CaretRowInView(const BufferLines& lines, int& x) {
    const int pos = mCursorPos;
    int line = 0;
    if (pos < mFirstChar || pos > buffer_->length() || (pos > mLastChar && !empty_vlines()) ||
        !position_to_line(pos, &line))
        return false;
    // That line ends at a line break or at the end of the text, so a caret
    // beyond its end lies on a later line.
    if (mNVisibleLines >= 2 && mLineStarts[mNVisibleLines - 2] != -1 &&
        pos > lines.LineEnd(mLineStarts[mNVisibleLines - 2]))
        return false;
    const int start = mLineStarts[line];
    x = start < 0 ? 0 : ShownWidth(lines, start, pos);
    return true;
}

// The toolkit keeps the ranges waiting to be repainted through a repaint of
// the whole text and repaints them once more the next time, a line of
// megabytes included. They are done with once the whole text area has been
// painted.
void OutputBox::DrawText() {
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    const bool whole = (damage() & (FL_DAMAGE_ALL | FL_DAMAGE_EXPOSE)) &&
                       !fl_clip_box(text_area.x, text_area.y, text_area.w, text_area.h, clipX, clipY, clipW, clipH);
    Fl_Text_Editor::draw();
    if (whole) damage_range1_start = damage_range1_end = damage_range2_start = damage_range2_end = -1;
}

// --- Following changes of the text -------------------------------------------

void OutputBox::FollowTextChanges() {
    buffer_->remove_modify_callback(buffer_modified_cb, this);
    buffer_->add_modify_callback(&OutputBox::BufferModified, this);
}

// The toolkit takes its own callback off the buffer when the box lets the
// buffer go.
void OutputBox::StopFollowingTextChanges() {
    buffer_->remove_modify_callback(&OutputBox::BufferModified, this);
    buffer_->add_modify_callback(buffer_modified_cb, this);
}

// Does what the toolkit's callback does for unwrapped, unstyled text without
// line numbers: moves the line starts in view, the line count and the caret,
// lays out, and asks to repaint what changed.
void OutputBox::FollowChange(int pos, int inserted, int deleted, int restyled, const char* deletedText) {
    const BufferLines lines(*buffer_);
    const TextChange change = Narrowed(lines, TextChange{pos, inserted, deleted, deletedText});
    const bool edited = inserted != 0 || deleted != 0;
    if (edited) {
        widest_->Changed(lines, change);
        ForgetLongLines(lines, change);
    }
    if (mContinuousWrap || mStyleBuffer || maintaining_absolute_top_line_number()) {
        buffer_modified_cb(pos, inserted, deleted, restyled, deletedText, this);
        return;
    }
    const int oldCursor = mCursorPos;
    const int breaksInserted = lines.BreaksIn(change.pos, change.pos + change.inserted);
    const int breaksDeleted = change.BreaksDeleted();
    const int lineDelta = breaksInserted - breaksDeleted;
    bool scrolled = false;
    if (edited) {
        mCursorPreferredXPos = -1;
        scrolled = MoveLineStarts(lines, change, lineDelta);
        mNBufferLines += lineDelta;
    }
    // The caret as the toolkit moves it, by the change as reported.
    if (mCursorToHint != kNoCursorHint) {
        mCursorPos = mCursorToHint;
        mCursorToHint = kNoCursorHint;
    } else if (mCursorPos > pos) {
        mCursorPos = mCursorPos < pos + deleted ? pos : mCursorPos + inserted - deleted;
    }
    resize(x(), y(), w(), h());
    if (!visible_r()) return;
    if (scrolled) {
        damage(FL_DAMAGE_EXPOSE);
        return;
    }
    if (!edited) {
        redisplay_range(pos, pos + restyled);
    } else if (change.inserted != 0 || change.deleted != 0) {
        int start = change.pos;
        // A line that only got lines added after its end looks as it did.
        if (change.AddsAfterLineEnd(lines) &&
            lines.LineEnd(change.pos + change.inserted) == change.pos + change.inserted)
            start = change.pos + 1;
        int end = 0;
        if (breaksInserted == breaksDeleted) {
            end = buffer_->next_char(lines.LineEnd(change.pos + change.inserted));
            if (breaksInserted > 1) damage(FL_DAMAGE_EXPOSE);
        } else {
            end = buffer_->next_char(mLastChar);
        }
        redisplay_range(start, end);
    }
    // The caret's old and new places, which the change may not have covered.
    if (oldCursor != mCursorPos) {
        for (const int at : {std::min(oldCursor, lines.Length()), mCursorPos})
            redisplay_range(buffer_->prev_char_clipped(at), buffer_->next_char(at));
    }
}

// The line starts in view after a change, as the toolkit keeps them: a change
// above the view shifts them, one that reaches into the view from above
// keeps the first line left in view at the top. True when the view moved.
bool OutputBox::MoveLineStarts(const BufferLines& lines, const TextChange& change, int lineDelta) {
    if (change.inserted == 0 && change.deleted == 0) return false;
    const int charDelta = change.inserted - change.deleted;
    if (change.pos + change.deleted < mFirstChar) {
        mTopLineNum += lineDelta;
        for (int i = 0; i < mNVisibleLines && mLineStarts[i] != -1; ++i) mLineStarts[i] += charDelta;
        mFirstChar += charDelta;
        mLastChar += charDelta;
        return false;
    }
    if (change.pos < mFirstChar) {
        int lineOfEnd = 0;
        if (position_to_line(change.pos + change.deleted, &lineOfEnd) && ++lineOfEnd < mNVisibleLines &&
            mLineStarts[lineOfEnd] != -1) {
            mTopLineNum = std::max(1, mTopLineNum + lineDelta);
            mFirstChar = buffer_->rewind_lines(mLineStarts[lineOfEnd] + charDelta, lineOfEnd);
        } else if (mTopLineNum > mNBufferLines + lineDelta) {
            mTopLineNum = 1;
            mFirstChar = 0;
        } else {
            mFirstChar = buffer_->skip_lines(0, mTopLineNum - 1);
        }
        FillLineStarts(lines, 0);
        return true;
    }
    if (change.pos <= mLastChar || empty_vlines()) {
        int lineOfPos = 0;
        position_to_line(change.pos, &lineOfPos);
        FillLineStarts(lines, lineOfPos);
    }
    return false;
}

// Finds the line starts in view from line `from` on, and the last character
// in view. A text that ends with a line break shows an empty last line.
void OutputBox::FillLineStarts(const BufferLines& lines, int from) {
    const int length = lines.Length();
    if (from <= 0) {
        mLineStarts[0] = mFirstChar;
        from = 1;
    }
    int line = from;
    if (line < mNVisibleLines && mLineStarts[line - 1] != -1) {
        for (int start = mLineStarts[line - 1]; line < mNVisibleLines; ++line) {
            const int end = lines.LineEnd(start);
            start = std::min(length, end + 1);
            if (start >= length) {
                if (mLineStarts[line - 1] != length && end != start) mLineStarts[line++] = length;
                break;
            }
            mLineStarts[line] = start;
        }
    }
    for (; line < mNVisibleLines; ++line) mLineStarts[line] = -1;
    int last = mNVisibleLines - 1;
    while (last >= 0 && mLineStarts[last] == -1) --last;
    mLastChar = last < 0 ? 0 : lines.LineEnd(mLineStarts[last]);
}

// Widths kept for lines the change did not touch stay, moved with the text.
void OutputBox::ForgetLongLines(const BufferLines& lines, const TextChange& change) {
    const int delta = change.inserted - change.deleted;
    const bool addedAfter = change.AddsAfterLineEnd(lines);
    std::vector<MeasuredLine> kept;
    for (MeasuredLine line : longLines_) {
        if (line.end < change.pos || (line.end == change.pos && addedAfter)) {
            kept.push_back(line);
        } else if (line.start > change.pos + change.deleted) {
            line.start += delta;
            line.end += delta;
            kept.push_back(line);
        }
    }
    longLines_ = std::move(kept);
}

}  // namespace quillon::runtime
