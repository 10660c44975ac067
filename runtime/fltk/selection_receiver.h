// Receives the selections of other programs for pastes and drops, in one
// piece or in INCR steps. The toolkit's own receiving code cuts INCR texts
// short or overruns its buffer on them, so no selection data reaches it: a
// text arrives here whole, within a size limit, or is refused.
#pragma once

#include <cstddef>

class Fl_Widget;

namespace quillon::runtime {

// The most a paste may bring; a larger text is refused whole.
inline constexpr std::size_t kLargestPaste = std::size_t{64} << 20;

// Hooks into the X events; call once the display is open.
void InstallSelectionReceiver();

// Asks for the PRIMARY (0) or CLIPBOARD (1) selection and hands it to the
// target as an FL_PASTE event once it has all arrived. Nothing reaches the
// target when there is no owner, the owner refuses or stops answering, or
// the text is too large. One transfer at a time: a request while another is
// under way is dropped.
void RequestPaste(Fl_Widget& target, int clipboard);

// The selection that the key being handled pastes in a single-line field
// (Ctrl+V, Ctrl+Shift+V, Shift+Insert) or in a multi-line box (Ctrl+V,
// Shift+Insert), as the toolkit's widgets bind them; -1 for other keys.
int FieldPasteKey();
int BoxPasteKey();

}  // namespace quillon::runtime
