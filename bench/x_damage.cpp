/*
 * StartDamage has to come first: it fills in the opcode and event base that the other functions
 * read, and installs the converter. WatchDamage then creates a damage object on a window, and each
 * notice from the server passes through DamageWireToEvent to become an XEvent. Both numbers are
 * process-wide, so they belong to the display last given to StartDamage.
 */
#include "bench/x_damage.h"

#include <X11/Xlibint.h>
#include <X11/extensions/damageproto.h>

namespace quillon::bench {
namespace {

int majorOpcode = 0;
int eventBase = -1;

// Xlib drops events of extensions it has no converter for.
Bool DamageWireToEvent(Display* display, XEvent* event, xEvent* wire) {
    const auto* notify = reinterpret_cast<const xDamageNotifyEvent*>(wire);
    XAnyEvent* any = &event->xany;
    // The top bit marks an event sent by another client: wire type 219 becomes type 91 with
    // send_event set.
    any->type = notify->type & 0x7f;
    any->serial = _XSetLastRequestRead(display, reinterpret_cast<xGenericReply*>(wire));
    any->send_event = (notify->type & 0x80) != 0;
    any->display = display;
    any->window = notify->drawable;
    return True;
}

}  // namespace

// Xlib's request macros expect the display to be called dpy.
bool StartDamage(Display* dpy) {
    int errorBase = 0;
    if (!XQueryExtension(dpy, DAMAGE_NAME, &majorOpcode, &eventBase, &errorBase)) return false;
    XESetWireToEvent(dpy, eventBase + XDamageNotify, DamageWireToEvent);

    // The server serves damage only to clients that said which version they speak.
    LockDisplay(dpy);
    xDamageQueryVersionReq* request;
    GetReq(DamageQueryVersion, request);
    request->reqType = static_cast<CARD8>(majorOpcode);
    request->damageReqType = X_DamageQueryVersion;
    request->majorVersion = DAMAGE_MAJOR;
    request->minorVersion = DAMAGE_MINOR;
    xDamageQueryVersionReply reply;
    const bool answered = _XReply(dpy, reinterpret_cast<xReply*>(&reply), 0, xTrue) != 0;
    UnlockDisplay(dpy);
    SyncHandle();
    return answered;
}

int DamageEventType() {
    return eventBase + XDamageNotify;
}

void WatchDamage(Display* dpy, Window window) {
    LockDisplay(dpy);
    xDamageCreateReq* request;
    GetReq(DamageCreate, request);
    request->reqType = static_cast<CARD8>(majorOpcode);
    request->damageReqType = X_DamageCreate;
    request->damage = static_cast<CARD32>(XAllocID(dpy));
    request->drawable = static_cast<CARD32>(window);
    // Raw reports keep coming without the damage being subtracted, so the object's id need not be
    // kept.
    request->level = XDamageReportRawRectangles;
    UnlockDisplay(dpy);
    SyncHandle();
    // No reply is awaited here, so the request is pushed out at once.
    XFlush(dpy);
}

}  // namespace quillon::bench
