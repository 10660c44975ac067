#include "handlers/control_names.h"
#include "handlers/handlers.h"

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
    ui.SetText(controls::kOutputEdit, "");
}

}  // namespace quillon::handlers
