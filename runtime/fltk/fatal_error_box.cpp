// The box is drawn with Xlib and Xft on an X connection of its own, without
// the toolkit: a fatal error may strike inside the toolkit or inside the X
// libraries (out of memory while a reply is read, with the connection's lock
// held), and a box on the program's own connection would then hang or crash.
// The rest of the program stays still while the box is up.
#include "runtime/fltk/fatal_error_box.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <string>
#include <vector>

#include "runtime/fltk/look.h"
#include "runtime/text_layout.h"

namespace quillon::runtime {
namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 150;
// Text starts right of the icon, whose disc spans x 20 to 52. The wrap width is kWidth - 90 = 290,
// so a full line ends at 68 + 290 = 358, 22 pixels short of the window's right edge.
constexpr int kTextLeft = 68;
constexpr int kTextTop = 24;
constexpr int kButtonX = kWidth - 100;
constexpr int kButtonY = kHeight - 40;
constexpr int kButtonW = 84;
constexpr int kButtonH = 26;
constexpr std::string_view kTitle = "错误";
constexpr std::string_view kOk = "确定";

// Borrows the display and the font, which must both outlive it. The constructor leaves a mapped
// but unpainted window; Run then paints on Expose and returns when the user dismisses the box.
// There is no destructor: the server frees the window and the graphics context when the caller
// closes the connection.
class ErrorBox {
public:
    ErrorBox(Display* display, XftFont* font, std::string_view text)
        : display_(display),
          font_(font),
          lineHeight_(font->ascent + font->descent),
          screen_(DefaultScreen(display)),
          visual_(DefaultVisual(display, screen_)),
          colormap_(DefaultColormap(display, screen_)) {
        // The colours come first because CreateWindow takes its background from face_.pixel. The
        // wrapping can run before there is a window, since measuring needs only the display and
        // the font.
        face_ = Colour(kFaceGrey, kFaceGrey, kFaceGrey);
        black_ = Colour(0, 0, 0);
        white_ = Colour(255, 255, 255);
        red_ = Colour(210, 40, 40);
        shadow_ = Colour(160, 160, 160);
        darkShadow_ = Colour(105, 105, 105);
        lines_ = WrapText(text, kWidth - 90, [this](std::string_view piece) { return TextWidth(piece); });
        CreateWindow();
    }

    // Until the box is closed.
    void Run() {
        for (;;) {
            // Sends the last event's drawing even when more events are already queued and
            // XNextEvent would return without flushing.
            XFlush(display_);
            XEvent event;
            XNextEvent(display_, &event);
            switch (event.type) {
                case Expose:
                    // count is the number of Expose events still to follow. Draw repaints the
                    // whole box, so only the last of a series needs it.
                    if (event.xexpose.count == 0) Draw();
                    break;
                case KeyPress: {
                    // Index 0 gives the key's unshifted symbol, so Shift or Caps Lock makes no
                    // difference.
                    const KeySym key = XLookupKeysym(&event.xkey, 0);
                    if (key == XK_Return || key == XK_KP_Enter || key == XK_Escape) return;
                    if (key == XK_space) Press(true);
                    break;
                }
                case KeyRelease:
                    // Space clicks when let go, as on any button.
                    if (XLookupKeysym(&event.xkey, 0) == XK_space && pressed_) return;
                    break;
                case ButtonPress:
                    if (event.xbutton.button == Button1 && OnButton(event.xbutton.x, event.xbutton.y)) Press(true);
                    break;
                case ButtonRelease:
                    // A click counts only if it both starts and ends on the button. The server
                    // keeps reporting to the window where the press began, so a release elsewhere
                    // still arrives and lets the button spring back.
                    if (event.xbutton.button == Button1 && pressed_) {
                        if (OnButton(event.xbutton.x, event.xbutton.y)) return;
                        Press(false);
                    }
                    break;
                case ClientMessage:
                    if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_) return;
                    break;
                case MappingNotify: XRefreshKeyboardMapping(&event.xmapping); break;
                default: break;
            }
        }
    }

private:
    // Takes 8-bit channels and widens them to XRender's 16 bits. The factor 257 maps the full
    // range exactly: 255 * 257 = 65535, and 210 becomes 53970.
    XftColor Colour(unsigned short r, unsigned short g, unsigned short b) {
        const XRenderColor value{static_cast<unsigned short>(r * 257), static_cast<unsigned short>(g * 257),
                                 static_cast<unsigned short>(b * 257), 0xffff};
        XftColor colour{};
        XftColorAllocValue(display_, visual_, colormap_, &value, &colour);
        return colour;
    }

