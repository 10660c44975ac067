#include <string>

#include "config_text/config_text.h"
#include "handlers/control_names.h"
#include "handlers/handlers.h"

namespace quillon::handlers {
namespace {

// A fresh section name suffix for every appended section; repeats are allowed.
std::string DrawSectionSuffix(WindowRuntime& ui) {
    return IntToText(ui.DrawRandom(0, 999999));
}

}  // namespace

void OnWebAppendClicked(WindowRuntime& ui) {
    using namespace quillon::controls;
    const std::string subdomain = ui.Text(kSubdomainEdit);
    const std::string suffix = DrawSectionSuffix(ui);
    const std::string output = ui.Text(kOutputEdit);
    const std::string localPort = ui.Text(kWebLocalPortEdit);
    const std::string type = ui.Text(kWebTypeCombo);
    const std::string localIp = ui.Text(kWebLocalIpEdit);
    const std::string compression = ui.Text(kWebCompressionCombo);
    const std::string encryption = ui.Text(kWebEncryptionCombo);
    const std::string customDomains = ui.Text(kCustomDomainsEdit);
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
    using namespace quillon::controls;
    const std::string suffix = DrawSectionSuffix(ui);
    const std::string output = ui.Text(kOutputEdit);
    const std::string localPort = ui.Text(kTcpLocalPortEdit);
    const std::string remotePort = ui.Text(kTcpRemotePortEdit);
    const std::string type = ui.Text(kTcpTypeEdit);
    const std::string localIp = ui.Text(kTcpLocalIpEdit);
    const TcpFields fields{
        .type = type,
        .localIp = localIp,
        .localPort = localPort,
        .remotePort = remotePort,
    };
    ui.SetText(kOutputEdit, AppendTcpSection(output, fields, suffix));
}

void OnUdpAppendClicked(WindowRuntime& ui) {
    using namespace quillon::controls;
    const std::string suffix = DrawSectionSuffix(ui);
    const std::string output = ui.Text(kOutputEdit);
    const std::string localPort = ui.Text(kUdpLocalPortEdit);
    const std::string remotePort = ui.Text(kUdpRemotePortEdit);
    const std::string type = ui.Text(kUdpTypeEdit);
    const std::string localIp = ui.Text(kUdpLocalIpEdit);
    const std::string compression = ui.Text(kUdpCompressionCombo);
    const std::string encryption = ui.Text(kUdpEncryptionCombo);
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
