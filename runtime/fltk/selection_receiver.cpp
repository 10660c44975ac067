#include "runtime/fltk/selection_receiver.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The toolkit declares it for its own sources only: the window that owns
// the selections the program itself serves.
extern Window fl_message_window;

namespace quillon::runtime {
namespace {

// An owner that has not moved on for this long is given up.
constexpr double kStallSeconds = 4.0;

struct Atoms {
    Atom clipboard, targets, timestamp, incr, utf8, plainUtf8, plain, text, xdndSelection, xdndDrop, xdndFinished,
        xdndActionCopy;
    // Our own properties, taken in turn, so that an owner given up on that
    // still writes into one cannot mix into the next transfer.
    std::array<Atom, 4> properties;
};

enum class Step { kIdle, kTargets, kData, kIncr };

struct Transfer {
    Step step = Step::kIdle;
    std::unique_ptr<Fl_Widget_Tracker> target;
    Window window = 0;
    Atom selection = 0;
    Atom property = 0;
    Atom asked = 0;               // the target of the pending request
    std::vector<Atom> fallbacks;  // asked in turn when the owner refuses
    std::string text;
    Window dropSource = 0;  // set for a drop, which the source hears the end of
};

struct Receiver {
    Atoms atoms{};
    std::size_t nextProperty = 0;
    Transfer transfer;
    // The drop target and source of the last drop the toolkit accepted.
    std::unique_ptr<Fl_Widget_Tracker> dropTarget;
    Window dropSource = 0;
};

Receiver& State() {
    static Receiver receiver;
    return receiver;
}

void OnStall(void*);

void KeepWaiting() {
    Fl::remove_timeout(OnStall);
    Fl::add_timeout(kStallSeconds, OnStall);
}

void SendDropFinished(Window source, Window window, bool accepted) {
    XClientMessageEvent message{};
    message.type = ClientMessage;
    message.display = fl_display;
    message.window = source;
    message.message_type = State().atoms.xdndFinished;
    message.format = 32;
    message.data.l[0] = static_cast<long>(window);
    message.data.l[1] = accepted ? 1 : 0;
    message.data.l[2] = accepted ? static_cast<long>(State().atoms.xdndActionCopy) : 0;
    XSendEvent(fl_display, source, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
}

// Ends the transfer; the text goes to the target only when `deliver`.
void Finish(bool deliver) {
    Receiver& r = State();
    Fl::remove_timeout(OnStall);
    Transfer done = std::exchange(r.transfer, Transfer{});
    if (!deliver) {
        XDeleteProperty(fl_display, done.window, done.property);
        // The owner may still write into it: the next transfer takes another.
        if (done.property != XA_SECONDARY) r.nextProperty = (r.nextProperty + 1) % r.atoms.properties.size();
    }
    if (done.dropSource) SendDropFinished(done.dropSource, done.window, deliver);
    XFlush(fl_display);
    Fl_Widget* target = done.target ? done.target->widget() : nullptr;
    if (!deliver || !target) return;
    char* const savedText = Fl::e_text;
    const int savedLength = Fl::e_length;
    const int savedEvent = Fl::e_number;
    Fl::e_text = done.text.data();
    Fl::e_length = static_cast<int>(done.text.size());
    Fl::e_clipboard_type = Fl::clipboard_plain_text;
    Fl::e_clipboard_data = nullptr;
    target->handle(Fl::e_number = FL_PASTE);
    Fl::e_number = savedEvent;
    Fl::e_text = savedText;
    Fl::e_length = savedLength;
}

void OnStall(void*) {
    if (State().transfer.step != Step::kIdle) Finish(false);
}

void Ask(Atom target) {
    Transfer& t = State().transfer;
    t.asked = target;
    XConvertSelection(fl_display, t.selection, target, t.property, t.window, fl_event_time);
    XFlush(fl_display);
    KeepWaiting();
}

// The next target to ask for after a refusal; false when none is left.
bool AskNext() {
    Transfer& t = State().transfer;
    if (t.fallbacks.empty()) return false;
    const Atom next = t.fallbacks.front();
    t.fallbacks.erase(t.fallbacks.begin());
    t.step = Step::kData;
    Ask(next);
    return true;
}

// One read of the transfer's property, of up to `longs` 32-bit units.
struct Reply {
    Reply(const Transfer& t, long longs, bool remove) {
        ok = XGetWindowProperty(fl_display, t.window, t.property, 0, longs, remove ? True : False, AnyPropertyType,
                                &type, &format, &count, &after, &data) == Success;
    }
    ~Reply() {
        if (data) XFree(data);
    }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;

    bool ok = false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
};

struct Property {
    bool present = false;
    Atom type = None;
    int format = 0;
    std::size_t bytes = 0;
};

Property Peek(const Transfer& t) {
    const Reply reply(t, 0, false);
    if (!reply.ok) return {};
    return {reply.type != None, reply.type, reply.format, reply.after};
}

// Appends a property of 8-bit items to the text and deletes it; false when
// it went missing or grew meanwhile.
bool Take(const Property& expected, Transfer& t) {
    // Room first, growing by doubling: memory running out then finds no
    // reply of the server's held.
    const std::size_t needed = t.text.size() + expected.bytes;
    if (t.text.capacity() < needed) t.text.reserve(std::min(std::max(needed, 2 * t.text.capacity()), kLargestPaste));
    const Reply reply(t, static_cast<long>(expected.bytes / 4 + 1), true);
    const bool whole = reply.ok && reply.type == expected.type && reply.format == 8 && reply.after == 0 &&
                       reply.count == expected.bytes;
    if (whole && reply.count > 0) t.text.append(reinterpret_cast<const char*>(reply.data), reply.count);
    return whole;
}

bool Fits(const Transfer& t, std::size_t more) {
    return more <= kLargestPaste && t.text.size() <= kLargestPaste - more;
}

// The size an INCR announcement gives, a lower bound; 0 when it gives none.
std::size_t AnnouncedSize(const Transfer& t) {
    const Reply reply(t, 1, false);
    if (!reply.ok || !reply.data || reply.format != 32 || reply.count != 1) return 0;
    return static_cast<std::size_t>(*reinterpret_cast<const unsigned long*>(reply.data) & 0xffffffffUL);
}

bool IsText(Atom type) {
    const Atoms& a = State().atoms;
    return type == a.utf8 || type == a.plainUtf8 || type == a.plain || type == XA_STRING || type == a.text;
}

void OnTargets(const XSelectionEvent& event) {
    Transfer& t = State().transfer;
    const Atoms& a = State().atoms;
    std::vector<Atom> offered;
    if (event.property != None) {
        const Reply reply(t, 1024, true);
        if (reply.ok && reply.data && reply.format == 32) {
            const auto* atoms = reinterpret_cast<const long*>(reply.data);
            for (unsigned long i = 0; i < reply.count; ++i) offered.push_back(static_cast<Atom>(atoms[i]));
        }
    }
    t.fallbacks.clear();
    if (offered.empty()) {
        // No list of targets: ask for the usual ones all the same.
        t.fallbacks = {a.utf8, XA_STRING};
    } else {
        for (Atom wanted : {a.utf8, a.plainUtf8, XA_STRING, a.text, a.plain}) {
            for (Atom o : offered)
                if (o == wanted) {
                    t.fallbacks.push_back(wanted);
                    break;
                }
        }
    }
    if (!AskNext()) Finish(false);
}

void OnData(const XSelectionEvent& event) {
    Transfer& t = State().transfer;
    if (event.property == None) {
        if (!AskNext()) Finish(false);
        return;
    }
    const Property p = Peek(t);
    if (!p.present) {
        if (!AskNext()) Finish(false);
        return;
    }
    if (p.type == State().atoms.incr) {
        if (!Fits(t, AnnouncedSize(t))) {
            Finish(false);
            return;
        }
        // Deleting the announcement asks for the first piece.
        XDeleteProperty(fl_display, t.window, t.property);
        XFlush(fl_display);
        t.step = Step::kIncr;
        KeepWaiting();
        return;
    }
    // A drop's type was chosen by the toolkit from the source's list.
    const bool acceptable = p.format == 8 && (t.dropSource || IsText(p.type)) && Fits(t, p.bytes);
    Finish(acceptable && Take(p, t));
}

void OnPiece() {
    Transfer& t = State().transfer;
    const Property p = Peek(t);
    if (!p.present) return;  // our own deletion, or a piece not yet written
    if (p.bytes == 0) {
        // An empty piece ends the text.
        XDeleteProperty(fl_display, t.window, t.property);
        Finish(true);
        return;
    }
    const bool acceptable = p.format == 8 && (t.dropSource || IsText(p.type)) && Fits(t, p.bytes);
    if (!acceptable || !Take(p, t)) {
        Finish(false);
        return;
    }
    // Taking the piece deleted it, which asks for the next.
    XFlush(fl_display);
    KeepWaiting();
}

// A drop the toolkit accepted: its answer arrives in XA_SECONDARY.
void AdoptDrop(const XSelectionEvent& event) {
    Receiver& r = State();
    Fl_Widget* target = r.dropTarget ? r.dropTarget->widget() : nullptr;
    const Window source = r.dropSource;
    r.dropTarget.reset();
    r.dropSource = 0;
    if (r.transfer.step != Step::kIdle || !target) {
        if (event.property != None) XDeleteProperty(fl_display, event.requestor, event.property);
        if (source) SendDropFinished(source, event.requestor, false);
        XFlush(fl_display);
        return;
    }
    Transfer& t = r.transfer;
    t.target = std::make_unique<Fl_Widget_Tracker>(target);
    t.window = event.requestor;
    t.selection = event.selection;
    t.property = XA_SECONDARY;
    t.asked = event.target;
    t.dropSource = source;
    t.step = Step::kData;
    OnData(event);
}

int OnXEvent(void* raw, void*) {
    const XEvent& event = *static_cast<const XEvent*>(raw);
    Receiver& r = State();
    Transfer& t = r.transfer;
    if (event.type == SelectionNotify) {
        const XSelectionEvent& s = event.xselection;
        // The toolkit's watch on who owns the clipboard asks for timestamps only.
        if (s.target == r.atoms.timestamp) return 0;
        const bool ours = t.step != Step::kIdle && t.step != Step::kIncr && s.requestor == t.window &&
                          s.selection == t.selection && s.target == t.asked &&
                          (s.property == t.property || s.property == None);
        if (ours) {
            if (t.step == Step::kTargets) {
                OnTargets(s);
            } else {
                OnData(s);
            }
        } else if (s.selection == r.atoms.xdndSelection) {
            AdoptDrop(s);
        } else if (s.property != None) {
            // An answer to a request of the toolkit's, or a late one of ours:
            // none of it reaches the toolkit's reading.
            XDeleteProperty(fl_display, s.requestor, s.property);
        }
        return 1;
    }
    if (event.type == PropertyNotify) {
        const XPropertyEvent& p = event.xproperty;
        if (t.step == Step::kIncr && p.window == t.window && p.atom == t.property) {
            if (p.state == PropertyNewValue) OnPiece();
            return 1;
        }
        for (Atom own : r.atoms.properties)
            if (p.atom == own) return 1;
        return 0;
    }
    if (event.type == ClientMessage && event.xclient.message_type == r.atoms.xdndDrop) {
        // Let the toolkit ask its widget, then note who takes the drop.
        fl_handle(event);
        r.dropTarget = std::make_unique<Fl_Widget_Tracker>(Fl::belowmouse());
        r.dropSource = static_cast<Window>(event.xclient.data.l[0]);
        return 1;
    }
    return 0;
}

int PasteKey(unsigned state) {
    const int key = Fl::event_key();
    if (key == 'v' && state == FL_CTRL) return 1;
    if (key == FL_Insert && state == FL_SHIFT) return 1;
    return -1;
}

}  // namespace

void InstallSelectionReceiver() {
    Receiver& r = State();
    Display* d = fl_display;
    auto atom = [d](const char* name) { return XInternAtom(d, name, False); };
    r.atoms.clipboard = atom("CLIPBOARD");
    r.atoms.targets = atom("TARGETS");
    r.atoms.timestamp = atom("TIMESTAMP");
    r.atoms.incr = atom("INCR");
    r.atoms.utf8 = atom("UTF8_STRING");
    r.atoms.plainUtf8 = atom("text/plain;charset=utf-8");
    r.atoms.plain = atom("text/plain");
    r.atoms.text = atom("TEXT");
    r.atoms.xdndSelection = atom("XdndSelection");
    r.atoms.xdndDrop = atom("XdndDrop");
    r.atoms.xdndFinished = atom("XdndFinished");
    r.atoms.xdndActionCopy = atom("XdndActionCopy");
    for (std::size_t i = 0; i < r.atoms.properties.size(); ++i)
        r.atoms.properties[i] = atom(("QUILLON_SELECTION_" + std::to_string(i)).c_str());
    Fl::add_system_handler(OnXEvent, nullptr);
}

void RequestPaste(Fl_Widget& target, int clipboard) {
    Receiver& r = State();
    if (!fl_display || r.transfer.step != Step::kIdle) return;
    Fl_Window* window = target.top_window();
    const Window xid = window ? fl_xid(window) : 0;
    if (!xid) return;
    const Atom selection = clipboard ? r.atoms.clipboard : XA_PRIMARY;
    const Window owner = XGetSelectionOwner(fl_display, selection);
    if (owner == None) return;
    if (owner == fl_message_window) {
        // Our own text: the toolkit hands it over without the X server.
        Fl::paste(target, clipboard);
        return;
    }
    Transfer& t = r.transfer;
    t = Transfer{};
    t.target = std::make_unique<Fl_Widget_Tracker>(&target);
    t.window = xid;
    t.selection = selection;
    t.property = r.atoms.properties[r.nextProperty];
    t.step = Step::kTargets;
    Ask(r.atoms.targets);
}

int FieldPasteKey() {
    const auto state = static_cast<unsigned>(Fl::event_state());
    const unsigned mods = state & (FL_META | FL_CTRL | FL_ALT);
    // The field pastes on Ctrl+V whatever Shift does, and on Shift+Insert.
    if (Fl::event_key() == 'v') return PasteKey(mods);
    return PasteKey(mods | (state & FL_SHIFT));
}

int BoxPasteKey() {
    return PasteKey(static_cast<unsigned>(Fl::event_state()) & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META));
}

}  // namespace quillon::runtime