    int TextWidth(std::string_view text) const {
        XGlyphInfo extents{};
        XftTextExtentsUtf8(display_, font_, reinterpret_cast<const FcChar8*>(text.data()),
                           static_cast<int>(text.size()), &extents);
        // The advance rather than the inked width, so that spaces count when lines are wrapped and
        // the caption is centred.
        return extents.xOff;
    }

    void DrawText(std::string_view text, int x, int baseline) {
        XftDrawStringUtf8(draw_, &black_, font_, x, baseline, reinterpret_cast<const FcChar8*>(text.data()),
                          static_cast<int>(text.size()));
    }

    void SetTextProperty(Window window, const char* name, std::string_view value) {
        XChangeProperty(display_, window, XInternAtom(display_, name, False),
                        XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size()));
    }

    // Format 32 makes Xlib read an array of longs whatever the machine's word size. Atom is an
    // unsigned long, so its address can be passed as it is.
    void SetAtomProperty(Window window, const char* name, const char* value) {
        const Atom atom = XInternAtom(display_, value, False);
        XChangeProperty(display_, window, XInternAtom(display_, name, False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&atom), 1);
    }

    void CreateWindow() {
        // Centred on the whole screen, task bar included.
        const int x = (DisplayWidth(display_, screen_) - kWidth) / 2;
        // On a 1920 by 1080 screen the box lands at x = 770, y = 465.
        const int y = (DisplayHeight(display_, screen_) - kHeight) / 2;
        window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen_), x, y, kWidth, kHeight, 0,
                                      BlackPixel(display_, screen_), face_.pixel);
        // Equal minimum and maximum sizes keep the window from being resized, which the fixed
        // layout relies on. If the hints cannot be allocated, the box is shown without them.
        if (XSizeHints* hints = XAllocSizeHints()) {
            hints->flags = USPosition | PPosition | PMinSize | PMaxSize;
            hints->x = x;
            hints->y = y;
            hints->min_width = hints->max_width = kWidth;
            hints->min_height = hints->max_height = kHeight;
            XSetWMNormalHints(display_, window_, hints);
            XFree(hints);
        }
        // The title is set twice, as window managers that follow the newer convention read
        // _NET_WM_NAME and older ones WM_NAME.
        SetTextProperty(window_, "WM_NAME", kTitle);
        SetTextProperty(window_, "_NET_WM_NAME", kTitle);
        SetAtomProperty(window_, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
        // The state property may be written directly only before the window is mapped; afterwards
        // a change has to be requested from the window manager.
        SetAtomProperty(window_, "_NET_WM_STATE", "_NET_WM_STATE_MODAL");
        // Window ids hold across connections: the box stays above the window.
        if (Fl_Window* main = Fl::first_window(); main && main->shown())
            XSetTransientForHint(display_, window_, fl_xid(main));
        // Registering this protocol turns the close button into a ClientMessage, which Run
        // compares with deleteWindow_. Without it a window manager may cut the connection instead.
        deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display_, window_, &deleteWindow_, 1);
        // Events are selected before the window is mapped, or the first Expose, which triggers the
        // first painting, could be missed.
        XSelectInput(display_, window_,
                     ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask);
        gc_ = XCreateGC(display_, window_, 0, nullptr);
        draw_ = XftDrawCreate(display_, window_, visual_, colormap_);
        XMapRaised(display_, window_);
    }

    void Fill(const XftColor& colour, int x, int y, int w, int h) {
        XftDrawRect(draw_, &colour, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    }

    void Line(const XftColor& colour, int x1, int y1, int x2, int y2) {
        XSetForeground(display_, gc_, colour.pixel);
        XDrawLine(display_, window_, gc_, x1, y1, x2, y2);
    }

    // XDrawRectangle covers one pixel more than the width and height it is given, hence the - 1: a
    // frame of w = 84 at x = 280 covers 280 to 363.
    void Frame(const XftColor& colour, int x, int y, int w, int h) {
        XSetForeground(display_, gc_, colour.pixel);
        XDrawRectangle(display_, window_, gc_, x, y, static_cast<unsigned>(w - 1), static_cast<unsigned>(h - 1));
    }

    void Draw() {
        Fill(face_, 0, 0, kWidth, kHeight);
        // A red disc with a white cross: the platform's error icon.
        XSetForeground(display_, gc_, red_.pixel);
        // Angles are in 1/64 degree, so 360 * 64 is the full circle. The disc's centre is (36,
        // 36), and the cross from 29 to 43 is centred on the same point.
        XFillArc(display_, window_, gc_, 20, 20, 32, 32, 0, 360 * 64);
        XSetLineAttributes(display_, gc_, 3, LineSolid, CapButt, JoinMiter);
        Line(white_, 29, 29, 43, 43);
        Line(white_, 43, 29, 29, 43);
        // Back to thin lines before DrawButton, whose edges are one pixel wide and share this
        // graphics context.
        XSetLineAttributes(display_, gc_, 0, LineSolid, CapButt, JoinMiter);
        int top = kTextTop;
        for (const std::string& line : lines_) {
            DrawText(line, kTextLeft, top + font_->ascent);
            top += lineHeight_;
        }
        DrawButton();
    }

    // The default button: a dark frame around the raised face; it has the
    // focus, the box's only control.
    void DrawButton() {
        const int x = kButtonX, y = kButtonY, w = kButtonW, h = kButtonH;
        Fill(face_, x, y, w, h);
        Frame(black_, x, y, w, h);
        // Pressed, the button gets a flat inner frame. Raised, it has light top and left edges and
        // two shades of shadow at the bottom and right, each drawn just inside the black frame.
        if (pressed_) {
            Frame(shadow_, x + 1, y + 1, w - 2, h - 2);
        } else {
            Line(white_, x + 1, y + 1, x + w - 3, y + 1);
            Line(white_, x + 1, y + 1, x + 1, y + h - 3);
            Line(darkShadow_, x + 1, y + h - 2, x + w - 2, y + h - 2);
            Line(darkShadow_, x + w - 2, y + 1, x + w - 2, y + h - 2);
            Line(shadow_, x + 2, y + h - 3, x + w - 3, y + h - 3);
            Line(shadow_, x + w - 3, y + 2, x + w - 3, y + h - 3);
        }
        // The caption moves one pixel right and down while the button is pressed.
        const int shift = pressed_ ? 1 : 0;
        DrawText(kOk, x + (w - TextWidth(kOk)) / 2 + shift, y + (h - lineHeight_) / 2 + font_->ascent + shift);
        // One pixel on and one off gives the dotted focus rectangle. The line style must return to
        // solid afterwards, as the next Draw or Press uses the same context.
        static const char kDots[] = {1, 1};
        XSetDashes(display_, gc_, 0, kDots, 2);
        XSetLineAttributes(display_, gc_, 0, LineOnOffDash, CapButt, JoinMiter);
        Frame(black_, x + 4, y + 4, w - 8, h - 8);
        XSetLineAttributes(display_, gc_, 0, LineSolid, CapButt, JoinMiter);
    }

    void Press(bool down) {
        // Holding Space repeats the key press; an unchanged state is not drawn again.
        if (pressed_ == down) return;
        pressed_ = down;
        DrawButton();
    }

    // The right and bottom edges are exclusive: x runs from 280 to 363 and y from 110 to 135, the
    // pixels DrawButton paints.
    static bool OnButton(int x, int y) {
        return x >= kButtonX && x < kButtonX + kButtonW && y >= kButtonY && y < kButtonY + kButtonH;
    }

    Display* display_;
    XftFont* font_;
    int lineHeight_;
    // Must stay declared before visual_ and colormap_, whose initialisers read it.
    int screen_;
    Visual* visual_;
    Colormap colormap_;
    XftColor face_{}, black_{}, white_{}, red_{}, shadow_{}, darkShadow_{};
    std::vector<std::string> lines_;
    Window window_ = 0;
    GC gc_ = nullptr;
    XftDraw* draw_ = nullptr;
    Atom deleteWindow_ = 0;
    bool pressed_ = false;
};

}  // namespace

void ShowFatalErrorBox(std::string_view text) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    // The window's own font, matched from the same pattern.
    const std::string pattern = std::string(kGuiFontPattern) + ":pixelsize=" + std::to_string(kGuiFontSize);
    if (XftFont* font = XftFontOpenName(display, DefaultScreen(display), pattern.c_str())) {
        ErrorBox box(display, font, text);
        box.Run();
    }
    // Reached whether or not a font opened, and only after the box is gone, since the box uses
    // this connection throughout.
    XCloseDisplay(display);
}

}  // namespace quillon::runtime
