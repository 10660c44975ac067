/*
 * Converts text between CR LF and LF line ends by searching for each line end and copying the run
 * before it whole.
 */
#include "runtime/line_ends.h"

namespace quillon::runtime {

std::string ToWidgetLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // Copy the runs between CR LF pairs whole; each pair becomes its LF.
    for (std::size_t cr = text.find("\r\n"); cr != std::string_view::npos; cr = text.find("\r\n", start)) {
        out.append(text.substr(start, cr - start));
        // Skips only the CR: the LF heads the next run, so "a\r\nb" is copied as "a" and then
        // "\nb".
        start = cr + 1;
    }
    out.append(text.substr(start));
    return out;
}

std::string ToCrLf(std::string_view text) {
    std::string out;
    // Leaves room for about one LF in 16 bytes; denser text just makes the string grow.
    out.reserve(text.size() + text.size() / 16 + 16);
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        out.append(text.substr(start, lf - start)).append("\r\n");
        start = lf + 1;
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace quillon::runtime
