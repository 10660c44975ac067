// The about page's links: each press hands one fixed address to the desktop.
// Where and how the button was pressed does not matter.
#include "build_settings.h"
#include "handlers/handlers.h"

namespace quillon::handlers {

void OnDownloadLabelPressed(WindowRuntime& ui, const PressInfo&) {
    ui.OpenWebPage(settings::downloadPageAddress);
}

void OnBlogLabelPressed(WindowRuntime& ui, const PressInfo&) {
    ui.OpenWebPage(settings::homePageAddress);
}

void OnHomePageLabelPressed(WindowRuntime& ui, const PressInfo&) {
    ui.OpenWebPage(settings::homePageAddress);
}

void OnAvatarPressed(WindowRuntime& ui, const PressInfo&) {
    ui.OpenWebPage(settings::updatePageAddress);
}

}  // namespace quillon::handlers
