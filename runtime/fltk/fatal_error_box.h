// The fatal error box: an error icon, the text and one default OK button,
// centred on the screen.
#pragma once

#include <string_view>

namespace quillon::runtime {

// Shows the box and returns once it is closed (Enter, Space, Esc, a click
// on the button, the window's close button), or at once when it cannot be
// shown: no display, or no font to draw the text with.
void ShowFatalErrorBox(std::string_view text);

}  // namespace quillon::runtime
