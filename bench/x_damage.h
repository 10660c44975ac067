// The X DAMAGE extension, spoken directly: an event each time the server
// draws into a watched window, so paints are timed without polling.
#pragma once

#include <X11/Xlib.h>

namespace quillon::bench {

// Makes the server's damage events arrive as XEvents of DamageEventType();
// false if the server lacks the extension.
bool StartDamage(Display* display);
int DamageEventType();

// Asks for an event for every rectangle drawn into `window` from now on.
void WatchDamage(Display* display, Window window);

}  // namespace quillon::bench
