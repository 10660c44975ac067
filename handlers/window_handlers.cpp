#include "handlers/handlers.h"
#include "window/control_names.h"

namespace quillon::handlers {
namespace {

// The skin's first colour scheme.
constexpr std::int32_t kSkinStyle = 1;

}  // namespace

void OnMainWindowCreated(WindowRuntime& ui) {
    ui.SeedRandomFromTicks();
    ui.SetSkinStyle(kSkinStyle);
}

void OnMainTabPageChanged(WindowRuntime& ui) {
    ui.SetText(window::controls::kOutputEdit, "");
}

}  // namespace quillon::handlers
