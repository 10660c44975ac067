/*
 * The three appenders share one form: the old output, an empty line, a section name built from
 * ports and suffix, then the key lines. The old output is not examined, so appending twice gives
 * two sections. The views passed in need to live only until the call returns, as the result is a
 * string of its own.
 */
#include "config_text/config_text.h"
#include "config_text/text_join.h"

namespace quillon {

// Local port 80 and suffix 42 give [web-80-42]. With an empty subdomain both its key and value are
// empty pieces, so the text ends after custom_domains.
std::string AppendWebSection(std::string_view output, const WebFields& fields, std::string_view suffix) {
    return detail::JoinPieces({
        output,
        "\r\n\r\n[web-",
        fields.localPort,
        "-",
        suffix,
        "]\r\ntype = ",
        fields.type,
        "\r\nlocal_ip = ",
        fields.localIp,
        "\r\nlocal_port = ",
        fields.localPort,
        "\r\nuse_compression = ",
        fields.compression,
        "\r\nuse_encryption = ",
        fields.encryption,
        "\r\ncustom_domains = ",
        fields.customDomains,
        detail::KeyIfPresent("\r\nsubdomain = ", fields.subdomain),
        fields.subdomain,
    });
}

// The name carries both ports: 22, 6000 and suffix 7 give [tcp-22-6000-7].
std::string AppendTcpSection(std::string_view output, const TcpFields& fields, std::string_view suffix) {
    return detail::JoinPieces({
        output,
        "\r\n\r\n[tcp-",
        fields.localPort,
        "-",
        fields.remotePort,
        "-",
        suffix,
        "]\r\ntype = ",
        fields.type,
        "\r\nlocal_ip = ",
        fields.localIp,
        "\r\nlocal_port = ",
        fields.localPort,
        "\r\nremote_port = ",
        fields.remotePort,
    });
}

std::string AppendUdpSection(std::string_view output, const UdpFields& fields, std::string_view suffix) {
    // The encryption line comes before the compression line here, unlike the
    // web section; frpc reads keys in any order.
    return detail::JoinPieces({
        output,
        "\r\n\r\n[udp-",
        fields.localPort,
        "-",
        fields.remotePort,
        "-",
        suffix,
        "]\r\ntype = ",
        fields.type,
        "\r\nlocal_ip = ",
        fields.localIp,
        "\r\nlocal_port = ",
        fields.localPort,
        "\r\nremote_port = ",
        fields.remotePort,
        "\r\nuse_encryption = ",
        fields.encryption,
        "\r\nuse_compression = ",
        fields.compression,
    });
}

}  // namespace quillon
