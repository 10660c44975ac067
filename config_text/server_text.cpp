/*
 * Joins the opening line and the server's fields in a fixed order. The style changes two key
 * names, those of the token and the allowed ports, while the other lines stay the same for both
 * generations.
 */
#include "config_text/config_text.h"
#include "config_text/text_join.h"

namespace quillon {

// With Legacy and the token abc the line reads privilege_token = abc, with Current token = abc. An
// empty subdomainHost drops its key too, so the text then ends with the authentication_timeout
// value.
std::string BuildServerConfigText(const ServerFields& fields, KeyStyle style, std::string_view opening) {
    const bool legacy = style == KeyStyle::Legacy;
    const std::string_view tokenKey = legacy ? "\r\nprivilege_token = " : "\r\ntoken = ";
    const std::string_view allowPortsKey = legacy ? "\r\nprivilege_allow_ports = " : "\r\nallow_ports = ";
    return detail::JoinPieces({
        opening,
        "\r\nbind_addr = ",
        fields.bindAddr,
        "\r\nbind_port = ",
        fields.bindPort,
        "\r\nbind_udp_port = ",
        fields.bindUdpPort,
        "\r\nkcp_bind_port = ",
        fields.kcpBindPort,
        "\r\nvhost_http_port = ",
        fields.vhostHttpPort,
        "\r\nvhost_https_port = ",
        fields.vhostHttpsPort,
        "\r\ndashboard_port = ",
        fields.dashboardPort,
        "\r\ndashboard_user = ",
        fields.dashboardUser,
        "\r\ndashboard_pwd = ",
        fields.dashboardPwd,
        tokenKey,
        fields.token,
        allowPortsKey,
        fields.allowPorts,
        "\r\nmax_pool_count = ",
        fields.maxPoolCount,
        "\r\nauthentication_timeout = ",
        fields.authTimeout,
        detail::KeyIfPresent("\r\nsubdomain_host = ", fields.subdomainHost),
        fields.subdomainHost,
    });
}

}  // namespace quillon
