/*
 * The three append buttons follow one course: draw a suffix, read the output box and the page's
 * fields, then write the box back with one more section at its end. The box is the only store
 * between presses, so whatever text it holds, edited or not, is what the next section follows.
 */
#include <string>
#include <string_view>

#include "config_text/config_text.h"
#include "handlers/handlers.h"
#include "window/control_names.h"

namespace quillon::handlers {
namespace {

// A fresh section name suffix for every appended section; repeats are allowed.
std::string DrawSectionSuffix(WindowRuntime& ui) {
    // Two sections get the same name when their kind, ports and suffix all match.
    return IntToText(ui.DrawRandom(0, 999999));
}

// A port field is read for the section name and again for its own line.
// Nothing runs in between, so the builder's one text serves both.
void ReadAgain(WindowRuntime& ui, std::string_view control) {
    static_cast<void>(ui.Text(control));
}

}  // namespace

void OnWebAppendClicked(WindowRuntime& ui) {
    using namespace window::controls;
    // Whether the subdomain is empty decides its line, which reads it again.
    const bool withSubdomain = !ui.Text(kSubdomainEdit).empty();
    const std::string suffix = DrawSectionSuffix(ui);
    // SetText below replaces the whole box, so the earlier sections survive only through this
    // copy.
    const std::string output = ui.Text(kOutputEdit);
    const std::string localPort = ui.Text(kWebLocalPortEdit);
    const std::string type = ui.Text(kWebTypeCombo);
    const std::string localIp = ui.Text(kWebLocalIpEdit);
    ReadAgain(ui, kWebLocalPortEdit);
    const std::string compression = ui.Text(kWebCompressionCombo);
    const std::string encryption = ui.Text(kWebEncryptionCombo);
    const std::string customDomains = ui.Text(kCustomDomainsEdit);
    // Left empty, this makes AppendWebSection drop the key along with the value.
    const std::string subdomain = withSubdomain ? ui.Text(kSubdomainEdit) : std::string();
    // The fields are views, so the strings above have to outlive the call that builds the section.
    const WebFields fields{
        .type = type,
        .localIp = localIp,
        .localPort = localPort,
        .compression = compression,
        .encryption = encryption,
        .customDomains = customDomains,
        .subdomain = subdomain,
    };
    ui.SetText(kOutputEdit, AppendWebSection(output, fields, suffix));
}

void OnTcpAppendClicked(WindowRuntime& ui) {
    using namespace window::controls;
    const std::string suffix = DrawSectionSuffix(ui);
    const std::string output = ui.Text(kOutputEdit);
    const std::string localPort = ui.Text(kTcpLocalPortEdit);
    const std::string remotePort = ui.Text(kTcpRemotePortEdit);
    const std::string type = ui.Text(kTcpTypeEdit);
    const std::string localIp = ui.Text(kTcpLocalIpEdit);
    ReadAgain(ui, kTcpLocalPortEdit);
    ReadAgain(ui, kTcpRemotePortEdit);
    // TCP sections carry no compression or encryption lines, so there are no such choices to read.
    const TcpFields fields{
        .type = type,
        .localIp = localIp,
        .localPort = localPort,
        .remotePort = remotePort,
    };
    ui.SetText(kOutputEdit, AppendTcpSection(output, fields, suffix));
}

void OnUdpAppendClicked(WindowRuntime& ui) {
    using namespace window::controls;
    const std::string suffix = DrawSectionSuffix(ui);
    const std::string output = ui.Text(kOutputEdit);
    const std::string localPort = ui.Text(kUdpLocalPortEdit);
    const std::string remotePort = ui.Text(kUdpRemotePortEdit);
    const std::string type = ui.Text(kUdpTypeEdit);
    const std::string localIp = ui.Text(kUdpLocalIpEdit);
    ReadAgain(ui, kUdpLocalPortEdit);
    ReadAgain(ui, kUdpRemotePortEdit);
    const std::string compression = ui.Text(kUdpCompressionCombo);
    const std::string encryption = ui.Text(kUdpEncryptionCombo);
    // Every member is a string_view, so a mixed-up control would still compile. The initializers
    // have to keep the order in which UdpFields declares its members; the order of the written
    // lines is set by AppendUdpSection.
    const UdpFields fields{
        .type = type,
        .localIp = localIp,
        .localPort = localPort,
        .remotePort = remotePort,
        .compression = compression,
        .encryption = encryption,
    };
    ui.SetText(kOutputEdit, AppendUdpSection(output, fields, suffix));
}

}  // namespace quillon::handlers
