#include "runtime/click_counter.h"

namespace quillon::runtime {

std::uint32_t DoubleClickTime(std::optional<std::int32_t> published) {
    if (!published || *published <= 0) return kDefaultDoubleClickTime;
    const auto time = static_cast<std::uint32_t>(*published);
    return time > kLongestDoubleClickTime ? kLongestDoubleClickTime : time;
}

bool ClickCounter::IsDoubleClick(const PointerPress& press, std::uint32_t doubleClickTime) {
    bool pairs = false;
    if (single_) {
        const PointerPress& first = *single_;
        // Unsigned difference: right across the server clock's wrap, and a
        // clock that went back reads as a very long wait.
        const std::uint32_t waited = press.time - first.time;
        const int left = first.x - kDoubleClickWidth / 2;
        const int top = first.y - kDoubleClickHeight / 2;
        pairs = press.target == first.target && press.button == first.button && waited <= doubleClickTime &&
                press.x >= left && press.x < left + kDoubleClickWidth && press.y >= top &&
                press.y < top + kDoubleClickHeight;
    }
    if (pairs) {
        single_.reset();
    } else {
        single_ = press;
    }
    return pairs;
}

}  // namespace quillon::runtime
