#include "clipboard_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <vector>

#include "child_process.h"
#include "x_input.h"

namespace quillon::gui {
namespace {

// GTK's limit for one property, and the size of its INCR pieces.
constexpr std::size_t kToolkitPiece = 256 * 1024;

// xclip's "large" size, in bytes: a quarter of the largest request, which
// the server gives in units of four bytes.
std::size_t XclipPiece(Display* d) {
    long units = XExtendedMaxRequestSize(d);
    if (units == 0) units = XMaxRequestSize(d);
    return static_cast<std::size_t>(units / 4);
}

Display* Dpy(void* display) {
    return static_cast<Display*>(display);
}

struct IncrTransfer {
    Window requestor = 0;
    Atom property = 0;
    Atom type = 0;
    std::size_t offset = 0;
    bool done = false;
};

}  // namespace

ClipboardServer::ClipboardServer(const std::string& display, std::string text, ClipboardOwner owner,
                                 const char* selection)
    : text_(std::move(text)), owner_(owner) {
    Display* d = static_cast<Display*>(OpenDisplay(display));
    display_ = d;
    window_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    selection_ = XInternAtom(d, selection, False);
    XSetSelectionOwner(d, selection_, window_, CurrentTime);
    XSync(d, False);
    if (XGetSelectionOwner(d, selection_) != window_) {
        XCloseDisplay(d);
        throw GuiError(std::string("clipboard: could not take the ") + selection + " selection");
    }
    thread_ = std::thread([this] { Serve(); });
}

ClipboardServer::~ClipboardServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    XDestroyWindow(Dpy(display_), window_);
    XCloseDisplay(Dpy(display_));
}

void ClipboardServer::Serve() {
    Display* d = Dpy(display_);
    const Atom targets = XInternAtom(d, "TARGETS", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom textAtom = XInternAtom(d, "TEXT", False);
    const Atom plainUtf8 = XInternAtom(d, "text/plain;charset=utf-8", False);
    const Atom incr = XInternAtom(d, "INCR", False);
    const Atom xdndStatus = XInternAtom(d, "XdndStatus", False);
    const Atom xdndFinished = XInternAtom(d, "XdndFinished", False);
    const bool xclip = owner_ == ClipboardOwner::kXclip;
    const std::size_t piece = xclip ? XclipPiece(d) : kToolkitPiece;
    std::vector<IncrTransfer> pending;
    int completed = 0;

    auto put = [&](Window w, Atom property, Atom type, std::size_t offset, std::size_t size) {
        XChangeProperty(d, w, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text_.data() + offset), static_cast<int>(size));
    };

    auto answer = [&](const XSelectionRequestEvent& request) {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = d;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = None;
        // Obsolete requestors leave the property out and mean the target.
        const Atom property = request.property == None ? request.target : request.property;
        const Atom target = request.target;
        const bool text = xclip || target == utf8 || target == plainUtf8 || target == XA_STRING || target == textAtom;
        if (request.selection != selection_) {
            // not ours: refused
        } else if (target == targets) {
            std::vector<Atom> offered = {targets, utf8};
            if (!xclip) offered.insert(offered.end(), {plainUtf8, XA_STRING, textAtom});
            XChangeProperty(d, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(offered.data()), static_cast<int>(offered.size()));
            reply.property = property;
        } else if (text) {
            ++textRequests_;
            if (owner_ == ClipboardOwner::kSilent) return;
            // xclip types whatever it sends as UTF8_STRING.
            const Atom type = xclip || target == textAtom ? utf8 : target;
            if (text_.size() <= piece && owner_ != ClipboardOwner::kStalling) {
                put(request.requestor, property, type, 0, text_.size());
                ++completed;
            } else if (xclip) {
                // Its order: the announcement, holding no size, then the
                // watch on the requestor's properties.
                XChangeProperty(d, request.requestor, property, incr, 32, PropModeReplace, nullptr, 0);
                XSelectInput(d, request.requestor, PropertyChangeMask);
                pending.push_back(IncrTransfer{request.requestor, property, type, 0});
            } else {
                XSelectInput(d, request.requestor, PropertyChangeMask);
                long size = static_cast<long>(text_.size());
                XChangeProperty(d, request.requestor, property, incr, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(&size), 1);
                pending.push_back(IncrTransfer{request.requestor, property, type, 0});
            }
            reply.property = property;
        }
        XSendEvent(d, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(d);
    };

    // The requestor deleted a property: the next piece, and an empty one
    // after the last. xclip takes any deletion on the window as the signal.
    auto advance = [&](const XPropertyEvent& event) {
        auto it = std::find_if(pending.begin(), pending.end(), [&](const IncrTransfer& t) {
            return t.requestor == event.window && (xclip || t.property == event.atom);
        });
        if (it == pending.end() || it->done) return;
        const std::size_t size = std::min(piece, text_.size() - it->offset);
        put(it->requestor, it->property, it->type, it->offset, size);
        it->offset += size;
        XFlush(d);
        if (owner_ == ClipboardOwner::kStalling) {
            it->done = true;
        } else if (size == 0) {
            XSelectInput(d, it->requestor, NoEventMask);
            pending.erase(it);
            ++completed;
        }
    };

    auto dragMessage = [&](const XClientMessageEvent& message) {
        if (message.message_type == xdndStatus && (message.data.l[1] & 1)) ++dragAccepted_;
        if (message.message_type == xdndFinished) {
            lastDropTaken_ = (message.data.l[1] & 1) != 0;
            ++dropsFinished_;
        }
    };

    while (!stop_) {
        while (XPending(d) > 0) {
            XEvent event;
            XNextEvent(d, &event);
            if (event.type == SelectionRequest) {
                answer(event.xselectionrequest);
            } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
                advance(event.xproperty);
            } else if (event.type == ClientMessage) {
                dragMessage(event.xclient);
            }
        }
        // Sent and processed before a transfer counts as done, so that the
        // probe's next round trip finds the answer waiting.
        XSync(d, False);
        textTransfers_ = completed;
        if (XPending(d) > 0) continue;
        pollfd pfd{ConnectionNumber(d), POLLIN, 0};
        poll(&pfd, 1, 5);
    }
}

}  // namespace quillon::gui
