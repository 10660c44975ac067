// Names of the controls that handlers touch, as the window definition spells them.
#pragma once

#include <string_view>

namespace quillon::controls {

// Plain constants without logic: each ties a readable name to the text a control goes by, where
// 编辑框 is an edit box and 组合框 a combo box, followed by a number. The compiler cannot tell whether
// such a control exists, so renaming one in the window definition means changing it here too.
inline constexpr std::string_view kOutputEdit = "编辑框1";

// Server page.
inline constexpr std::string_view kBindAddrEdit = "编辑框3";
// The server page's numbers run from 3 to 16 without a gap.
inline constexpr std::string_view kBindPortEdit = "编辑框4";
inline constexpr std::string_view kBindUdpPortEdit = "编辑框5";
inline constexpr std::string_view kKcpBindPortEdit = "编辑框6";
inline constexpr std::string_view kVhostHttpPortEdit = "编辑框7";
inline constexpr std::string_view kVhostHttpsPortEdit = "编辑框8";
inline constexpr std::string_view kDashboardPortEdit = "编辑框9";
inline constexpr std::string_view kDashboardUserEdit = "编辑框10";
inline constexpr std::string_view kDashboardPwdEdit = "编辑框11";
inline constexpr std::string_view kServerTokenEdit = "编辑框12";
inline constexpr std::string_view kAllowPortsEdit = "编辑框13";
inline constexpr std::string_view kMaxPoolCountEdit = "编辑框14";
inline constexpr std::string_view kAuthTimeoutEdit = "编辑框15";
inline constexpr std::string_view kSubdomainHostEdit = "编辑框16";

// Client page.
inline constexpr std::string_view kServerAddrEdit = "编辑框17";
inline constexpr std::string_view kServerPortEdit = "编辑框18";
// Separate from the server page's token box, number 12; neither constant stands for both.
inline constexpr std::string_view kClientTokenEdit = "编辑框19";
inline constexpr std::string_view kProtocolEdit = "编辑框20";

// Web page.
inline constexpr std::string_view kWebTypeCombo = "组合框1";
inline constexpr std::string_view kWebLocalIpEdit = "编辑框22";
inline constexpr std::string_view kWebLocalPortEdit = "编辑框23";
// Edit boxes and combo boxes are numbered apart, so 组合框2 has nothing to do with an edit box 2.
inline constexpr std::string_view kWebCompressionCombo = "组合框2";
inline constexpr std::string_view kWebEncryptionCombo = "组合框3";
inline constexpr std::string_view kCustomDomainsEdit = "编辑框25";
inline constexpr std::string_view kSubdomainEdit = "编辑框26";

// Tcp page.
inline constexpr std::string_view kTcpTypeEdit = "编辑框21";
// Numbers do not follow the pages: 24 is here, between the web page's 23 and 25.
inline constexpr std::string_view kTcpLocalIpEdit = "编辑框24";
inline constexpr std::string_view kTcpLocalPortEdit = "编辑框27";
inline constexpr std::string_view kTcpRemotePortEdit = "编辑框28";

// Udp page. The upper flag row is labelled "compress", the lower "encrypt".
inline constexpr std::string_view kUdpTypeEdit = "编辑框29";
inline constexpr std::string_view kUdpLocalIpEdit = "编辑框30";
inline constexpr std::string_view kUdpLocalPortEdit = "编辑框31";
inline constexpr std::string_view kUdpRemotePortEdit = "编辑框32";
inline constexpr std::string_view kUdpCompressionCombo = "组合框4";
// Swapping this name with the one above would still compile, but would write each choice under the
// other's key.
inline constexpr std::string_view kUdpEncryptionCombo = "组合框5";

}  // namespace quillon::controls
