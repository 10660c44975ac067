// Esc while a modal list is open must still close the window: the request is
// noted and carried out once the list has let go.
#pragma once

namespace quillon::runtime {

void RequestWindowClose();
void CloseIfRequested();

}  // namespace quillon::runtime
