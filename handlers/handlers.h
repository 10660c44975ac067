// The program's event handlers. Each one is bound by name in the window
// definition and talks to the window only through WindowRuntime.
#pragma once

#include "runtime/window_runtime.h"

namespace quillon::handlers {

// Window and page switching.
void OnMainWindowCreated(WindowRuntime& ui);
void OnMainTabPageChanged(WindowRuntime& ui);

// Server page.
void OnServerClicked(WindowRuntime& ui);
void OnServerLegacyClicked(WindowRuntime& ui);

// Client page.
void OnClientClicked(WindowRuntime& ui);
void OnClientLegacyClicked(WindowRuntime& ui);

// Proxy pages.
void OnWebAppendClicked(WindowRuntime& ui);
void OnTcpAppendClicked(WindowRuntime& ui);
void OnUdpAppendClicked(WindowRuntime& ui);

// About page links.
void OnDownloadLabelPressed(WindowRuntime& ui, const PressInfo& press);
void OnBlogLabelPressed(WindowRuntime& ui, const PressInfo& press);
void OnHomePageLabelPressed(WindowRuntime& ui, const PressInfo& press);
void OnAvatarPressed(WindowRuntime& ui, const PressInfo& press);

}  // namespace quillon::handlers
