/*
 * Checks a window definition against a set of rules and returns the first problem as a message, or
 * nullopt when there is none. The window's own name and bindings come first, then an index of all
 * control names is built, and the later steps look up parents and handler controls in it. The
 * order matters, because the walk along parents relies on every parent name having been verified.
 * The definition is only read, and CheckDefinition passes each helper's message on unchanged.
 */
#include "window/definition_check.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillon::window {
namespace {

using Problem = std::optional<std::string>;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new event. The return after it covers values outside the enumeration.
const char* EventName(Event event) {
    switch (event) {
        case Event::Created: return "Created";
        case Event::Clicked: return "Clicked";
        case Event::PageChanged: return "PageChanged";
        case Event::LeftButtonPressed: return "LeftButtonPressed";
    }
    return "unknown event";
}

const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::EditBox: return "an edit box";
        case ControlKind::Label: return "a label";
        case ControlKind::Button: return "a button";
        case ControlKind::ComboBox: return "a combo box";
        case ControlKind::TabControl: return "a tab control";
        case ControlKind::PictureBox: return "a picture box";
    }
    return "an unknown kind";
}

// A new kind of control raises nothing until it is listed here, so CheckBindings rejects any
// binding on it.
bool CanRaise(ControlKind kind, Event event) {
    switch (event) {
        case Event::Clicked: return kind == ControlKind::Button;
        case Event::PageChanged: return kind == ControlKind::TabControl;
        case Event::LeftButtonPressed: return kind == ControlKind::Label || kind == ControlKind::PictureBox;
        case Event::Created: return false;  // only the window is created as a whole
    }
    return false;
}

// Takes each binding through four tests: the owner can raise the event, the event is not bound
// yet, the handler is known, and the handler is of the right kind. An empty list passes.
Problem CheckBindings(const std::string& owner, const std::vector<Binding>& bindings,
                      const std::function<bool(Event)>& canRaise, const HandlerLookup& handlerKind) {
    std::set<Event> seen;
    for (const Binding& binding : bindings) {
        if (!canRaise(binding.event)) {
            return owner + ": cannot raise " + EventName(binding.event);
        }
        if (!seen.insert(binding.event).second) {
            return owner + ": " + EventName(binding.event) + " bound twice";
        }
        // Calling an empty std::function throws std::bad_function_call, so a missing lookup is
        // treated as one that knows no handler.
        const std::optional<HandlerKind> kind = handlerKind ? handlerKind(binding.handler) : std::nullopt;
        if (!kind) {
            return owner + ": unknown handler \"" + binding.handler + "\"";
        }
        const bool press = binding.event == Event::LeftButtonPressed;
        if (*kind != (press ? HandlerKind::Press : HandlerKind::Event)) {
            // The text takes the handler's actual kind to be the opposite of the wanted one, which
            // holds for Press and Event; a third kind would need its own wording.
            return owner + ": " + EventName(binding.event) + " needs " + (press ? "a press" : "an event") +
                   " handler, \"" + binding.handler + "\" is " + (press ? "an event" : "a press") + " handler";
        }
    }
    return std::nullopt;
}

// A handle whose row is missing or differs would send a handler's reads and
// writes nowhere, or to a control that cannot answer them as it expects.
Problem CheckHandlerControls(const std::map<std::string_view, const ControlEntry*>& byName,
                             std::span<const ControlHandle> handlerControls) {
    for (const ControlHandle& handle : handlerControls) {
        const std::string name(handle.name);
        const auto found = byName.find(handle.name);
        if (found == byName.end()) return name + ": handlers use it, but no control has that name";
        const ControlEntry& control = *found->second;
        if (control.kind != handle.kind) {
            return name + ": handlers expect " + KindName(handle.kind) + ", the definition has " +
                   KindName(control.kind);
        }
        if (control.role != handle.role) {
            return name + ": role \"" + control.role + "\" where handlers expect \"" + std::string(handle.role) + "\"";
        }
    }
    return std::nullopt;
}

// Item index of a combo box or current page of a tab control; -1 means none
// for a combo box, whereas a tab control always shows one of its pages.
Problem CheckCurrentItem(const ControlEntry& control) {
    // Signed, because -1 compared with the unsigned size would turn into a huge number. With two
    // items a combo box accepts -1, 0 and 1; with no items, only -1.
    const int count = static_cast<int>(control.items.size());
    if (control.kind == ControlKind::ComboBox) {
        if (control.currentItem < -1 || control.currentItem >= count) {
            return control.name + ": current item " + std::to_string(control.currentItem) + " out of range";
        }
    } else if (control.kind == ControlKind::TabControl) {
        if (count == 0) return control.name + ": tab control without pages";
        if (control.currentItem < 0 || control.currentItem >= count) {
            return control.name + ": current page " + std::to_string(control.currentItem) + " out of range";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckDefinition(const WindowDefinition& definition, const HandlerLookup& handlerKind,
                                           std::span<const ControlHandle> handlerControls) {
    if (definition.window.name.empty()) return std::string("window without a name");
    if (Problem problem = CheckBindings(
            definition.window.name, definition.window.bindings, [](Event event) { return event == Event::Created; },
            handlerKind)) {
        return problem;
    }

    // The keys are views of the controls' own names and the values point at their rows, so the
    // index holds only while the definition stays unchanged, as it does during this call.
    std::map<std::string_view, const ControlEntry*> byName;
    for (const ControlEntry& control : definition.controls) {
        if (control.name.empty()) return std::string("control without a name");
        if (!byName.emplace(control.name, &control).second) {
            return control.name + ": name used twice";
        }
    }

    // This pass needs the finished index, since a control may be listed before its parent.
    for (const ControlEntry& control : definition.controls) {
        if (!control.parent.empty()) {
            const auto parent = byName.find(control.parent);
            if (parent == byName.end() || parent->second->kind != ControlKind::TabControl) {
                return control.name + ": parent " + control.parent + " is not a tab control";
            }
            const int pages = static_cast<int>(parent->second->items.size());
            if (control.page < 0 || control.page >= pages) {
                return control.name + ": page " + std::to_string(control.page) + " of " + control.parent +
                       " does not exist";
            }
        }
        if (Problem problem = CheckCurrentItem(control)) return problem;
        const ControlKind kind = control.kind;
        if (Problem problem = CheckBindings(
                control.name, control.bindings, [kind](Event event) { return CanRaise(kind, event); }, handlerKind)) {
            return problem;
        }
    }

    // Every chain of parents must end at the window; a loop would leave its
    // controls nowhere to be shown and send visibility walks round forever.
    for (const ControlEntry& control : definition.controls) {
        const ControlEntry* current = &control;
        // A chain without a loop visits each control at most once, so more steps than there are
        // controls prove a repeat. With 94 controls the walk gives up at step 95. The control
        // named in the message may only lead into the loop.
        for (std::size_t steps = 0; !current->parent.empty(); ++steps) {
            if (steps > definition.controls.size()) return control.name + ": parents form a loop";
            // The lookup cannot throw, because the pass above has already returned for any parent
            // missing from the index.
            current = byName.at(current->parent);
        }
    }
    return CheckHandlerControls(byName, handlerControls);
}

}  // namespace quillon::window
