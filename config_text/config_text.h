// Builders of the configuration texts shown in the output box: the server's
// and the client's [common] sections and the appended proxy sections.
//
// Every field text goes in verbatim, byte for byte (NULs included): nothing
// is trimmed, checked or escaped. Lines are joined with CR LF and the last
// line of each text has no line end, except the client text, which ends in
// an empty line so that sections can follow it.
#pragma once

#include <string>
#include <string_view>

namespace quillon {

// Which generation of frp key names to write: Legacy for 0.16.1 and older
// (privilege_token, privilege_allow_ports), Current for 0.17.0 and newer.
enum class KeyStyle { Legacy, Current };

// The first line of both [common] texts.
inline constexpr std::string_view kCommonSectionLine = "[common]";

struct ServerFields {
    std::string_view bindAddr;
    std::string_view bindPort;
    std::string_view bindUdpPort;
    std::string_view kcpBindPort;
    std::string_view vhostHttpPort;
    std::string_view vhostHttpsPort;
    std::string_view dashboardPort;
    std::string_view dashboardUser;
    std::string_view dashboardPwd;
    std::string_view token;
    std::string_view allowPorts;
    std::string_view maxPoolCount;
    std::string_view authTimeout;
    std::string_view subdomainHost;  // its line is written only when not empty
};

struct ClientFields {
    std::string_view serverAddr;
    std::string_view serverPort;
    std::string_view token;
    std::string_view protocol;
};

struct WebFields {
    std::string_view type;
    std::string_view localIp;
    std::string_view localPort;
    std::string_view compression;
    std::string_view encryption;
    std::string_view customDomains;
    std::string_view subdomain;  // its line is written only when not empty
};

struct TcpFields {
    std::string_view type;
    std::string_view localIp;
    std::string_view localPort;
    std::string_view remotePort;
};

struct UdpFields {
    std::string_view type;
    std::string_view localIp;
    std::string_view localPort;
    std::string_view remotePort;
    std::string_view compression;
    std::string_view encryption;
};

// The [common] section of frps.ini. `opening` is the text's first piece; the
// handlers pass the section line as the output box hands it back to them.
std::string BuildServerConfigText(const ServerFields& fields, KeyStyle style,
                                  std::string_view opening = kCommonSectionLine);

// The [common] section of frpc.ini, ending in an empty line.
std::string BuildClientCommonText(const ClientFields& fields, KeyStyle style,
                                  std::string_view opening = kCommonSectionLine);

// Each returns `output` unchanged followed by CR LF CR LF and one proxy
// section whose name ends in `suffix`.
std::string AppendWebSection(std::string_view output, const WebFields& fields, std::string_view suffix);
std::string AppendTcpSection(std::string_view output, const TcpFields& fields, std::string_view suffix);
std::string AppendUdpSection(std::string_view output, const UdpFields& fields, std::string_view suffix);

}  // namespace quillon
