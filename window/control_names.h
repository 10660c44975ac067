// The controls that handlers read and write, each named here and nowhere
// else: the window definition builds their rows from these handles, the
// handlers pass them to the runtime, and the definition check holds the two
// together at start-up.
#pragma once

#include <array>
#include <string_view>

#include "window/window_definition.h"

namespace quillon::window {

// A control as the handlers expect it: its name in the definition, its role
// and its kind. It stands for the name wherever the runtime asks for one.
struct ControlHandle {
    std::string_view name;
    std::string_view role;
    ControlKind kind;

    constexpr operator std::string_view() const { return name; }
};

namespace controls {

inline constexpr ControlHandle kOutputEdit{"编辑框1", "outputEdit", ControlKind::EditBox};

// Server page.
inline constexpr ControlHandle kBindAddrEdit{"编辑框3", "bindAddrEdit", ControlKind::EditBox};
inline constexpr ControlHandle kBindPortEdit{"编辑框4", "bindPortEdit", ControlKind::EditBox};
inline constexpr ControlHandle kBindUdpPortEdit{"编辑框5", "bindUdpPortEdit", ControlKind::EditBox};
inline constexpr ControlHandle kKcpBindPortEdit{"编辑框6", "kcpBindPortEdit", ControlKind::EditBox};
inline constexpr ControlHandle kVhostHttpPortEdit{"编辑框7", "vhostHttpPortEdit", ControlKind::EditBox};
inline constexpr ControlHandle kVhostHttpsPortEdit{"编辑框8", "vhostHttpsPortEdit", ControlKind::EditBox};
inline constexpr ControlHandle kDashboardPortEdit{"编辑框9", "dashboardPortEdit", ControlKind::EditBox};
inline constexpr ControlHandle kDashboardUserEdit{"编辑框10", "dashboardUserEdit", ControlKind::EditBox};
inline constexpr ControlHandle kDashboardPwdEdit{"编辑框11", "dashboardPwdEdit", ControlKind::EditBox};
inline constexpr ControlHandle kServerTokenEdit{"编辑框12", "serverTokenEdit", ControlKind::EditBox};
inline constexpr ControlHandle kAllowPortsEdit{"编辑框13", "allowPortsEdit", ControlKind::EditBox};
inline constexpr ControlHandle kMaxPoolCountEdit{"编辑框14", "maxPoolCountEdit", ControlKind::EditBox};
inline constexpr ControlHandle kAuthTimeoutEdit{"编辑框15", "authTimeoutEdit", ControlKind::EditBox};
inline constexpr ControlHandle kSubdomainHostEdit{"编辑框16", "subdomainHostEdit", ControlKind::EditBox};

// Client page.
inline constexpr ControlHandle kServerAddrEdit{"编辑框17", "serverAddrEdit", ControlKind::EditBox};
inline constexpr ControlHandle kServerPortEdit{"编辑框18", "serverPortEdit", ControlKind::EditBox};
inline constexpr ControlHandle kClientTokenEdit{"编辑框19", "clientTokenEdit", ControlKind::EditBox};
inline constexpr ControlHandle kProtocolEdit{"编辑框20", "protocolEdit", ControlKind::EditBox};

// Web page.
inline constexpr ControlHandle kWebTypeCombo{"组合框1", "webTypeCombo", ControlKind::ComboBox};
inline constexpr ControlHandle kWebLocalIpEdit{"编辑框22", "webLocalIpEdit", ControlKind::EditBox};
inline constexpr ControlHandle kWebLocalPortEdit{"编辑框23", "webLocalPortEdit", ControlKind::EditBox};
inline constexpr ControlHandle kWebCompressionCombo{"组合框2", "webCompressionCombo", ControlKind::ComboBox};
inline constexpr ControlHandle kWebEncryptionCombo{"组合框3", "webEncryptionCombo", ControlKind::ComboBox};
inline constexpr ControlHandle kCustomDomainsEdit{"编辑框25", "customDomainsEdit", ControlKind::EditBox};
inline constexpr ControlHandle kSubdomainEdit{"编辑框26", "subdomainEdit", ControlKind::EditBox};

// Tcp page.
inline constexpr ControlHandle kTcpTypeEdit{"编辑框21", "tcpTypeEdit", ControlKind::EditBox};
inline constexpr ControlHandle kTcpLocalIpEdit{"编辑框24", "tcpLocalIpEdit", ControlKind::EditBox};
inline constexpr ControlHandle kTcpLocalPortEdit{"编辑框27", "tcpLocalPortEdit", ControlKind::EditBox};
inline constexpr ControlHandle kTcpRemotePortEdit{"编辑框28", "tcpRemotePortEdit", ControlKind::EditBox};

// Udp page. The upper flag row is labelled "compress", the lower "encrypt".
inline constexpr ControlHandle kUdpTypeEdit{"编辑框29", "udpTypeEdit", ControlKind::EditBox};
inline constexpr ControlHandle kUdpLocalIpEdit{"编辑框30", "udpLocalIpEdit", ControlKind::EditBox};
inline constexpr ControlHandle kUdpLocalPortEdit{"编辑框31", "udpLocalPortEdit", ControlKind::EditBox};
inline constexpr ControlHandle kUdpRemotePortEdit{"编辑框32", "udpRemotePortEdit", ControlKind::EditBox};
inline constexpr ControlHandle kUdpCompressionCombo{"组合框4", "udpFirstFlagCombo", ControlKind::ComboBox};
inline constexpr ControlHandle kUdpEncryptionCombo{"组合框5", "udpSecondFlagCombo", ControlKind::ComboBox};

// Every handle above: the definition check verifies each against the rows,
// and the handler tests' stand-in runtime knows no other control.
inline constexpr std::array kHandlerControls{
    kOutputEdit,

    kBindAddrEdit,       kBindPortEdit,      kBindUdpPortEdit,   kKcpBindPortEdit,     kVhostHttpPortEdit,
    kVhostHttpsPortEdit, kDashboardPortEdit, kDashboardUserEdit, kDashboardPwdEdit,    kServerTokenEdit,
    kAllowPortsEdit,     kMaxPoolCountEdit,  kAuthTimeoutEdit,   kSubdomainHostEdit,

    kServerAddrEdit,     kServerPortEdit,    kClientTokenEdit,   kProtocolEdit,

    kWebTypeCombo,       kWebLocalIpEdit,    kWebLocalPortEdit,  kWebCompressionCombo, kWebEncryptionCombo,
    kCustomDomainsEdit,  kSubdomainEdit,

    kTcpTypeEdit,        kTcpLocalIpEdit,    kTcpLocalPortEdit,  kTcpRemotePortEdit,

    kUdpTypeEdit,        kUdpLocalIpEdit,    kUdpLocalPortEdit,  kUdpRemotePortEdit,   kUdpCompressionCombo,
    kUdpEncryptionCombo,
};

}  // namespace controls
}  // namespace quillon::window
