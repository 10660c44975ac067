// Handing work to the desktop outside the program.
#pragma once

#include <string_view>

namespace quillon::shell {

// Asks the desktop (xdg-open, looked up on PATH) to show the address in the
// default browser. Returns as soon as the request is on its way; the browser
// is neither waited for nor left as a zombie. The address is passed as one
// argument, never through a shell. Failures are silent and change nothing.
void OpenWebPage(std::string_view address);

}  // namespace quillon::shell
