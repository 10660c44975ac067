/*
 * Joins an opening line and four fields into the client's text; each key brings its own leading
 * line break, so the opening should not end in one.
 */
#include "config_text/config_text.h"
#include "config_text/text_join.h"

namespace quillon {

std::string BuildClientCommonText(const ClientFields& fields, KeyStyle style, std::string_view opening) {
    const std::string_view tokenKey = style == KeyStyle::Legacy ? "\r\nprivilege_token = " : "\r\ntoken = ";
    return detail::JoinPieces({
        opening,
        "\r\nserver_addr = ",
        fields.serverAddr,
        "\r\nserver_port = ",
        fields.serverPort,
        tokenKey,
        fields.token,
        "\r\nprotocol = ",
        fields.protocol,
        "\r\n\r\n",
    });
}

}  // namespace quillon
