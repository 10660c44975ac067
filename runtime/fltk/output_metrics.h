// Lines and pixel widths of the output box's text, at a cost that does not
// grow with a line's length the way the toolkit's does: its text display
// finds a line's end character by character, and measures a line through
// the font library on every call, whose 16-bit advance also wraps around
// past 32767 pixels.
#pragma once

#include <FL/Enumerations.H>

#include <string>

class Fl_Text_Buffer;

namespace quillon::runtime {

// The width of `text` in the current font: the sum of its characters'
// advances, which is what the font library adds up too, with each character
// measured once per font and size.
double TextWidth(const char* text, int length);

// Reads a text buffer where it lies, in the two runs around its gap.
class BufferLines {
public:
    explicit BufferLines(const Fl_Text_Buffer& buffer);

    int Length() const { return length_; }
    int LineEnd(int pos) const;              // the next line break at or after pos, or the length
    int LineStart(int pos) const;            // the start of the line that holds pos
    int BreaksIn(int start, int end) const;  // line breaks from start to end
    char Byte(int pos) const { return *At(pos); }
    std::string Text(int start, int end) const;
    // How many bytes, up to limit, the buffer from `from` shares with the
    // start of `text`; and the buffer before `to` with the bytes before
    // `textEnd`.
    int SameForward(int from, const char* text, int limit) const;
    int SameBackward(int to, const char* textEnd, int limit) const;
    // The width from start to end, which holds no line break, laid out as
    // the text display lays out a line: each tab reaches the next stop.
    // Measured in the current font.
    int Width(int start, int end, int tabPixels) const;

private:
    const char* At(int pos) const;

    const Fl_Text_Buffer& buffer_;
    int length_;
    int gap_;  // the first position after the gap
};

// One change of a buffer as its modify callback reports it.
struct TextChange {
    int BreaksDeleted() const;
    // Only adds text that starts with a line break, after the end of a line
    // it leaves as it was.
    bool AddsAfterLineEnd(const BufferLines& lines) const {
        return deleted == 0 && inserted > 0 && lines.Byte(pos) == '\n';
    }
    int pos = 0;
    int inserted = 0;
    int deleted = 0;
    const char* deletedText = nullptr;
};

// The change without the text at its start and end that it left as it was,
// as when a whole text is replaced by itself with some lines added; it
// never cuts a character in two.
TextChange Narrowed(const BufferLines& lines, TextChange change);

// Measures in the given font and puts the caller's font back.
class FontScope {
public:
    FontScope(Fl_Font font, Fl_Fontsize size);
    ~FontScope();
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    Fl_Font font_;
    Fl_Fontsize size_;
};

// The widest line of a text buffer in pixels, kept up to date from the
// buffer's changes; measured again in full only when a change may have
// narrowed the widest line.
class WidestLine {
public:
    explicit WidestLine(const Fl_Text_Buffer& buffer) : buffer_(buffer) {}

    int Width(Fl_Font font, Fl_Fontsize size, int tabPixels);
    void Changed(const BufferLines& lines, const TextChange& change);  // a narrowed change

private:
    void Measure();

    const Fl_Text_Buffer& buffer_;
    Fl_Font font_ = 0;
    Fl_Fontsize size_ = 0;
    int tabPixels_ = 1;
    int width_ = 0;
    bool stale_ = true;
};

}  // namespace quillon::runtime
