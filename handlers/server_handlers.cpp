/*
 * Both server buttons run one function and differ only in the key style passed on. It resets the
 * output box to the section line, gathers the page's fields into strings, and writes the finished
 * text over the box. Nothing is kept between presses.
 */
#include <string>

#include "config_text/config_text.h"
#include "handlers/handlers.h"
#include "window/control_names.h"

namespace quillon::handlers {
namespace {

void WriteServerText(WindowRuntime& ui, KeyStyle style) {
    using namespace window::controls;
    // Read first: whether it is empty decides the last line.
    const bool withSubdomainHost = !ui.Text(kSubdomainHostEdit).empty();
    // This drops everything in the box, proxy sections included, so those have to be appended
    // after the server text, not before.
    ui.SetText(kOutputEdit, kCommonSectionLine);
    // Read only after the reset above; earlier it would bring the old text in as the opening.
    const std::string opening = ui.Text(kOutputEdit);
    const std::string bindAddr = ui.Text(kBindAddrEdit);
    const std::string bindPort = ui.Text(kBindPortEdit);
    const std::string bindUdpPort = ui.Text(kBindUdpPortEdit);
    const std::string kcpBindPort = ui.Text(kKcpBindPortEdit);
    const std::string vhostHttpPort = ui.Text(kVhostHttpPortEdit);
    const std::string vhostHttpsPort = ui.Text(kVhostHttpsPortEdit);
    const std::string dashboardPort = ui.Text(kDashboardPortEdit);
    const std::string dashboardUser = ui.Text(kDashboardUserEdit);
    const std::string dashboardPwd = ui.Text(kDashboardPwdEdit);
    const std::string token = ui.Text(kServerTokenEdit);
    const std::string allowPorts = ui.Text(kAllowPortsEdit);
    const std::string maxPoolCount = ui.Text(kMaxPoolCountEdit);
    const std::string authTimeout = ui.Text(kAuthTimeoutEdit);
    // The line itself takes a second read; nothing runs in between, so it
    // is the text the first read tested.
    const std::string subdomainHost = withSubdomainHost ? ui.Text(kSubdomainHostEdit) : std::string();
    // The members are views into the strings above, which have to live until the text is built. As
    // all share one type, a value given to the wrong member would still compile.
    const ServerFields fields{
        .bindAddr = bindAddr,
        .bindPort = bindPort,
        .bindUdpPort = bindUdpPort,
        .kcpBindPort = kcpBindPort,
        .vhostHttpPort = vhostHttpPort,
        .vhostHttpsPort = vhostHttpsPort,
        .dashboardPort = dashboardPort,
        .dashboardUser = dashboardUser,
        .dashboardPwd = dashboardPwd,
        .token = token,
        .allowPorts = allowPorts,
        .maxPoolCount = maxPoolCount,
        .authTimeout = authTimeout,
        .subdomainHost = subdomainHost,
    };
    // Replaces the bare section line, which the text already contains as its opening.
    ui.SetText(kOutputEdit, BuildServerConfigText(fields, style, opening));
}

}  // namespace

void OnServerClicked(WindowRuntime& ui) {
    WriteServerText(ui, KeyStyle::Current);
}

void OnServerLegacyClicked(WindowRuntime& ui) {
    WriteServerText(ui, KeyStyle::Legacy);
}

}  // namespace quillon::handlers
