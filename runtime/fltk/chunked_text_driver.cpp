#include "runtime/fltk/chunked_text_driver.h"

#include <FL/Fl_Device.H>
#include <FL/fl_draw.H>

#include <climits>

#include "runtime/fltk/output_metrics.h"

namespace quillon::runtime {
namespace {

constexpr int kPieceBytes = 1024;

class ChunkedTextDriver : public Fl_Xlib_Graphics_Driver {
public:
    // A long string measured by the font library costs a lookup per
    // character on every call, and its 16-bit advance wraps past 32767
    // pixels; the sum of cached advances is the same width, exactly.
    double width(const char* str, int length) override {
        if (length <= kPieceBytes || !font_descriptor()) return Fl_Xlib_Graphics_Driver::width(str, length);
        return TextWidth(str, length);
    }
    using Fl_Xlib_Graphics_Driver::width;

    void draw(const char* str, int length, int x, int y) override {
        if (length <= kPieceBytes) {
            Fl_Xlib_Graphics_Driver::draw(str, length, x, y);
            return;
        }
        int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
        fl_clip_box(0, 0, INT_MAX / 2, INT_MAX / 2, clipX, clipY, clipW, clipH);
        double left = x;
        while (length > 0) {
            int piece = length <= kPieceBytes ? length : kPieceBytes;
            // Never split a UTF-8 sequence.
            while (piece < length && piece > 1 && (static_cast<unsigned char>(str[piece]) & 0xC0) == 0x80) --piece;
            const double pieceWidth = TextWidth(str, piece);
            if (left > clipX + clipW) break;
            if (left + pieceWidth >= clipX) Fl_Xlib_Graphics_Driver::draw(str, piece, static_cast<int>(left), y);
            left += pieceWidth;
            str += piece;
            length -= piece;
        }
    }
};

}  // namespace

void InstallChunkedTextDriver() {
    static ChunkedTextDriver driver;
    Fl_Display_Device* display = Fl_Display_Device::display_device();
    display->driver(&driver);
    display->set_current();
}

}  // namespace quillon::runtime
