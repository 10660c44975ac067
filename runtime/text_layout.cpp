/*
 * Breaks UTF-8 text into lines no wider than a limit, measuring with a function the caller
 * supplies. The text is first split at its own line ends, then each line that is too wide is cut
 * into pieces, preferably at a space or beside a wide character. Lines are appended in order to
 * one shared vector.
 */
#include "runtime/text_layout.h"

namespace quillon::runtime {
namespace {

// Length of the UTF-8 sequence starting with this byte; 1 for stray bytes.
std::size_t SequenceLength(unsigned char lead) {
    // Continuation bytes (0x80 to 0xBF) and leads from 0xF8 up count as single bytes, so malformed
    // text still moves forward.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Ideographs and full-width forms may break on either side; ASCII words may not.
bool BreaksAround(std::string_view ch) {
    return ch.size() >= 3;
}

void WrapLine(std::string_view line, int maxWidth, const std::function<int(std::string_view)>& width,
              std::vector<std::string>& out) {
    // Most captions fit: measure once instead of piece by piece.
    if (width(line) <= maxWidth) {
        out.emplace_back(line);
        return;
    }
    // With a limit of 5 and one unit per character, "ab cd efg" overflows at "e"; the last break
    // lies after the second space, giving "ab cd" and "efg".
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t pos = start;
        std::size_t lastBreak = std::string_view::npos;
        std::size_t fitEnd = start;
        while (pos < line.size()) {
            // A sequence cut off by the end of the line is shortened to the bytes that remain.
            std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(line[pos])), line.size() - pos);
            std::string_view ch = line.substr(pos, n);
            // A space may hang past the edge: the line breaks there.
            if ((ch == " " || BreaksAround(ch)) && pos > start) lastBreak = pos;
            // The pos > start test accepts at least one character per piece even when it alone is
            // too wide; without it the outer loop would never advance.
            if (ch != " " && width(line.substr(start, pos + n - start)) > maxWidth && pos > start) break;
            pos += n;
            fitEnd = pos;
            if (ch == " " || BreaksAround(ch)) lastBreak = pos;
        }
        if (pos >= line.size()) {
            out.emplace_back(line.substr(start));
            return;
        }
        // A word with no break inside the limit is cut where it stops fitting: "abcdefg" at limit
        // 5 gives "abcde" and "fg".
        std::size_t end = (lastBreak != std::string_view::npos && lastBreak > start) ? lastBreak : fitEnd;
        std::string_view piece = line.substr(start, end - start);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        out.emplace_back(piece);
        start = end;
        while (start < line.size() && line[start] == ' ') ++start;
    }
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int maxWidth,
                                  const std::function<int(std::string_view)>& width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t lf = text.find('\n', start);
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::size_t contentEnd = (end > start && text[end - 1] == '\r') ? end - 1 : end;
        std::string_view line = text.substr(start, contentEnd - start);
        // An empty line counts only when an LF ends it: "a\n\nb" gives three lines, "a\n" gives
        // one, and empty text gives none.
        if (line.empty()) {
            if (lf != std::string_view::npos) lines.emplace_back();
        } else {
            WrapLine(line, maxWidth, width, lines);
        }
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return lines;
}

}  // namespace quillon::runtime
