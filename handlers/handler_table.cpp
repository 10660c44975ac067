/*
 * Builds the registry that pairs handler names with functions. Handlers taking only the window go
 * into events, those that also take a PressInfo into presses.
 */
#include "handlers/handler_table.h"

#include "handlers/handlers.h"
#include "window/control_names.h"

namespace quillon::handlers {

// The compiler checks the functions but not the strings, so a new or renamed handler needs the
// same spelling here as in the window definition.
runtime::HandlerRegistry ProgramHandlers() {
    runtime::HandlerRegistry registry;
    registry.events = {
        {"OnMainWindowCreated", &OnMainWindowCreated}, {"OnMainTabPageChanged", &OnMainTabPageChanged},
        {"OnServerClicked", &OnServerClicked},         {"OnServerLegacyClicked", &OnServerLegacyClicked},
        {"OnClientClicked", &OnClientClicked},         {"OnClientLegacyClicked", &OnClientLegacyClicked},
        {"OnWebAppendClicked", &OnWebAppendClicked},   {"OnTcpAppendClicked", &OnTcpAppendClicked},
        {"OnUdpAppendClicked", &OnUdpAppendClicked},
    };
    registry.presses = {
        {"OnDownloadLabelPressed", &OnDownloadLabelPressed},
        {"OnBlogLabelPressed", &OnBlogLabelPressed},
        {"OnHomePageLabelPressed", &OnHomePageLabelPressed},
        {"OnAvatarPressed", &OnAvatarPressed},
    };
    registry.controls = window::controls::kHandlerControls;
    return registry;
}

}  // namespace quillon::handlers
