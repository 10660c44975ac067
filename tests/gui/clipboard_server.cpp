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

// A text goes in one property as far as the server's largest request
// allows, in INCR steps only beyond that. Small INCR thresholds are not
// worth it: FLTK 1.3 deletes the property once more after its first read
// and can drop the first step.
constexpr std::size_t kIncrChunk = 64 * 1024;

std::size_t IncrThreshold(Display* d) {
    long units = XExtendedMaxRequestSize(d);
    if (units == 0) units = XMaxRequestSize(d);
    return static_cast<std::size_t>(units) * 4 - 1024;
}

Display* Dpy(void* display) {
    return static_cast<Display*>(display);
}

struct IncrTransfer {
    Window requestor = 0;
    Atom property = 0;
    Atom type = 0;
    std::size_t offset = 0;
};

}  // namespace

ClipboardServer::ClipboardServer(const std::string& display, std::string text) : text_(std::move(text)) {
    Display* d = static_cast<Display*>(OpenDisplay(display));
    display_ = d;
    window_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    XSetSelectionOwner(d, clipboard, window_, CurrentTime);
    XSync(d, False);
    if (XGetSelectionOwner(d, clipboard) != window_) {
        XCloseDisplay(d);
        throw GuiError("clipboard: could not take the CLIPBOARD selection");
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
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom targets = XInternAtom(d, "TARGETS", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom textAtom = XInternAtom(d, "TEXT", False);
    const Atom plainUtf8 = XInternAtom(d, "text/plain;charset=utf-8", False);
    const Atom incr = XInternAtom(d, "INCR", False);
    const std::size_t incrThreshold = IncrThreshold(d);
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
        Atom property = request.property == None ? request.target : request.property;
        Atom target = request.target;
        if (request.selection != clipboard) {
            ++refused_;
        } else if (target == targets) {
            Atom offered[] = {targets, utf8, plainUtf8, XA_STRING, textAtom};
            XChangeProperty(d, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(offered), 5);
            reply.property = property;
        } else if (target == utf8 || target == plainUtf8 || target == XA_STRING || target == textAtom) {
            Atom type = target == textAtom ? utf8 : target;
            if (text_.size() <= incrThreshold) {
                put(request.requestor, property, type, 0, text_.size());
                ++completed;
            } else {
                XSelectInput(d, request.requestor, PropertyChangeMask);
                long size = static_cast<long>(text_.size());
                XChangeProperty(d, request.requestor, property, incr, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(&size), 1);
                pending.push_back(IncrTransfer{request.requestor, property, type, 0});
            }
            reply.property = property;
        } else {
            ++refused_;
        }
        XSendEvent(d, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    };

    // The requestor deleted the last step: the next one, and an empty
    // property after the last.
    auto advance = [&](const XPropertyEvent& event) {
        auto it = std::find_if(pending.begin(), pending.end(), [&](const IncrTransfer& t) {
            return t.requestor == event.window && t.property == event.atom;
        });
        if (it == pending.end()) return;
        std::size_t size = std::min(kIncrChunk, text_.size() - it->offset);
        put(it->requestor, it->property, it->type, it->offset, size);
        it->offset += size;
        if (size == 0) {
            XSelectInput(d, it->requestor, NoEventMask);
            pending.erase(it);
            ++completed;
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
