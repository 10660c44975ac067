#include "runtime/fltk/desktop_settings.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/click_counter.h"
#include "runtime/xsettings.h"

namespace quillon::runtime {
namespace {

// A settings list is a few kilobytes; anything past this is not one we read.
constexpr long kLongestList = 256 * 1024;  // in 32-bit units, as the request counts

// The integer setting `name` from the settings manager of our screen;
// nullopt without a manager, or when it does not publish the setting as an
// integer.
std::optional<std::int32_t> PublishedIntegerSetting(std::string_view name) {
    if (!fl_display) return std::nullopt;
    const std::string selectionName = "_XSETTINGS_S" + std::to_string(fl_screen);
    const Atom selection = XInternAtom(fl_display, selectionName.c_str(), False);
    const Window owner = XGetSelectionOwner(fl_display, selection);
    if (owner == None) return std::nullopt;

    // The owner may go away between the two requests: the request then fails
    // with an error the runtime's handler passes over, and the default applies.
    const Atom property = XInternAtom(fl_display, "_XSETTINGS_SETTINGS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(fl_display, owner, property, 0, kLongestList, False, AnyPropertyType, &type,
                                          &format, &count, &after, &data);
    std::optional<std::int32_t> value;
    if (status == Success && data && format == 8) {
        value = XSettingsInteger(std::span<const std::uint8_t>(data, count), name);
    }
    if (data) XFree(data);
    return value;
}

}  // namespace

std::uint32_t DesktopDoubleClickTime() {
    return DoubleClickTime(PublishedIntegerSetting("Net/DoubleClickTime"));
}

}  // namespace quillon::runtime
