/*
 * Clicks the handlers that build configuration text and checks two things: the output they leave
 * and the exact order in which they touch the controls. A fixture fills a FakeRuntime with control
 * texts, each handler runs against it, and the test then compares the fake's log and the output
 * control with what it expects. Tests put texts straight into the fake's map, which adds nothing
 * to the log, so the log holds only what handlers did. The log grows over clicks, so a test that
 * checks it after a later click must clear it first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config_text/config_text.h"
#include "handlers/handlers.h"
#include "tests/unit/fake_runtime.h"
#include "window/control_names.h"

namespace quillon {
namespace {

namespace names = quillon::window::controls;
using Log = std::vector<std::string>;

// Builds the entry that FakeRuntime::Text logs; the two spellings must stay the same or the order
// checks fail.
std::string Read(std::string_view control) {
    return "read " + std::string(control);
}
std::string Write(std::string_view control) {
    return "write " + std::string(control);
}
// The entry for a draw between 0 and 999999, the range from which the section suffix comes.
const std::string kDraw = "draw 0 999999";

// Each control holds a text of its own, so a field read from the wrong
// control or put in the wrong place shows in the output.
class ConfigHandlers : public ::testing::Test {
protected:
    ConfigHandlers() {
        // The two subdomain controls are not in this list, so the fake answers them with an empty
        // text until a test sets one. That makes the case without a subdomain line the starting
        // point.
        for (std::string_view name :
             {names::kBindAddrEdit,       names::kBindPortEdit,        names::kBindUdpPortEdit,
              names::kKcpBindPortEdit,    names::kVhostHttpPortEdit,   names::kVhostHttpsPortEdit,
              names::kDashboardPortEdit,  names::kDashboardUserEdit,   names::kDashboardPwdEdit,
              names::kServerTokenEdit,    names::kAllowPortsEdit,      names::kMaxPoolCountEdit,
              names::kAuthTimeoutEdit,    names::kServerAddrEdit,      names::kServerPortEdit,
              names::kClientTokenEdit,    names::kProtocolEdit,        names::kWebTypeCombo,
              names::kWebLocalIpEdit,     names::kWebLocalPortEdit,    names::kWebCompressionCombo,
              names::kWebEncryptionCombo, names::kCustomDomainsEdit,   names::kTcpTypeEdit,
              names::kTcpLocalIpEdit,     names::kTcpLocalPortEdit,    names::kTcpRemotePortEdit,
              names::kUdpTypeEdit,        names::kUdpLocalIpEdit,      names::kUdpLocalPortEdit,
              names::kUdpRemotePortEdit,  names::kUdpCompressionCombo, names::kUdpEncryptionCombo}) {
            ui.texts[std::string(name)] = "<" + std::string(name) + ">";
        }
        // A known earlier text shows whether a handler replaces the output or appends to it.
        ui.texts[std::string(names::kOutputEdit)] = "before";
    }

    // Looks into the map directly and so leaves no log entry. The result of find is not checked,
    // so the control must already have a text. The reference stays tied to the map entry and shows
    // later writes.
    const std::string& Field(std::string_view control) { return ui.texts.find(control)->second; }
    const std::string& Output() { return Field(names::kOutputEdit); }

    // Gathers the texts the server handler is expected to pick up, as input for the expected
    // output. The subdomain host goes through operator[], which creates an empty entry where Field
    // would need an existing one.
    ServerFields ServerFieldTexts() {
        return {
            .bindAddr = Field(names::kBindAddrEdit),
            .bindPort = Field(names::kBindPortEdit),
            .bindUdpPort = Field(names::kBindUdpPortEdit),
            .kcpBindPort = Field(names::kKcpBindPortEdit),
            .vhostHttpPort = Field(names::kVhostHttpPortEdit),
            .vhostHttpsPort = Field(names::kVhostHttpsPortEdit),
            .dashboardPort = Field(names::kDashboardPortEdit),
            .dashboardUser = Field(names::kDashboardUserEdit),
            .dashboardPwd = Field(names::kDashboardPwdEdit),
            .token = Field(names::kServerTokenEdit),
            .allowPorts = Field(names::kAllowPortsEdit),
            .maxPoolCount = Field(names::kMaxPoolCountEdit),
            .authTimeout = Field(names::kAuthTimeoutEdit),
            .subdomainHost = ui.texts[std::string(names::kSubdomainHostEdit)],
        };
    }

    testing::FakeRuntime ui;
};

// --- [common] texts --------------------------------------------------------

TEST_F(ConfigHandlers, ServerReadsSubdomainFirstThenWritesCommonAndReadsItBack) {
    // The output is written and read back before the other fields are read, so it appears twice
    // here and once more as the closing write added below.
    const Log fields = {
        Read(names::kSubdomainHostEdit), Write(names::kOutputEdit),       Read(names::kOutputEdit),
        Read(names::kBindAddrEdit),      Read(names::kBindPortEdit),      Read(names::kBindUdpPortEdit),
        Read(names::kKcpBindPortEdit),   Read(names::kVhostHttpPortEdit), Read(names::kVhostHttpsPortEdit),
        Read(names::kDashboardPortEdit), Read(names::kDashboardUserEdit), Read(names::kDashboardPwdEdit),
        Read(names::kServerTokenEdit),   Read(names::kAllowPortsEdit),    Read(names::kMaxPoolCountEdit),
        Read(names::kAuthTimeoutEdit),
    };
    // Only a subdomain host that is not empty is read again, for its line.
    for (const std::string subdomainHost : {"", "frp.example.com"}) {
        SCOPED_TRACE("subdomain host '" + subdomainHost + "'");
        ui.texts[std::string(names::kSubdomainHostEdit)] = subdomainHost;
        // Without this the second round would compare against the entries of both clicks.
        ui.log.clear();
        handlers::OnServerClicked(ui);
        Log expected = fields;
        // The second read comes after all other fields and before the final write, so the log has
        // 17 entries for an empty host and 18 otherwise.
        if (!subdomainHost.empty()) expected.push_back(Read(names::kSubdomainHostEdit));
        expected.push_back(Write(names::kOutputEdit));
        EXPECT_EQ(ui.log, expected);
    }
}

TEST_F(ConfigHandlers, ServerButtonsReplaceTheOutputInTheirKeyStyle) {
    // The single space checks that only a text of length zero drops the line; blanks still count
    // as a host.
    for (const std::string subdomainHost : {"", "frp.example.com", " "}) {
        SCOPED_TRACE("subdomain host '" + subdomainHost + "'");
        ui.texts[std::string(names::kSubdomainHostEdit)] = subdomainHost;

        handlers::OnServerClicked(ui);
        EXPECT_EQ(Output(), BuildServerConfigText(ServerFieldTexts(), KeyStyle::Current));
        // Comparing with the builder alone would not show a wrong control name shared by handler
        // and test, so the first lines are also pinned literally.
        EXPECT_TRUE(Output().starts_with("[common]\r\nbind_addr = <编辑框3>\r\n"));
        // For an empty host the searched ending is the bare key, which must be absent; both sides
        // are then false.
        EXPECT_EQ(Output().ends_with("subdomain_host = " + subdomainHost), !subdomainHost.empty());

        handlers::OnServerLegacyClicked(ui);
        EXPECT_EQ(Output(), BuildServerConfigText(ServerFieldTexts(), KeyStyle::Legacy));
    }
}

TEST_F(ConfigHandlers, ClientWritesCommonReadsItBackThenTheFourFields) {
    handlers::OnClientLegacyClicked(ui);
    const Log expected = {
        Write(names::kOutputEdit),    Read(names::kOutputEdit),      Read(names::kServerAddrEdit),
        Read(names::kServerPortEdit), Read(names::kClientTokenEdit), Read(names::kProtocolEdit),
        Write(names::kOutputEdit),
    };
    // The log opens with a write, not a read: the old output is never looked at, and "before" is
    // gone from the text below.
    EXPECT_EQ(ui.log, expected);
    EXPECT_EQ(Output(),
              "[common]\r\nserver_addr = <编辑框17>\r\nserver_port = <编辑框18>\r\n"
              "privilege_token = <编辑框19>\r\nprotocol = <编辑框20>\r\n\r\n");

    // A second click starts over as well, so nothing of the legacy text remains in front of this
    // one.
    handlers::OnClientClicked(ui);
    EXPECT_EQ(Output(),
              "[common]\r\nserver_addr = <编辑框17>\r\nserver_port = <编辑框18>\r\n"
              "token = <编辑框19>\r\nprotocol = <编辑框20>\r\n\r\n");
}

// --- Proxy sections --------------------------------------------------------

TEST_F(ConfigHandlers, WebTestsSubdomainThenDrawsThenReads) {
    // One value is scripted for two clicks. The second click finds the queue empty and gets the
    // lower bound, 0, which the later check on the ending does not depend on.
    ui.randomValues = {123};
    handlers::OnWebAppendClicked(ui);
    // The subdomain is read ahead of the draw, unlike in the TCP and UDP handlers. The local port
    // is read twice, as it appears both in the section name and in its own line.
    const Log expected = {
        Read(names::kSubdomainEdit),      kDraw,
        Read(names::kOutputEdit),         Read(names::kWebLocalPortEdit),
        Read(names::kWebTypeCombo),       Read(names::kWebLocalIpEdit),
        Read(names::kWebLocalPortEdit),   Read(names::kWebCompressionCombo),
        Read(names::kWebEncryptionCombo), Read(names::kCustomDomainsEdit),
        Write(names::kOutputEdit),
    };
    EXPECT_EQ(ui.log, expected);
    EXPECT_EQ(Output(),
              "before\r\n\r\n[web-<编辑框23>-123]\r\ntype = <组合框1>\r\n"
              "local_ip = <编辑框22>\r\nlocal_port = <编辑框23>\r\n"
              "use_compression = <组合框2>\r\nuse_encryption = <组合框3>\r\n"
              "custom_domains = <编辑框25>");

    // A subdomain that is not empty is read again, last, for its line.
    ui.texts[std::string(names::kSubdomainEdit)] = "www";
    ui.log.clear();
    handlers::OnWebAppendClicked(ui);
    EXPECT_TRUE(Output().ends_with("custom_domains = <编辑框25>\r\nsubdomain = www")) << Output();
    Log withSubdomain = expected;
    // Inserting at end() - 1 places the extra read just before the closing write.
    withSubdomain.insert(withSubdomain.end() - 1, Read(names::kSubdomainEdit));
    EXPECT_EQ(ui.log, withSubdomain);
}

TEST_F(ConfigHandlers, TcpDrawsBeforeReadingAnyControl) {
    ui.randomValues = {517};
    handlers::OnTcpAppendClicked(ui);
    // Both ports are read once for the section name and again for their lines, hence the repeated
    // pair.
    const Log expected = {
        kDraw,
        Read(names::kOutputEdit),
        Read(names::kTcpLocalPortEdit),
        Read(names::kTcpRemotePortEdit),
        Read(names::kTcpTypeEdit),
        Read(names::kTcpLocalIpEdit),
        Read(names::kTcpLocalPortEdit),
        Read(names::kTcpRemotePortEdit),
        Write(names::kOutputEdit),
    };
    EXPECT_EQ(ui.log, expected);
    EXPECT_EQ(Output(),
              "before\r\n\r\n[tcp-<编辑框27>-<编辑框28>-517]\r\ntype = <编辑框21>\r\n"
              "local_ip = <编辑框24>\r\nlocal_port = <编辑框27>\r\nremote_port = <编辑框28>");
}

TEST_F(ConfigHandlers, UdpDrawsBeforeReadingAnyControl) {
    ui.randomValues = {381};
    handlers::OnUdpAppendClicked(ui);
    // The compression control is read before the encryption control, although the text below has
    // the encryption line first. Reordering either one breaks one of the two checks.
    const Log expected = {
        kDraw,
        Read(names::kOutputEdit),
        Read(names::kUdpLocalPortEdit),
        Read(names::kUdpRemotePortEdit),
        Read(names::kUdpTypeEdit),
        Read(names::kUdpLocalIpEdit),
        Read(names::kUdpLocalPortEdit),
        Read(names::kUdpRemotePortEdit),
        Read(names::kUdpCompressionCombo),
        Read(names::kUdpEncryptionCombo),
        Write(names::kOutputEdit),
    };
    EXPECT_EQ(ui.log, expected);
    EXPECT_EQ(Output(),
              "before\r\n\r\n[udp-<编辑框31>-<编辑框32>-381]\r\ntype = <编辑框29>\r\n"
              "local_ip = <编辑框30>\r\nlocal_port = <编辑框31>\r\nremote_port = <编辑框32>\r\n"
              "use_encryption = <组合框5>\r\nuse_compression = <组合框4>");
}

TEST_F(ConfigHandlers, UdpCompressRowFeedsUseCompression) {
    // Different values for the two controls make a mix-up visible, which equal ones would hide.
    ui.texts[std::string(names::kUdpCompressionCombo)] = "true";
    ui.texts[std::string(names::kUdpEncryptionCombo)] = "false";
    handlers::OnUdpAppendClicked(ui);
    EXPECT_TRUE(Output().ends_with("\r\nuse_encryption = false\r\nuse_compression = true")) << Output();
}

TEST_F(ConfigHandlers, SuffixIsTheDecimalTextOfTheDraw) {
    struct Handler {
        const char* name;
        void (*click)(WindowRuntime&);
        std::string_view nameLineBeforeSuffix;
    };
    const Handler appenders[] = {
        {"web", handlers::OnWebAppendClicked, "[web-<编辑框23>-"},
        {"tcp", handlers::OnTcpAppendClicked, "[tcp-<编辑框27>-<编辑框28>-"},
        {"udp", handlers::OnUdpAppendClicked, "[udp-<编辑框31>-<编辑框32>-"},
    };
    for (const Handler& appender : appenders) {
        SCOPED_TRACE(appender.name);
        ui.texts[std::string(names::kOutputEdit)] = "";
        ui.log.clear();
        // Both ends of the range and a short number: 0 and 42 must appear without padding or
        // grouping.
        ui.randomValues = {0, 999999, 42};
        for (int i = 0; i < 3; ++i) {
            appender.click(ui);
        }
        const std::string& out = Output();
        const std::string prefix = "\r\n\r\n" + std::string(appender.nameLineBeforeSuffix);
        // The closing bracket is part of the search, so the whole suffix has to match and not just
        // its first digits.
        const std::size_t first = out.find(prefix + "0]\r\n");
        const std::size_t second = out.find(prefix + "999999]\r\n");
        const std::size_t third = out.find(prefix + "42]\r\n");
        // The output was emptied, so the first section's leading line breaks must sit at position
        // 0.
        EXPECT_EQ(first, 0u) << out;
        EXPECT_NE(second, std::string::npos) << out;
        // Needed besides the order check, because a missing third section gives npos, which is
        // greater than any position and would pass EXPECT_LT.
        EXPECT_NE(third, std::string::npos) << out;
        EXPECT_LT(first, second);
        EXPECT_LT(second, third);
    }
}

}  // namespace
}  // namespace quillon
