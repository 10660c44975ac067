/*
 * Checks the builders that turn field texts into configuration text, byte for byte and without any
 * window runtime. Default field sets and their expected texts are shared at the top; tests use
 * them as they are or change a copy. The server and client builders produce a [common] block in
 * one of two key styles, while the section builders take the text so far and return it with one
 * proxy section added. The cases cover defaults, empty fields, odd bytes and the joint between old
 * text and new section.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "config_text/config_text.h"

namespace quillon {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// Returns a fresh value on each call, so a test can change one field without affecting the others.
ServerFields DefaultServerFields() {
    return {
        .bindAddr = "0.0.0.0",
        .bindPort = "7000",
        .bindUdpPort = "7001",
        .kcpBindPort = "7000",
        .vhostHttpPort = "80",
        .vhostHttpsPort = "443",
        .dashboardPort = "7500",
        .dashboardUser = "admin",
        .dashboardPwd = "kerbu",
        .token = "quvaz",
        .allowPorts = "1,2,3-10,11-65535",
        .maxPoolCount = "100",
        .authTimeout = "0",
        .subdomainHost = "",
    };
}

// There is no line break after the last line. The optional subdomain line and the proxy sections
// therefore bring their own leading break.
constexpr std::string_view kServerText =
    "[common]\r\n"
    "bind_addr = 0.0.0.0\r\n"
    "bind_port = 7000\r\n"
    "bind_udp_port = 7001\r\n"
    "kcp_bind_port = 7000\r\n"
    "vhost_http_port = 80\r\n"
    "vhost_https_port = 443\r\n"
    "dashboard_port = 7500\r\n"
    "dashboard_user = admin\r\n"
    "dashboard_pwd = kerbu\r\n"
    "token = quvaz\r\n"
    "allow_ports = 1,2,3-10,11-65535\r\n"
    "max_pool_count = 100\r\n"
    "authentication_timeout = 0";

// Differs from the current style in two keys only: token and allow_ports gain the prefix
// privilege_.
constexpr std::string_view kLegacyServerText =
    "[common]\r\n"
    "bind_addr = 0.0.0.0\r\n"
    "bind_port = 7000\r\n"
    "bind_udp_port = 7001\r\n"
    "kcp_bind_port = 7000\r\n"
    "vhost_http_port = 80\r\n"
    "vhost_https_port = 443\r\n"
    "dashboard_port = 7500\r\n"
    "dashboard_user = admin\r\n"
    "dashboard_pwd = kerbu\r\n"
    "privilege_token = quvaz\r\n"
    "privilege_allow_ports = 1,2,3-10,11-65535\r\n"
    "max_pool_count = 100\r\n"
    "authentication_timeout = 0";

const ClientFields kDefaultClient{
    .serverAddr = "192.168.1.2", .serverPort = "7000", .token = "quvaz", .protocol = "tcp"};

// Unlike the server text, this one ends with a line break and an empty line, which adds to the gap
// before an appended section.
constexpr std::string_view kClientText =
    "[common]\r\n"
    "server_addr = 192.168.1.2\r\n"
    "server_port = 7000\r\n"
    "token = quvaz\r\n"
    "protocol = tcp\r\n"
    "\r\n";

const WebFields kDefaultWeb{.type = "",
                            .localIp = "127.0.0.1",
                            .localPort = "80",
                            .compression = "",
                            .encryption = "",
                            .customDomains = "www.example.com",
                            .subdomain = ""};
const TcpFields kDefaultTcp{.type = "tcp", .localIp = "127.0.0.1", .localPort = "22", .remotePort = "22"};
// The port ranges contain the same dash that joins the parts of a section name, so they show that
// the ranges go into the name unchanged.
const UdpFields kDefaultUdp{.type = "tcp",
                            .localIp = "127.0.0.1",
                            .localPort = "6000-6100",
                            .remotePort = "6000-6100",
                            .compression = "",
                            .encryption = ""};

// --- Server text -----------------------------------------------------------

TEST(ServerConfigText, DefaultFieldsInBothKeyStyles) {
    const std::string current = BuildServerConfigText(DefaultServerFields(), KeyStyle::Current);
    EXPECT_EQ(current, kServerText);
    // The exact size guards against a stray or missing byte, and it is the base for the size check
    // in the subdomain test.
    EXPECT_EQ(current.size(), 305u);

    const std::string legacy = BuildServerConfigText(DefaultServerFields(), KeyStyle::Legacy);
    EXPECT_EQ(legacy, kLegacyServerText);
    // Twenty more than the current style: two keys, each longer by the ten characters of
    // privilege_.
    EXPECT_EQ(legacy.size(), 325u);
}

TEST(ServerConfigText, SubdomainHostLineOnlyWhenNotEmpty) {
    struct Case {
        std::string subdomainHost;
        std::string lastLine;  // after the authentication_timeout line
    };
    // Emptiness is a matter of length, not of content: three blanks or a leading NUL still produce
    // the line. The s suffix keeps the NUL, since a plain literal would be cut there when turned
    // into a string.
    const Case cases[] = {
        {"", ""},
        {"frp.example.com", "\r\nsubdomain_host = frp.example.com"},
        {"   ", "\r\nsubdomain_host =    "},
        {"\0x"s, "\r\nsubdomain_host = \0x"s},  // a leading NUL is still a text
    };
    for (const Case& c : cases) {
        ServerFields fields = DefaultServerFields();
        fields.subdomainHost = c.subdomainHost;
        const std::string text = BuildServerConfigText(fields, KeyStyle::Current);
        // The expected text is the default text plus the extra line, so this also shows that the
        // host changes nothing earlier.
        EXPECT_EQ(text, std::string(kServerText) + c.lastLine) << "subdomain " << c.subdomainHost;
        if (!c.subdomainHost.empty()) {
            // The 19 is the line break (2), the key subdomain_host (14) and " = " (3). For
            // frp.example.com, with 15 characters, the total is 339.
            EXPECT_EQ(text.size(), 305u + 19u + c.subdomainHost.size());
        }
    }
}

// Only the subdomain host line depends on its field having a text; the other keys are written with
// nothing after the equals sign.
TEST(ServerConfigText, EmptyFieldsStillWriteTheirLines) {
    EXPECT_EQ(BuildServerConfigText({}, KeyStyle::Legacy),
              "[common]\r\n"
              "bind_addr = \r\n"
              "bind_port = \r\n"
              "bind_udp_port = \r\n"
              "kcp_bind_port = \r\n"
              "vhost_http_port = \r\n"
              "vhost_https_port = \r\n"
              "dashboard_port = \r\n"
              "dashboard_user = \r\n"
              "dashboard_pwd = \r\n"
              "privilege_token = \r\n"
              "privilege_allow_ports = \r\n"
              "max_pool_count = \r\n"
              "authentication_timeout = ");
}

TEST(ServerConfigText, FieldBytesPassThroughVerbatim) {
    // Every field distinct, so a swapped or repeated field shows.
    const std::string nulText = "a\0b"s;
    const ServerFields fields{
        .bindAddr = " 10.0.0.1 ",
        .bindPort = nulText,
        .bindUdpPort = "\xff\xfe",
        .kcpBindPort = "端口",
        .vhostHttpPort = "h",
        .vhostHttpsPort = "hs",
        .dashboardPort = "dp",
        .dashboardUser = "管理员",
        .dashboardPwd = "p=w\r\nd",
        .token = "[t]",
        .allowPorts = "\t",
        .maxPoolCount = "m",
        .authTimeout = "-1",
        .subdomainHost = "域名.中国",
    };
    // Values appear exactly as given: blanks are not trimmed, line breaks and equals signs are not
    // escaped, and bytes that are not valid UTF-8 stay. One s suffix makes the whole run of
    // adjacent literals a std::string, so the embedded NUL does not end the expected text.
    EXPECT_EQ(BuildServerConfigText(fields, KeyStyle::Current),
              "[common]\r\n"
              "bind_addr =  10.0.0.1 \r\n"
              "bind_port = a\0b\r\n"s
              "bind_udp_port = \xff\xfe\r\n"
              "kcp_bind_port = 端口\r\n"
              "vhost_http_port = h\r\n"
              "vhost_https_port = hs\r\n"
              "dashboard_port = dp\r\n"
              "dashboard_user = 管理员\r\n"
              "dashboard_pwd = p=w\r\nd\r\n"
              "token = [t]\r\n"
              "allow_ports = \t\r\n"
              "max_pool_count = m\r\n"
              "authentication_timeout = -1\r\n"
              "subdomain_host = 域名.中国");
}

TEST(ServerConfigText, StartsWithTheGivenOpening) {
    // The third argument takes the place of kCommonSectionLine, so the expected text cuts exactly
    // that many characters from the default and puts [x] in front.
    EXPECT_EQ(BuildServerConfigText(DefaultServerFields(), KeyStyle::Current, "[x]"),
              "[x]" + std::string(kServerText.substr(kCommonSectionLine.size())));
}

// --- Client text -----------------------------------------------------------

TEST(ClientCommonText, DefaultFieldsInBothKeyStyles) {
    EXPECT_EQ(BuildClientCommonText(kDefaultClient, KeyStyle::Current), kClientText);
    EXPECT_EQ(BuildClientCommonText(kDefaultClient, KeyStyle::Legacy),
              "[common]\r\n"
              "server_addr = 192.168.1.2\r\n"
              "server_port = 7000\r\n"
              "privilege_token = quvaz\r\n"
              "protocol = tcp\r\n"
              "\r\n");
}

TEST(ClientCommonText, FieldsEmptyOrOdd) {
    EXPECT_EQ(BuildClientCommonText({}, KeyStyle::Current),
              "[common]\r\nserver_addr = \r\nserver_port = \r\ntoken = \r\nprotocol = \r\n\r\n");
    // The sv suffix gives the port a length of one; as a plain literal the NUL would read as an
    // empty text.
    const ClientFields odd{.serverAddr = "  服务器 ", .serverPort = "\0"sv, .token = "\x80", .protocol = "kcp"};
    // Passing the opening explicitly gives the same start as leaving the argument out.
    EXPECT_EQ(BuildClientCommonText(odd, KeyStyle::Current, "[common]"),
              "[common]\r\nserver_addr =   服务器 \r\nserver_port = \0\r\n"s
              "token = \x80\r\nprotocol = kcp\r\n\r\n");
}

// --- Proxy sections --------------------------------------------------------

TEST(WebSection, DefaultsAfterTheInitialText) {
    // The old text comes back untouched in front. The section name is made of the local port and
    // the suffix passed in, here 80 and 4242.
    EXPECT_EQ(AppendWebSection(kServerText, kDefaultWeb, "4242"), std::string(kServerText) +
                                                                      "\r\n"
                                                                      "\r\n"
                                                                      "[web-80-4242]\r\n"
                                                                      "type = \r\n"
                                                                      "local_ip = 127.0.0.1\r\n"
                                                                      "local_port = 80\r\n"
                                                                      "use_compression = \r\n"
                                                                      "use_encryption = \r\n"
                                                                      "custom_domains = www.example.com");
}

TEST(WebSection, FlagsAndSubdomain) {
    // A copy, since the shared defaults are const and used by other tests.
    WebFields fields = kDefaultWeb;
    fields.type = "https";
    fields.compression = "true";
    fields.encryption = "false";
    fields.subdomain = "   ";
    // The blank subdomain still gets its line, as with the server's host, and the section ends
    // without a line break.
    EXPECT_EQ(AppendWebSection("", fields, "7"),
              "\r\n\r\n[web-80-7]\r\n"
              "type = https\r\n"
              "local_ip = 127.0.0.1\r\n"
              "local_port = 80\r\n"
              "use_compression = true\r\n"
              "use_encryption = false\r\n"
              "custom_domains = www.example.com\r\n"
              "subdomain =    ");
}

TEST(WebSection, EmptyFields) {
    // An empty port leaves its dashes standing, which gives [web--0], and the empty subdomain has
    // no line at all.
    EXPECT_EQ(AppendWebSection("", {}, "0"),
              "\r\n\r\n[web--0]\r\ntype = \r\nlocal_ip = \r\nlocal_port = \r\n"
              "use_compression = \r\nuse_encryption = \r\ncustom_domains = ");
}

TEST(TcpSection, DefaultsOnAnEmptyOutput) {
    EXPECT_EQ(AppendTcpSection("", kDefaultTcp, "517"),
              "\r\n"
              "\r\n"
              "[tcp-22-22-517]\r\n"
              "type = tcp\r\n"
              "local_ip = 127.0.0.1\r\n"
              "local_port = 22\r\n"
              "remote_port = 22");
}

TEST(TcpSection, EmptyAndOddFields) {
    // With both ports empty, the three separators meet in [tcp---517].
    EXPECT_EQ(AppendTcpSection("", {}, "517"),
              "\r\n\r\n[tcp---517]\r\ntype = \r\nlocal_ip = \r\nlocal_port = \r\nremote_port = ");
    const TcpFields odd{.type = "udp", .localIp = "本机", .localPort = "1-2", .remotePort = "\0\xc3"sv};
    // The name starts with tcp although the type field says udp: the prefix belongs to the
    // function, not to the field. The odd bytes of the remote port appear both in the name and in
    // the last line.
    EXPECT_EQ(AppendTcpSection("", odd, "999999"),
              "\r\n\r\n[tcp-1-2-\0\xc3-999999]\r\ntype = udp\r\nlocal_ip = 本机\r\n"s
              "local_port = 1-2\r\nremote_port = \0\xc3"s);
}

TEST(UdpSection, DefaultsOnAnEmptyOutput) {
    // The name reads as local range, remote range and suffix: 6000-6100, 6000-6100 and 381.
    EXPECT_EQ(AppendUdpSection("", kDefaultUdp, "381"),
              "\r\n"
              "\r\n"
              "[udp-6000-6100-6000-6100-381]\r\n"
              "type = tcp\r\n"
              "local_ip = 127.0.0.1\r\n"
              "local_port = 6000-6100\r\n"
              "remote_port = 6000-6100\r\n"
              "use_encryption = \r\n"
              "use_compression = ");
}

TEST(UdpSection, FlagsLandInTheirOwnKeys) {
    UdpFields fields = kDefaultUdp;
    fields.compression = "true";
    fields.encryption = "false";
    const std::string text = AppendUdpSection("", fields, "1");
    // Encryption is written before compression, the reverse of the order in which the fields are
    // set here.
    EXPECT_TRUE(text.ends_with("\r\nuse_encryption = false\r\nuse_compression = true")) << text;
}

TEST(UdpSection, EmptyFields) {
    EXPECT_EQ(AppendUdpSection("", {}, "381"),
              "\r\n\r\n[udp---381]\r\ntype = \r\nlocal_ip = \r\nlocal_port = \r\n"
              "remote_port = \r\nuse_encryption = \r\nuse_compression = ");
}

// Whatever the box held comes first, unchanged, then exactly CR LF CR LF.
TEST(ProxySections, KeepTheOutputAndSeparateItByOneBreakPair) {
    struct Case {
        const char* what;
        std::string output;
        std::string expectedJoint;  // from the output's last text to the section name
    };
    // The joint depends on how the old text ends. After the client text, its own empty line and
    // the added break pair make three empty lines; after the server text, which stops mid-line,
    // the same pair makes one.
    const Case cases[] = {
        {"empty output", "", "\r\n\r\n["},
        {"client text: three empty lines", std::string(kClientText), "tcp\r\n\r\n\r\n\r\n["},
        {"no final line break: one empty line", std::string(kServerText), "0\r\n\r\n["},
        {"typed text ending mid-line", "abc = ", "abc = \r\n\r\n["},
        {"bytes kept", "x\0\xff 中"s, "x\0\xff 中\r\n\r\n["s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string sections[] = {
            AppendWebSection(c.output, kDefaultWeb, "5"),
            AppendTcpSection(c.output, kDefaultTcp, "5"),
            AppendUdpSection(c.output, kDefaultUdp, "5"),
        };
        // The same three calls on an empty output, in the same order as above, because the loop
        // matches them by index.
        const std::string alone[] = {
            AppendWebSection("", kDefaultWeb, "5"),
            AppendTcpSection("", kDefaultTcp, "5"),
            AppendUdpSection("", kDefaultUdp, "5"),
        };
        for (std::size_t i = 0; i < std::size(sections); ++i) {
            // Shows that the section itself does not depend on the text it follows.
            EXPECT_EQ(sections[i], c.output + alone[i]);
            const std::size_t joint = sections[i].find(c.expectedJoint);
            // The joint must end 5 characters past the old text: four for the breaks and one for
            // the bracket. For "abc = " that is 6 + 5 = 11. If the joint is not found, npos wraps
            // in the sum, giving 4 instead of 5 for the empty output, so the check still fails.
            EXPECT_EQ(joint + c.expectedJoint.size(), c.output.size() + 5) << sections[i];
        }
    }
}

}  // namespace
}  // namespace quillon
