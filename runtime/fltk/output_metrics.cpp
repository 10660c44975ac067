/*
 * Measures the pixel widths of lines in a text buffer and tracks the widest as the text changes.
 * TextWidth sums advances cached per font and size, LineWidth places tabs between those sums, and
 * BufferLines supplies the bytes from both sides of the buffer's gap. A change, first cut down by
 * Narrowed, goes to WidestLine::Changed, which raises the stored width from the touched lines or
 * marks it stale for the next Width call. BufferLines notes length and gap when built, so it must
 * be built anew after a change. Measuring uses the toolkit's current font, which FontScope sets
 * and restores.
 */
#include "runtime/fltk/output_metrics.h"

#include <FL/Fl_Text_Buffer.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace quillon::runtime {
namespace {

// Advances of one font and size, kept in blocks of 256 characters as the
// text brings them up; a negative entry is not measured yet.
class Advances {
public:
    // The font and size must be the toolkit's current ones, because fl_width measures in whatever
    // is set; CurrentAdvances passes exactly those. ASCII is measured up front so that TextWidth
    // can read it without checking for negative entries.
    Advances(Fl_Font f, Fl_Fontsize s) : font(f), size(s) {
        ascii_ = Block(0);
        for (unsigned c = 0; c < 0x80; ++c) ascii_[c] = Measure(c);
    }

    const float* Ascii() const { return ascii_; }

    float Of(unsigned c) {
        if (c >= 0x10000) {
            const auto found = astral_.find(c);
            return found != astral_.end() ? found->second : (astral_[c] = Measure(c));
        }
        // The high byte picks the block and the low byte the entry: U+20AC is entry 0xAC of block
        // 0x20. Larger code points have left through the map above, which keeps the index below
        // 256.
        float& advance = Block(c >> 8)[c & 0xFF];
        if (advance < 0) advance = Measure(c);
        return advance;
    }

    const Fl_Font font;
    const Fl_Fontsize size;

private:
    float* Block(unsigned index) {
        std::unique_ptr<float[]>& block = basic_[index];
        if (!block) {
            // A block stays in place once made, so the pointer held in ascii_ remains valid as
            // long as the object.
            block = std::make_unique<float[]>(256);
            std::fill(block.get(), block.get() + 256, -1.0f);
        }
        return block.get();
    }

    // Without a font the toolkit answers -1, which must not read as "not
    // measured yet".
    static float Measure(unsigned c) { return std::max(0.0f, static_cast<float>(fl_width(c))); }

