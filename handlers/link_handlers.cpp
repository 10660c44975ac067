// The about page's links: each press hands one fixed address to the desktop.
// Where and how the button was pressed does not matter.
#include "build_settings.h"
#include "handlers/handlers.h"

namespace quillon::handlers {

void OnDownloadLabelPressed(WindowRuntime& ui, const PressInfo&) {
    ui.OpenWebPage(QUILLON_DOWNLOAD_PAGE);
}

void OnBlogLabelPressed(WindowRuntime& ui, const PressInfo&) {
    ui.OpenWebPage(QUILLON_HOME_PAGE);
}

void OnHomePageLabelPressed(WindowRuntime& ui, const PressInfo&) {
    ui.OpenWebPage(QUILLON_HOME_PAGE);
}

void OnAvatarPressed(WindowRuntime& ui, const PressInfo&) {
    ui.OpenWebPage(QUILLON_UPDATE_PAGE);
}

}  // namespace quillon::handlers
