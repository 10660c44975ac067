/*
 * Works out focus moves from the window definition alone, asking the caller's predicate which
 * controls can take the focus now. Tab moves walk a list of places built afresh on each call, in
 * reverse stored order. The target after a page change is instead sought in stored order and
 * without the predicate.
 */
#include "runtime/focus_order.h"

#include <cstddef>

namespace quillon::runtime {
namespace {

using window::ControlEntry;
using window::ControlKind;

bool IsTabStop(const ControlEntry& control) {
    return (control.flags & window::kTabStop) != 0;
}

// The pointers lead into `definition` and are valid only while its controls stay unchanged. Stored
// A, B, C, all tab stops, give C, B, A.
std::vector<const ControlEntry*> FocusPlaces(const window::WindowDefinition& definition) {
    std::vector<const ControlEntry*> places;
    for (auto it = definition.controls.rbegin(); it != definition.controls.rend(); ++it) {
        if (IsTabStop(*it) || it->kind == ControlKind::TabControl) places.push_back(&*it);
    }
    return places;
}

}  // namespace

std::vector<std::string> FocusOrder(const window::WindowDefinition& definition) {
    std::vector<std::string> order;
    for (const ControlEntry* control : FocusPlaces(definition)) order.push_back(control->name);
    return order;
}

std::optional<std::string> NextFocus(const window::WindowDefinition& definition, std::string_view current, bool forward,
                                     const CanTakeFocus& canTakeFocus) {
    const std::vector<const ControlEntry*> places = FocusPlaces(definition);
    const std::size_t count = places.size();
    // An empty predicate is caught here because calling it would throw.
    if (count == 0 || !canTakeFocus) return std::nullopt;

    // Without a place of its own, `current` sits just before the first place
    // (forward) or just after the last (backward).
    std::size_t start = forward ? count - 1 : 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (places[i]->name == current) {
            start = i;
            break;
        }
    }

    // A full round ends back on `current`, so a lone candidate keeps the focus.
    for (std::size_t step = 1; step <= count; ++step) {
        // Adding `count` first keeps the unsigned subtraction from going below zero: with three
        // places, one step back from 0 is (0 + 3 - 1) % 3 = 2.
        const std::size_t index = forward ? (start + step) % count : (start + count - step) % count;
        const ControlEntry& control = *places[index];
        // A tab control can be the starting place but is passed over as a target unless it is
        // flagged as a tab stop.
        if (IsTabStop(control) && canTakeFocus(control.name)) return control.name;
    }
    return std::nullopt;
}

std::optional<std::string> PageFocusTarget(const window::WindowDefinition& definition, std::string_view tabControl,
                                           int page) {
    for (const ControlEntry& control : definition.controls) {
        if (control.parent != tabControl || control.page != page) continue;
        const bool focusable = control.kind == ControlKind::EditBox || control.kind == ControlKind::ComboBox ||
                               control.kind == ControlKind::Button;
        // Only the disabled flag stored in the definition counts here, not the control's live
        // state, and kTabStop is not required.
        if (focusable && (control.flags & window::kDisabled) == 0) return control.name;
    }
    return std::nullopt;
}

std::optional<std::string> FirstFocus(const window::WindowDefinition& definition, const CanTakeFocus& canTakeFocus) {
    // The empty name matches no named place, so the search begins at the first one, the tab stop
    // or tab control stored last.
    return NextFocus(definition, {}, true, canTakeFocus);
}

}  // namespace quillon::runtime