    std::unique_ptr<float[]> basic_[256];  // U+0000..U+FFFF
    std::unordered_map<unsigned, float> astral_;
    float* ascii_ = nullptr;
};

// Tables are held by pointer, so a growing vector moves none of them and both `last` and returned
// references stay valid. The statics have no lock, so measuring belongs on one thread.
Advances& CurrentAdvances() {
    static std::vector<std::unique_ptr<Advances>> tables;
    static Advances* last = nullptr;
    const Fl_Font font = fl_font();
    const Fl_Fontsize size = fl_size();
    if (last && last->font == font && last->size == size) return *last;
    for (const auto& table : tables) {
        if (table->font == font && table->size == size) return *(last = table.get());
    }
    tables.push_back(std::make_unique<Advances>(font, size));
    return *(last = tables.back().get());
}

// A line as the text display lays it out: the text between tabs measured
// whole, each tab reaching the next multiple of the tab width.
int LineWidth(const char* text, int length, int tabPixels) {
    const char* end = text + length;
    int x = 0;
    while (const void* found = std::memchr(text, '\t', static_cast<std::size_t>(end - text))) {
        const char* tab = static_cast<const char*>(found);
        x += static_cast<int>(TextWidth(text, static_cast<int>(tab - text)));
        // With stops every 40 pixels, a tab at x = 50 adds 30 to reach 80, and one at x = 80 adds
        // a full 40 to reach 120. tabPixels must be above zero here; BufferLines::Width and
        // WidestLine::Width clamp it.
        x += tabPixels - x % tabPixels;
        text = tab + 1;
    }
    return x + static_cast<int>(TextWidth(text, static_cast<int>(end - text)));
}

// The widest of the lines in `text`, which may start and end inside a line.
int WidestIn(const std::string& text, int tabPixels) {
    int widest = 0;
    std::size_t start = 0;
    while (true) {
        // The last line has no break, so npos is brought down to the size. Text that ends in a
        // break gets one more, empty line of width 0.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, LineWidth(text.data() + start, static_cast<int>(end - start), tabPixels));
        if (end == text.size()) return widest;
        start = end + 1;
    }
}

int CountBreaks(const char* text, int length) {
    int count = 0;
    for (const char* end = text + length;; ++text, ++count) {
        text = static_cast<const char*>(std::memchr(text, '\n', static_cast<std::size_t>(end - text)));
        if (!text) return count;
    }
}

// Equal bytes at the start of a and b, of at most n.
int SameBytes(const char* a, const char* b, int n) {
    // Whole blocks are compared with memcmp; the byte loop then finds the exact place in the
    // differing block or the short rest, in fewer than 4096 steps.
    constexpr int kBlock = 4096;
    int same = 0;
    while (same + kBlock <= n && std::memcmp(a + same, b + same, kBlock) == 0) same += kBlock;
    while (same < n && a[same] == b[same]) ++same;
    return same;
}

// Equal bytes before aEnd and bEnd, of at most n.
int SameBytesBack(const char* aEnd, const char* bEnd, int n) {
    constexpr int kBlock = 4096;
    int same = 0;
    while (same + kBlock <= n && std::memcmp(aEnd - same - kBlock, bEnd - same - kBlock, kBlock) == 0) same += kBlock;
    while (same < n && aEnd[-same - 1] == bEnd[-same - 1]) ++same;
    return same;
}

// The buffer keeps its text in two runs around a gap; the first position
// after the gap is where address() stops counting on from the start.
int GapStart(const Fl_Text_Buffer& buffer) {
    const int length = buffer.length();
    if (length == 0) return 0;
    const char* base = buffer.address(0);
    // Binary search for the first position whose address is shifted by the gap. With 10 bytes and
    // the gap after 4, it tries 5 (shifted), 3 (not shifted) and 4 (shifted), and gives 4. If
    // nothing is shifted against position 0, the text is one run and the length is returned.
    int low = 1, high = length;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (buffer.address(middle) != base + middle) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return buffer.address(low) != base + low ? low : length;
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

double TextWidth(const char* text, int length) {
    Advances& advances = CurrentAdvances();
    const float* ascii = advances.Ascii();
    const char* end = text + length;
    double width = 0;
    // Decoded as the toolkit decodes before measuring, so that a byte that
    // is no UTF-8 counts as the same character there and here.
    while (text < end) {
        const auto c = static_cast<unsigned char>(*text);
        if (c < 0x80) {
            width += ascii[c];
            ++text;
        } else {
            int used = 1;
            const unsigned code = fl_utf8decode(text, end, &used);
            width += advances.Of(code);
            // Steps at least one byte, so the loop ends whatever the decoder reports.
            text += used > 0 ? used : 1;
        }
    }
    return width;
}

// --- BufferLines -------------------------------------------------------------

BufferLines::BufferLines(const Fl_Text_Buffer& buffer)
    : buffer_(buffer), length_(buffer.length()), gap_(GapStart(buffer)) {}

const char* BufferLines::At(int pos) const {
    return buffer_.address(pos);
}

int BufferLines::LineEnd(int pos) const {
    // Searches the run that holds pos, then the one after it; a pos past the gap skips the first
    // run, and a pos at the length falls through to the return.
    for (const int runEnd : {gap_, length_}) {
        if (pos >= runEnd) continue;
        const char* start = At(pos);
        if (const void* found = std::memchr(start, '\n', static_cast<std::size_t>(runEnd - pos)))
            return pos + static_cast<int>(static_cast<const char*>(found) - start);
        pos = runEnd;
    }
    return length_;
}

int BufferLines::LineStart(int pos) const {
    // Looks only at bytes before pos, so a pos on a line break belongs to the line that break
    // ends: in "abc\ndef", 3 gives 0 and 4 gives 4.
    for (const int runStart : {gap_, 0}) {
        if (pos <= runStart) continue;
        const char* start = At(runStart);
        if (const void* found = memrchr(start, '\n', static_cast<std::size_t>(pos - runStart)))
            return runStart + static_cast<int>(static_cast<const char*>(found) - start) + 1;
        pos = runStart;
    }
    return 0;
}

std::string BufferLines::Text(int start, int end) const {
    if (end <= gap_ || start >= gap_) return std::string(At(start), static_cast<std::size_t>(end - start));
    return std::string(At(start), static_cast<std::size_t>(gap_ - start)) +
           std::string(At(gap_), static_cast<std::size_t>(end - gap_));
}

int BufferLines::BreaksIn(int start, int end) const {
    int count = 0;
    for (const int runEnd : {gap_, length_}) {
        // Skips a run that lies wholly before the range, and the second run when the range ended
        // in the first.
        if (start >= std::min(runEnd, end)) continue;
        const int stop = std::min(runEnd, end);
        count += CountBreaks(At(start), stop - start);
        start = stop;
    }
    return count;
}

int BufferLines::SameForward(int from, const char* text, int limit) const {
    int same = 0;
    for (const int runEnd : {gap_, length_}) {
        const int pos = from + same;
        if (same >= limit) break;
        if (pos >= runEnd) continue;
        const int n = std::min(runEnd - pos, limit - same);
        const int run = SameBytes(At(pos), text + same, n);
        same += run;
        // A mismatch inside the run ends the count; a run matched to its end carries on behind the
        // gap.
        if (run < n) break;
    }
    return same;
}

int BufferLines::SameBackward(int to, const char* textEnd, int limit) const {
    int same = 0;
    for (const int runStart : {gap_, 0}) {
        const int pos = to - same;
        if (same >= limit) break;
        if (pos <= runStart) continue;
        const int n = std::min(pos - runStart, limit - same);
        // The end is taken as one past the byte before pos. When pos is the gap itself, At(pos)
        // would point behind the gap, not to the end of the first run.
        const int run = SameBytesBack(At(pos - 1) + 1, textEnd - same, n);
        same += run;
        if (run < n) break;
    }
    return same;
}

int BufferLines::Width(int start, int end, int tabPixels) const {
    tabPixels = std::max(tabPixels, 1);
    if (end <= gap_ || start >= gap_) return LineWidth(At(start), end - start, tabPixels);
    // A line across the gap is joined first, since a character or a stretch between tabs may lie
    // on both sides of it.
    const std::string line = Text(start, end);
    return LineWidth(line.data(), end - start, tabPixels);
}

// --- Changes -------------------------------------------------------------------

int TextChange::BreaksDeleted() const {
    return deletedText ? CountBreaks(deletedText, deleted) : 0;
}

// The buffer must already hold the inserted text, while deletedText is only borrowed and the
// result points into it. Replacing "a\nb\n" with "a\nb\nc\n" (4 deleted, 6 inserted) leaves 2
// inserted bytes at pos + 4 and nothing deleted.
TextChange Narrowed(const BufferLines& lines, TextChange change) {
    if (change.inserted <= 0 || change.deleted <= 0 || !change.deletedText) return change;
    const int most = std::min(change.inserted, change.deleted);
    int prefix = lines.SameForward(change.pos, change.deletedText, most);
    // The next byte is checked in both texts because they may differ there: é (C3 A9) and è (C3
    // A8) share C3, and the prefix must back off to before it.
    while (prefix > 0 && ((prefix < change.inserted && IsContinuation(lines.Byte(change.pos + prefix))) ||
                          (prefix < change.deleted && IsContinuation(change.deletedText[prefix]))))
        --prefix;
    const int insertedEnd = change.pos + change.inserted;
    // The limit keeps prefix and suffix from overlapping. For "aa" replaced by "aaa" the prefix
    // takes 2, and a suffix of 2 more would make both counts negative.
    int suffix = lines.SameBackward(insertedEnd, change.deletedText + change.deleted, most - prefix);
    while (suffix > 0 && IsContinuation(lines.Byte(insertedEnd - suffix))) --suffix;
    change.pos += prefix;
    change.inserted -= prefix + suffix;
    change.deleted -= prefix + suffix;
    change.deletedText += prefix;
    return change;
}

// --- FontScope -----------------------------------------------------------------

FontScope::FontScope(Fl_Font font, Fl_Fontsize size) : font_(fl_font()), size_(fl_size()) {
    fl_font(font, size);
}

FontScope::~FontScope() {
    // A saved size of zero or less is no font to go back to, so the measuring font stays set.
    if (size_ > 0) fl_font(font_, size_);
}

// --- WidestLine ----------------------------------------------------------------

int WidestLine::Width(Fl_Font font, Fl_Fontsize size, int tabPixels) {
    tabPixels = std::max(tabPixels, 1);
    if (font != font_ || size != size_ || tabPixels != tabPixels_) {
        font_ = font;
        size_ = size;
        tabPixels_ = tabPixels;
        stale_ = true;
    }
    if (stale_) Measure();
    return width_;
}

void WidestLine::Measure() {
    const FontScope scope(font_, size_);
    const BufferLines lines(buffer_);
    int widest = 0;
    for (int start = 0;;) {
        const int end = lines.LineEnd(start);
        widest = std::max(widest, lines.Width(start, end, tabPixels_));
        if (end >= lines.Length()) break;
        start = end + 1;
    }
    width_ = widest;
    stale_ = false;
}

void WidestLine::Changed(const BufferLines& lines, const TextChange& change) {
    // A stale width needs no upkeep, as the next Width call measures everything anyway.
    if (stale_ || (change.inserted == 0 && change.deleted == 0)) return;
    if (lines.Length() == 0) {
        width_ = 0;
        return;
    }
    const int pos = change.pos, insertedEnd = change.pos + change.inserted;
    const int start = lines.LineStart(pos);
    const int end = lines.LineEnd(insertedEnd);
    // Measuring the whole text when it is next asked for is the cheaper way
    // once the lines a change touched are more than the text.
    if ((change.deleted > 0 && !change.deletedText) || (end - start) + change.deleted >= lines.Length()) {
        stale_ = true;
        return;
    }
    const FontScope scope(font_, size_);
    // breakAdded means the first break from pos on lies in the inserted text. lineEndedAtChange
    // means nothing of the old line follows the insertion, so its earlier part is still whole.
    const bool breakAdded = lines.LineEnd(pos) < insertedEnd;
    const bool lineEndedAtChange = end == insertedEnd;
    // A line that lost text, or was split other than at its end, may have
    // been the widest.
    if (change.deleted > 0 || (breakAdded && !lineEndedAtChange)) {
        // Puts the touched lines back together as they were: the kept start, the deleted text, the
        // kept rest.
        const std::string before = lines.Text(start, pos) +
                                   std::string(change.deletedText, static_cast<std::size_t>(change.deleted)) +
                                   lines.Text(insertedEnd, end);
        // Equality counts too, since the touched line may have been the only one of that width. If
        // they were all narrower, the widest line lies elsewhere and width_ still holds.
        if (WidestIn(before, tabPixels_) >= width_) {
            stale_ = true;
            return;
        }
    }
    // When "\nnew" is added at position 500, measuring begins at 501, so a long line before it is
    // not measured again.
    int line = change.AddsAfterLineEnd(lines) ? pos + 1 : start;
    while (line <= end) {
        const int lineEnd = lines.LineEnd(line);
        width_ = std::max(width_, lines.Width(line, lineEnd, tabPixels_));
        line = lineEnd + 1;
    }
}

}  // namespace quillon::runtime
