// The keyboard before any control sees it. Tab and Shift+Tab move the focus,
// Esc closes the window, and keys that mean nothing here are dropped. While a
// modal list is open it takes the keys it answers, and an Esc pressed then
// still closes the window, once the list has let go.
#pragma once

namespace quillon::runtime {

struct LiveWindow;

// Routes the toolkit's events through the keyboard while `live` exists.
void AttachKeyboard(LiveWindow& live);
void DetachKeyboard();

// Marks a modal list open for the scope's life; on leaving it, a close asked
// for meanwhile is carried out.
class ModalListScope {
public:
    ModalListScope();
    ~ModalListScope();
    ModalListScope(const ModalListScope&) = delete;
    ModalListScope& operator=(const ModalListScope&) = delete;
};

bool ModalListOpen();

}  // namespace quillon::runtime
