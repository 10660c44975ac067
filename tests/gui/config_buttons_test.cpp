// The seven configuration buttons, clicked in the real window: what each
// leaves in the output box, from default and edited fields.
#include <map>

#include "build_settings.h"
#include "config_text/config_text.h"
#include "default_texts.h"
#include "gui_test.h"

// Last, for the Xlib macros it brings.
#include "config_buttons_helpers.h"

namespace quillon::gui {
namespace {

// The key style reaches the shared default text as a bool. Legacy changes the names of two keys in
// it, privilege_token and privilege_allow_ports, and leaves the values alone.
std::string ServerText(KeyStyle style) {
    return DefaultServerText(style == KeyStyle::Legacy);
}

// The trailing pair of CRLFs belongs to the client text itself, not to a section that may follow;
// sections bring their own pair in front.
std::string ClientText(KeyStyle style) {
    return CrLfJoin({
               "[common]",
               "server_addr = 192.168.1.100",
               "server_port = 7000",
               std::string(style == KeyStyle::Legacy ? "privilege_token = " : "token = ") + QUILLON_DEFAULT_TOKEN,
               "protocol = tcp",
           }) +
           "\r\n\r\n";
}

// The sections that the default fields give, each after its own separator.
std::string WebDefault(std::string_view suffix) {
    // Empty type and flag values keep their lines, with nothing after the equals sign. Compression
    // stands before encryption here, the other way round from the UDP section.
    return "\r\n\r\n" + CrLfJoin({
                            "[web-80-" + std::string(suffix) + "]",
                            "type = ",
                            "local_ip = 127.0.0.1",
                            "local_port = 80",
                            "use_compression = ",
                            "use_encryption = ",
                            "custom_domains = www.example.com",
                        });
}

std::string TcpDefault(std::string_view suffix) {
    return "\r\n\r\n" + CrLfJoin({
                            "[tcp-22-22-" + std::string(suffix) + "]",
                            "type = tcp",
                            "local_ip = 127.0.0.1",
                            "local_port = 22",
                            "remote_port = 22",
                        });
}

std::string UdpDefault(std::string_view suffix) {
    // The type line follows an editable field that starts as tcp;
    // UdpFlagsGoToTheKeysTheirLabelsName retypes it to udp and expects the line to change. Both
    // port ranges go into the section name whole, dashes included.
    return "\r\n\r\n" + CrLfJoin({
                            "[udp-6000-6100-6000-6100-" + std::string(suffix) + "]",
                            "type = tcp",
                            "local_ip = 127.0.0.1",
                            "local_port = 6000-6100",
                            "remote_port = 6000-6100",
                            "use_encryption = ",
                            "use_compression = ",
                        });
}

using SectionText = std::string (*)(std::string_view);

// A trip to another main page and back leaves the output box empty.
void EmptyOutput(GuiSession& s) {
    // Ends on the client page, where the append buttons are used next. It throws instead of
    // recording a failure, because callers build their expected text on an empty box.
    s.ClickTabHeader(kMainTabs, kServerPage);
    s.ClickTabHeader(kMainTabs, kClientPage);
    if (!s.Text(kOutputEdit).empty()) throw GuiError("a main page change left text in the output box");
}

// Text a button must replace, typed at the end of the output box.
void TypeAtTheEnd(GuiSession& s, std::string_view text) {
    s.Click(kOutputEdit);
    // The click gives the box the focus but puts the caret wherever it lands, so Ctrl+End has to
    // come after it.
    s.Key(XK_End, kCtrl);
    s.TypeAscii(text);
}

// Clicks an append button and checks the new text, which `build` gives for
// the suffix drawn; returns that text.
std::string AppendAndCheck(GuiSession& s, const char* button,
                           const std::function<std::string(std::string_view)>& build) {
    s.Click(button);
    const std::string text = s.Text(kOutputEdit);
    // `build` runs twice: once with a marker character to find where the suffix belongs, then with
    // the digits read from `text` at that place. For TcpDefault in an empty box the marker sits at
    // offset 15, after two CRLFs and "[tcp-22-22-". It must therefore give the same text for the
    // same suffix and contain no \x01 of its own before it.
    const Appended appended = ExpectAppend(text, build);
    // Up to eight digits are read but at most six accepted, so an overlong suffix fails here. No
    // digit at the expected place gives an empty suffix, which fails too.
    EXPECT_TRUE(IsSectionSuffix(appended.suffix)) << "suffix '" << appended.suffix << "'";
    EXPECT_EQ(text, appended.expected);
    // This is the text really in the box, drawn suffix included, so a caller can use it as the
    // fixed beginning of its next expectation.
    return text;
}

using ConfigButtons = GuiTest;

TEST_F(ConfigButtons, ServerButtonsWriteTheDefaultTextOverWhateverWasThere) {
    GuiSession& s = Session();
    const std::string initial = s.Text(kOutputEdit);
    ASSERT_EQ(initial, ServerText(KeyStyle::Current));
    // Changing the main page clears the output box, so the comparison below shows that the button
    // wrote the text, not that it was left over from the start.
    s.ClickTabHeader(kMainTabs, kServerPage);
    s.Click("按钮2");
    EXPECT_TRUE(s.Text(kOutputEdit) == initial) << "right after start 按钮2 gives the initial text again";

    struct Row {
        const char* button;
        const char* caption;
        KeyStyle style;
    };
    // The styles alternate, starting from the Current text already in the box, so each click has
    // to replace text of the other style as well as the typed word.
    for (const Row& row : {Row{"按钮1", "生成0.16.1及以下版本frps.ini", KeyStyle::Legacy},
                           Row{"按钮2", "生成0.17.0及以上版本frps.ini", KeyStyle::Current},
                           Row{"按钮1", "生成0.16.1及以下版本frps.ini", KeyStyle::Legacy}}) {
        CheckRow(row.button, [&] {
            EXPECT_EQ(s.Text(row.button), row.caption);
            TypeAtTheEnd(s, "typed");
            s.Click(row.button);
            EXPECT_EQ(s.Text(kOutputEdit), ServerText(row.style));
        });
    }
}

TEST_F(ConfigButtons, ClientButtonsWriteTheCommonTextOverWhateverWasThere) {
    GuiSession& s = Session();
    struct Row {
        const char* button;
        const char* caption;
        KeyStyle style;
    };
    // The first click replaces the server text that the box holds at start; the later ones replace
    // client text of the other key style.
    for (const Row& row : {Row{"按钮4", "生成0.17.0及以上版本frpc.ini", KeyStyle::Current},
                           Row{"按钮3", "生成0.16.1及以下版本frpc.ini", KeyStyle::Legacy},
                           Row{"按钮4", "生成0.17.0及以上版本frpc.ini", KeyStyle::Current}}) {
        CheckRow(row.button, [&] {
            EXPECT_EQ(s.Text(row.button), row.caption);
            TypeAtTheEnd(s, "typed");
            s.Click(row.button);
            EXPECT_EQ(s.Text(kOutputEdit), ClientText(row.style));
        });
    }

    // Only the address and the protocol are edited; port and token keep their defaults, which is
    // why the expected fields below mix both.
    Retype(s, "编辑框17", "10.0.0.5");
    Retype(s, "编辑框20", "kcp");
    s.Click("按钮3");
    const ClientFields edited{
        .serverAddr = "10.0.0.5", .serverPort = "7000", .token = QUILLON_DEFAULT_TOKEN, .protocol = "kcp"};
    EXPECT_EQ(s.Text(kOutputEdit), BuildClientCommonText(edited, KeyStyle::Legacy));
}

TEST_F(ConfigButtons, AppendButtonsWithDefaultFieldsGiveSectionsThatDifferOnlyInTheSuffix) {
    GuiSession& s = Session();
    struct Row {
        int page;
        const char* button;
        SectionText section;
    };
    for (const Row& row :
         {Row{kWebPage, "按钮5", WebDefault}, Row{kTcpPage, "按钮6", TcpDefault}, Row{kUdpPage, "按钮7", UdpDefault}}) {
        CheckRow(row.button, [&] {
            // The proxy page chosen here has to stay selected through the main page trip in
            // EmptyOutput, since its button is clicked right afterwards.
            s.ClickTabHeader(kProxyTabs, row.page);
            EmptyOutput(s);
            // An empty output box: the text opens with two empty lines.
            const std::string first = AppendAndCheck(s, row.button, row.section);
            // The second append is checked against the whole first text, its suffix now fixed,
            // plus one more section. The suffix is thus looked for only in the new section, and
            // nothing requires it to differ from the first.
            AppendAndCheck(s, row.button, [&](std::string_view suffix) { return first + row.section(suffix); });
        });
    }
}

TEST_F(ConfigButtons, SectionsFollowTheClientTextAndTypedTextUnchanged) {
    GuiSession& s = Session();
    s.Click("按钮4");
    s.ClickTabHeader(kProxyTabs, kTcpPage);
    // The client text ends in an empty line: three empty lines before the name.
    const std::string withTcp = AppendAndCheck(
        s, "按钮6", [](std::string_view suffix) { return ClientText(KeyStyle::Current) + TcpDefault(suffix); });
    // Typed text that ends mid-line stays, and the section follows it.
    TypeAtTheEnd(s, " # ssh");
    s.ClickTabHeader(kProxyTabs, kUdpPage);
    // The section's own separator ends the typed line, so one empty line stands between " # ssh"
    // and the UDP name, against three after the client text.
    AppendAndCheck(s, "按钮7", [&](std::string_view suffix) { return withTcp + " # ssh" + UdpDefault(suffix); });
}

TEST_F(ConfigButtons, EditedServerFieldsGoIntoTheText) {
    GuiSession& s = Session();
    s.ClickTabHeader(kMainTabs, kServerPage);
    // Mirrors the window's server fields by control name. It is filled from the window once, then
    // kept in step by each row, so fields that no row touches keep their real defaults.
    std::map<std::string, std::string> field;
    for (const char* name : {"编辑框3", "编辑框4", "编辑框5", "编辑框6", "编辑框7", "编辑框8", "编辑框9", "编辑框10",
                             "编辑框11", "编辑框12", "编辑框13", "编辑框14", "编辑框15", "编辑框16"}) {
        field[name] = s.Text(name);
    }
    // Captures `field` by reference, so every call sees the edits made up to then.
    auto build = [&](KeyStyle style) {
        const ServerFields fields{
            .bindAddr = field["编辑框3"],
            .bindPort = field["编辑框4"],
            .bindUdpPort = field["编辑框5"],
            .kcpBindPort = field["编辑框6"],
            .vhostHttpPort = field["编辑框7"],
            .vhostHttpsPort = field["编辑框8"],
            .dashboardPort = field["编辑框9"],
            .dashboardUser = field["编辑框10"],
            .dashboardPwd = field["编辑框11"],
            .token = field["编辑框12"],
            .allowPorts = field["编辑框13"],
            .maxPoolCount = field["编辑框14"],
            .authTimeout = field["编辑框15"],
            .subdomainHost = field["编辑框16"],
        };
        return BuildServerConfigText(fields, style);
    };

    struct Row {
        const char* control;
        const char* text;
        const char* button;
        KeyStyle style;
        const char* lastLines;
    };
    // Each row keeps the edits of the rows before it.
    for (const Row& row : {
             // Clearing the subdomain host drops its line, and the timeout line becomes the last
             // again. Two spaces do not count as empty: the line stays, with three spaces after
             // the equals sign. A cleared token, by contrast, keeps its key with no value.
             Row{"编辑框16", "frp.example.com", "按钮2", KeyStyle::Current,
                 "authentication_timeout = 0\r\nsubdomain_host = frp.example.com"},
             Row{"编辑框4", "7100", "按钮2", KeyStyle::Current, "subdomain_host = frp.example.com"},
             Row{"编辑框16", "", "按钮2", KeyStyle::Current, "max_pool_count = 100\r\nauthentication_timeout = 0"},
             Row{"编辑框16", "  ", "按钮1", KeyStyle::Legacy, "authentication_timeout = 0\r\nsubdomain_host =   "},
             Row{"编辑框12", "", "按钮1", KeyStyle::Legacy, "\r\nprivilege_token = \r\n"},
         }) {
        CheckRow(std::string(row.control) + " = '" + row.text + "'", [&] {
            Retype(s, row.control, row.text);
            // Must happen before `build` is called below, or the expected text would still hold
            // the old value.
            field[row.control] = row.text;
            s.Click(row.button);
            const std::string text = s.Text(kOutputEdit);
            EXPECT_EQ(text, build(row.style));
            const std::string_view tail = row.lastLines;
            // A leading CRLF in `lastLines` marks text to be found anywhere; without one, it must
            // close the output. In the second case a CRLF is put in front, so that the match
            // starts at the beginning of a line. These literals hold independently of
            // BuildServerConfigText, which gives the full expected text.
            if (tail.starts_with("\r\n")) {
                EXPECT_NE(text.find(tail), std::string::npos) << "no " << tail;
            } else {
                EXPECT_TRUE(text.ends_with("\r\n" + std::string(tail))) << "does not end with " << tail;
            }
        });
    }
}

TEST_F(ConfigButtons, WebComboPicksAndTypedTextsGoIntoTheirLines) {
    GuiSession& s = Session();
    // Item 1 of 2 is clicked at (2*1+1)/(2*2), three quarters of the list's height; item 0 below
    // is clicked at one quarter.
    ClickListItem(s, "组合框1", 1, 2);
    EXPECT_EQ(s.Text("组合框1"), "https");
    ClickListItem(s, "组合框2", 0, 2);
    EXPECT_EQ(s.Text("组合框2"), "true");
    // With nothing picked yet, the open list starts on its first item: one step down gives "false"
    // here, and no step gives "true" in the UDP test.
    PickWithKeys(s, "组合框3", 1);
    EXPECT_EQ(s.Text("组合框3"), "false");
    Retype(s, "编辑框23", "8080");
    Retype(s, "编辑框26", "blog");

    WebFields fields{.type = "https",
                     .localIp = "127.0.0.1",
                     .localPort = "8080",
                     .compression = "true",
                     .encryption = "false",
                     .customDomains = "www.example.com",
                     .subdomain = "blog"};
    // Read just before the first append, because the section is added to whatever the box holds,
    // here not an empty box.
    const std::string before = s.Text(kOutputEdit);
    const std::string once =
        AppendAndCheck(s, "按钮5", [&](std::string_view suffix) { return AppendWebSection(before, fields, suffix); });

    // The combo boxes also take free text, and a value outside the list goes into its line as
    // typed.
    Retype(s, "组合框2", "maybe");
    fields.compression = "maybe";
    AppendAndCheck(s, "按钮5", [&](std::string_view suffix) { return AppendWebSection(once, fields, suffix); });
}

TEST_F(ConfigButtons, UdpFlagsGoToTheKeysTheirLabelsName) {
    GuiSession& s = Session();
    s.ClickTabHeader(kProxyTabs, kUdpPage);
    struct Row {
        const char* combo;
        const char* label;
        const char* caption;
    };
    for (const Row& row : {Row{"组合框4", "标签38", "是否压缩"}, Row{"组合框5", "标签39", "是否加密"}}) {
        EXPECT_EQ(s.Text(row.label), row.caption);
        // An equal top edge is what ties a caption to its combo box, and so fixes which flag each
        // one must set.
        EXPECT_EQ(s.Geometry(row.label).y, s.Geometry(row.combo).y) << row.combo << " beside " << row.caption;
    }
    // The two flags get opposite values, so that a swap of the two keys would show in the text.
    PickWithKeys(s, "组合框4", 0);
    ASSERT_EQ(s.Text("组合框4"), "true");
    ClickListItem(s, "组合框5", 1, 2);
    ASSERT_EQ(s.Text("组合框5"), "false");
    Retype(s, "编辑框29", "udp");
    EmptyOutput(s);
    AppendAndCheck(s, "按钮7", [](std::string_view suffix) {
        return "\r\n\r\n" + CrLfJoin({
                                "[udp-6000-6100-6000-6100-" + std::string(suffix) + "]",
                                "type = udp",
                                "local_ip = 127.0.0.1",
                                "local_port = 6000-6100",
                                "remote_port = 6000-6100",
                                "use_encryption = false",
                                "use_compression = true",
                            });
    });
}

TEST_F(ConfigButtons, TheSameSeedGivesTheSameSuffixes) {
    // Each run starts a session with the same tick and clicks the same buttons in the same order,
    // so the suffixes are drawn in the same sequence.
    auto run = [&] {
        SessionOptions options;
        options.tick = 424242u;
        GuiSession& s = Start(options);
        EmptyOutput(s);
        for (int page : {kWebPage, kTcpPage, kUdpPage}) {
            s.ClickTabHeader(kProxyTabs, page);
            s.Click(page == kWebPage ? "按钮5" : page == kTcpPage ? "按钮6" : "按钮7");
        }
        // A second UDP section brings a fourth suffix into the comparison, from a button already
        // used.
        s.Click("按钮7");
        return s.Text(kOutputEdit);
    };
    const std::string first = run();
    // Without this, two runs that wrote nothing would compare equal and pass.
    ASSERT_NE(first, "");
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace quillon::gui
