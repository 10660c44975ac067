/*
 * Both client buttons run one function and differ only in the key style. It resets the output box
 * to the section line, reads that back together with the four fields, and replaces the box with
 * the finished text.
 */
#include <string>

#include "config_text/config_text.h"
#include "handlers/handlers.h"
#include "window/control_names.h"

namespace quillon::handlers {
namespace {

void WriteClientText(WindowRuntime& ui, KeyStyle style) {
    using namespace window::controls;
    // Whatever the box held, sections included, is dropped here.
    ui.SetText(kOutputEdit, kCommonSectionLine);
    const std::string opening = ui.Text(kOutputEdit);
    const std::string serverAddr = ui.Text(kServerAddrEdit);
    const std::string serverPort = ui.Text(kServerPortEdit);
    const std::string token = ui.Text(kClientTokenEdit);
    const std::string protocol = ui.Text(kProtocolEdit);
    // These are views into the strings above, which therefore have to stay alive until the text is
    // built.
    const ClientFields fields{
        .serverAddr = serverAddr,
        .serverPort = serverPort,
        .token = token,
        .protocol = protocol,
    };
    ui.SetText(kOutputEdit, BuildClientCommonText(fields, style, opening));
}

}  // namespace

void OnClientClicked(WindowRuntime& ui) {
    WriteClientText(ui, KeyStyle::Current);
}

void OnClientLegacyClicked(WindowRuntime& ui) {
    WriteClientText(ui, KeyStyle::Legacy);
}

}  // namespace quillon::handlers
