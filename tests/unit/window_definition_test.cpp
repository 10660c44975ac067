/*
 * Compares the main window's definition with literal expectations, then tests the checker that
 * judges such definitions. The first tests read the rows that MainWindowDefinition returns: their
 * order, counts, geometry, bindings, texts and settings. The later ones pass a definition through
 * CheckDefinition, first unchanged, where no message may come back, then in copies with one edit
 * each, where the message must contain a given text. The lookup helpers turn an unknown control
 * name into a test failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "build_settings.h"
#include "handlers/handler_table.h"
#include "window/control_names.h"
#include "window/definition_check.h"
#include "window/window_definition.h"

namespace quillon::window {
namespace {

const WindowDefinition& Def() {
    return MainWindowDefinition();
}

// Returns the first row with the name. A reference cannot be empty, so an unknown name records a
// failure and falls back to the first row, and the test carries on already marked as failed. The
// fallback needs at least one row, since front() on an empty vector is undefined.
const ControlEntry& Control(const WindowDefinition& def, std::string_view name) {
    for (const ControlEntry& control : def.controls) {
        if (control.name == name) return control;
    }
    ADD_FAILURE() << "no control " << name;
    return def.controls.front();
}

// Nine event handlers and four press handlers, written out apart from the program's own table. A
// binding to a new handler needs its entry here, or AcceptsTheMainWindow reports it as unknown.
// The transparent std::less<> lets find take a string_view without building a std::string.
const std::map<std::string, HandlerKind, std::less<>> kHandlers{
    {"OnMainWindowCreated", HandlerKind::Event},   {"OnMainTabPageChanged", HandlerKind::Event},
    {"OnServerLegacyClicked", HandlerKind::Event}, {"OnServerClicked", HandlerKind::Event},
    {"OnClientLegacyClicked", HandlerKind::Event}, {"OnClientClicked", HandlerKind::Event},
    {"OnWebAppendClicked", HandlerKind::Event},    {"OnTcpAppendClicked", HandlerKind::Event},
    {"OnUdpAppendClicked", HandlerKind::Event},    {"OnDownloadLabelPressed", HandlerKind::Press},
    {"OnBlogLabelPressed", HandlerKind::Press},    {"OnHomePageLabelPressed", HandlerKind::Press},
    {"OnAvatarPressed", HandlerKind::Press}};

std::optional<HandlerKind> KnownHandler(std::string_view name) {
    const auto found = kHandlers.find(name);
    if (found == kHandlers.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> Check(const WindowDefinition& def) {
    return CheckDefinition(def, KnownHandler, controls::kHandlerControls);
}

// Vector equality covers number, spelling and sequence at once, so an inserted, dropped or moved
// row fails here. Parents need not come first: 选择夹1 stands after 选择夹2, which lies on it.
TEST(MainWindowDefinition, StoresTheControlsInTheirFixedOrder) {
    const std::vector<std::string> expected{
        "标签46",   "标签45",   "标签44",   "标签43",   "标签42",   "标签41",   "图片框1",  "编辑框33", "标签40",
        "按钮7",    "按钮6",    "按钮5",    "标签38",   "标签39",   "组合框4",  "组合框5",  "标签34",   "编辑框29",
        "编辑框30", "标签35",   "标签36",   "编辑框31", "编辑框32", "标签37",   "标签33",   "标签32",   "标签31",
        "标签30",   "编辑框28", "编辑框27", "编辑框24", "编辑框21", "组合框3",  "组合框2",  "标签29",   "编辑框26",
        "标签28",   "标签27",   "编辑框25", "标签26",   "标签25",   "标签24",   "标签23",   "标签22",   "编辑框20",
        "组合框1",  "编辑框23", "编辑框22", "标签21",   "按钮3",    "按钮4",    "选择夹2",  "标签20",   "编辑框19",
        "编辑框18", "标签19",   "编辑框17", "标签18",   "标签17",   "标签16",   "标签15",   "按钮2",    "按钮1",
        "标签14",   "标签13",   "编辑框16", "标签12",   "标签11",   "标签10",   "标签9",    "标签8",    "标签7",
        "标签6",    "标签5",    "标签4",    "编辑框15", "编辑框14", "编辑框13", "编辑框12", "编辑框11", "编辑框10",
        "编辑框9",  "编辑框8",  "编辑框7",  "编辑框6",  "编辑框5",  "标签3",    "标签2",    "编辑框4",  "编辑框3",
        "标签1",    "编辑框2",  "选择夹1",  "编辑框1"};
    std::vector<std::string> actual;
    for (const ControlEntry& control : Def().controls) actual.push_back(control.name);
    EXPECT_EQ(actual, expected);
}

TEST(MainWindowDefinition, CountsKindsAndFlags) {
    std::map<ControlKind, int> kinds;
    int tabStops = 0;
    for (const ControlEntry& control : Def().controls) {
        ++kinds[control.kind];
        EXPECT_NE(control.flags & kVisible, 0u) << control.name;
        EXPECT_EQ(control.flags & kDisabled, 0u) << control.name;
        // The flag is compared with this value for every row, so a stray tab stop fails as well as
        // a missing one. The total is 33 edit boxes, 5 combo boxes and 7 buttons, which makes 45.
        const bool focusable = control.kind == ControlKind::EditBox || control.kind == ControlKind::ComboBox ||
                               control.kind == ControlKind::Button;
        EXPECT_EQ((control.flags & kTabStop) != 0, focusable) << control.name;
        tabStops += focusable ? 1 : 0;
    }
    // The counts by kind add up to this total: 33 + 46 + 7 + 5 + 2 + 1 = 94. A new control raises
    // both its kind's count and this one.
    EXPECT_EQ(Def().controls.size(), 94u);
    EXPECT_EQ(kinds[ControlKind::EditBox], 33);
    EXPECT_EQ(kinds[ControlKind::Label], 46);
    EXPECT_EQ(kinds[ControlKind::Button], 7);
    EXPECT_EQ(kinds[ControlKind::ComboBox], 5);
    EXPECT_EQ(kinds[ControlKind::TabControl], 2);
    EXPECT_EQ(kinds[ControlKind::PictureBox], 1);
    EXPECT_EQ(tabStops, 45);
}

TEST(MainWindowDefinition, PagesHoldTheirControlsInsideTheirTabControl) {
    std::map<std::pair<std::string, int>, int> perPage;
    for (const ControlEntry& control : Def().controls) {
        const Rect& r = control.rect;
        EXPECT_GT(r.width, 0) << control.name;
        EXPECT_GT(r.height, 0) << control.name;
        if (control.parent.empty()) {
            EXPECT_GE(r.left, 8) << control.name;
            EXPECT_GE(r.top, 8) << control.name;
            EXPECT_LE(r.left + r.width, 720) << control.name;
            EXPECT_LE(r.top + r.height, 528) << control.name;
            continue;
        }
        ++perPage[{control.parent, control.page}];
        // A child's rectangle is measured from the corner of its tab control, so only the outer
        // width and height matter and the outer left and top play no part.
        const Rect& outer = Control(Def(), control.parent).rect;
        EXPECT_GE(r.left, 0) << control.name;
        EXPECT_GE(r.top, 0) << control.name;
        EXPECT_LE(r.left + r.width, outer.width) << control.name;
        EXPECT_LE(r.top + r.height, outer.height) << control.name;
    }
    // These counts sum to 91, which leaves three of the 94 controls directly on the window.
    // Comparing whole maps also fails when a control turns up on a page not listed here.
    const std::map<std::pair<std::string, int>, int> expected{{{"选择夹1", 0}, 12}, {{"选择夹1", 1}, 35},
                                                              {{"选择夹1", 2}, 5},  {{"选择夹2", 0}, 17},
                                                              {{"选择夹2", 1}, 9},  {{"选择夹2", 2}, 13}};
    EXPECT_EQ(perPage, expected);
    EXPECT_EQ(Control(Def(), "选择夹2").parent, "选择夹1");
    EXPECT_EQ(Control(Def(), "选择夹2").page, 0);
}

// The loop runs over the rows, not over the expectations, so a binding on a control outside the
// table fails too. Twelve controls and the window make thirteen bindings, one for each entry of
// kHandlers.
TEST(MainWindowDefinition, BindsEachHandlerToItsOneEvent) {
    const std::map<std::string, Binding> expected{{"选择夹1", {Event::PageChanged, "OnMainTabPageChanged"}},
                                                  {"按钮1", {Event::Clicked, "OnServerLegacyClicked"}},
                                                  {"按钮2", {Event::Clicked, "OnServerClicked"}},
                                                  {"按钮3", {Event::Clicked, "OnClientLegacyClicked"}},
                                                  {"按钮4", {Event::Clicked, "OnClientClicked"}},
                                                  {"按钮5", {Event::Clicked, "OnWebAppendClicked"}},
                                                  {"按钮6", {Event::Clicked, "OnTcpAppendClicked"}},
                                                  {"按钮7", {Event::Clicked, "OnUdpAppendClicked"}},
                                                  {"标签45", {Event::LeftButtonPressed, "OnDownloadLabelPressed"}},
                                                  {"标签42", {Event::LeftButtonPressed, "OnBlogLabelPressed"}},
                                                  {"标签43", {Event::LeftButtonPressed, "OnHomePageLabelPressed"}},
                                                  {"图片框1", {Event::LeftButtonPressed, "OnAvatarPressed"}}};
    for (const ControlEntry& control : Def().controls) {
        const auto it = expected.find(control.name);
        if (it == expected.end()) {
            EXPECT_TRUE(control.bindings.empty()) << control.name;
            continue;
        }
        // ASSERT leaves the test on a wrong size, because the next lines index element 0.
        ASSERT_EQ(control.bindings.size(), 1u) << control.name;
        EXPECT_EQ(control.bindings[0].event, it->second.event) << control.name;
        EXPECT_EQ(control.bindings[0].handler, it->second.handler) << control.name;
    }
    ASSERT_EQ(Def().window.bindings.size(), 1u);
    EXPECT_EQ(Def().window.bindings[0].event, Event::Created);
    EXPECT_EQ(Def().window.bindings[0].handler, "OnMainWindowCreated");
}

// Line endings count as well: breaks are \r\n, and the text of 标签41 ends with one while that of
// 编辑框1 does not.
TEST(MainWindowDefinition, KeepsKeyTextsByteForByte) {
    EXPECT_EQ(Control(Def(), "编辑框1").text,
              "[common]\r\nbind_addr = 0.0.0.0\r\nbind_port = 7000\r\nbind_udp_port = 7001\r\n"
              "kcp_bind_port = 7000\r\nvhost_http_port = 80\r\nvhost_https_port = 443\r\n"
              "dashboard_port = 7500\r\ndashboard_user = admin\r\n"
              "dashboard_pwd = " QUILLON_DEFAULT_DASHBOARD_PWD "\r\ntoken = " QUILLON_DEFAULT_TOKEN
              "\r\n"
              "allow_ports = 1,2,3-10,11-65535\r\nmax_pool_count = 100\r\nauthentication_timeout = 0");
    EXPECT_EQ(Control(Def(), "标签46").text,
              "配置文件生成后，直接复制到ini文件即可\r\n服务器端为：frps.ini\r\n客户端为：frpc.ini");
    EXPECT_EQ(Control(Def(), "标签41").text,
              "本工具仅用于生成frp配置文件，请合法使用\r\n点击头像可查看是否有新版本\r\n");
    EXPECT_EQ(Control(Def(), "标签45").text, "frp下载：" QUILLON_DOWNLOAD_PAGE);
    EXPECT_EQ(Control(Def(), "标签43").text, "作者主页：" QUILLON_HOME_PAGE);
    EXPECT_EQ(Control(Def(), "按钮3").text, "生成0.16.1及以下版本frpc.ini");
    EXPECT_EQ(Control(Def(), "按钮4").text, "生成0.17.0及以上版本frpc.ini");
    // The last literal is split before "dns" because a hex escape takes in every hex digit that
    // follows, and the d would become part of \x88. No split is needed before "ssh", as s is not a
    // hex digit.
    EXPECT_EQ(Control(Def(), "选择夹2").items,
              (std::vector<std::string>{"web设置", "tcp设置\xEF\xBC\x88ssh\xEF\xBC\x89",
                                        "udp设置\xEF\xBC\x88"
                                        "dns\xEF\xBC\x89"}));
    EXPECT_EQ(Control(Def(), "选择夹1").items, (std::vector<std::string>{"客户端配置", "服务器配置", "关于"}));
    // The password and token boxes are compared with the same macros as the sample text in 编辑框1,
    // so the boxes and the sample cannot drift apart.
    EXPECT_EQ(Control(Def(), "编辑框11").text, QUILLON_DEFAULT_DASHBOARD_PWD);
    for (const char* name : {"编辑框12", "编辑框19"}) EXPECT_EQ(Control(Def(), name).text, QUILLON_DEFAULT_TOKEN);
}

TEST(MainWindowDefinition, GivesSpecialControlsTheirSettings) {
    const WindowEntry& w = Def().window;
    EXPECT_EQ(w.name, "MainWindow");
    EXPECT_EQ(w.title, "Quillon 0.1");
    EXPECT_EQ(w.outerWidth, 732);
    EXPECT_EQ(w.outerHeight, 563);
    EXPECT_TRUE(w.centred && w.minimizable && w.escCloses);
    EXPECT_FALSE(w.resizable || w.maximizable || w.enterMovesFocus || w.helpKey);
    EXPECT_EQ(w.iconResource, "icon");

    for (const ControlEntry& control : Def().controls) {
        const bool output = control.name == "编辑框1";
        EXPECT_EQ(control.edit.multiLine, output) << control.name;
        EXPECT_EQ(control.edit.horizontalScroll, output) << control.name;
        EXPECT_EQ(control.edit.verticalScroll, output) << control.name;
        const bool blue = control.name == "标签43" || control.name == "标签45";
        EXPECT_EQ(control.label.textColour.has_value(), blue) << control.name;
        const bool wraps = control.name == "标签41" || control.name == "标签46";
        EXPECT_EQ(control.label.wordWrap, wraps) << control.name;
        EXPECT_EQ(control.label.align == HorizontalAlign::Centre, control.name == "标签41") << control.name;
        // Index 0 makes the first item current, such as "http" in 组合框1 or "true" in the other
        // four, while the separate text stays empty.
        if (control.kind == ControlKind::ComboBox) {
            EXPECT_EQ(control.text, "") << control.name;
            EXPECT_EQ(control.currentItem, 0) << control.name;
        }
    }
    EXPECT_EQ(Control(Def(), "标签45").label.textColour, (Rgb{0, 0, 255}));
    EXPECT_EQ(Control(Def(), "组合框1").items, (std::vector<std::string>{"http", "https"}));
    for (const char* name : {"组合框2", "组合框3", "组合框4", "组合框5"}) {
        EXPECT_EQ(Control(Def(), name).items, (std::vector<std::string>{"true", "false"})) << name;
    }
    EXPECT_EQ(Control(Def(), "图片框1").picture.resource, "avatar");
    EXPECT_EQ(Control(Def(), "图片框1").picture.mode, PictureMode::Natural);
}

// The baseline for the breakage test: the untouched definition gives no message, so a message
// about an edited copy must come from the edit.
TEST(CheckDefinition, AcceptsTheMainWindow) {
    EXPECT_EQ(Check(Def()), std::nullopt);
}

// The handlers' own table: each binding finds a handler of its kind, and
// each control the handlers declare is a row of the name, role and kind
// they expect.
TEST(CheckDefinition, AcceptsTheProgramsHandlersAndTheControlsTheyUse) {
    const runtime::HandlerRegistry handlers = handlers::ProgramHandlers();
    // The checker walks only the handles it is given and would not notice one left out of the
    // program's list. The equal size catches that.
    EXPECT_EQ(handlers.controls.size(), controls::kHandlerControls.size());
    EXPECT_EQ(CheckDefinition(
                  Def(), [&](std::string_view name) { return handlers.KindOf(name); }, handlers.controls),
              std::nullopt);
}

// One way to spoil a definition: apply edits a copy in place, what labels a failure, and mentions
// is searched for as a substring of the checker's message.
struct Breakage {
    const char* what;
    std::function<void(WindowDefinition&)> apply;
    const char* mentions;  // the message must name the culprit
};

// The writable counterpart of Control, with the same fallback to the first row. Names are matched
// as they stand at the time of the call, so after a renaming edit the old name is no longer found.
ControlEntry& Mutable(WindowDefinition& def, std::string_view name) {
    for (ControlEntry& control : def.controls) {
        if (control.name == name) return control;
    }
    ADD_FAILURE() << "no control " << name;
    return def.controls.front();
}

TEST(CheckDefinition, CatchesEachKindOfBreakage) {
    // Each edit has to pass the earlier checks so that the intended rule answers. Page 3 is the
    // first index past a tab control with three pages, and item 2 the first past "http" and
    // "https". The parent loop joins two real tab controls, so the parent check accepts it and
    // only the walk along the chain finds it. The four edits to handlers' controls keep the
    // definition consistent in itself and fail only in the final comparison with kHandlerControls.
    const std::vector<Breakage> breakages{
        {"empty name", [](WindowDefinition& d) { Mutable(d, "标签44").name.clear(); }, "name"},
        {"duplicate name", [](WindowDefinition& d) { Mutable(d, "标签44").name = "标签46"; }, "标签46"},
        {"missing parent", [](WindowDefinition& d) { Mutable(d, "标签44").parent = "选择夹9"; }, "标签44"},
        {"parent not a tab control", [](WindowDefinition& d) { Mutable(d, "标签44").parent = "编辑框1"; }, "标签44"},
        {"page past the end", [](WindowDefinition& d) { Mutable(d, "标签44").page = 3; }, "标签44"},
        {"negative page", [](WindowDefinition& d) { Mutable(d, "标签44").page = -1; }, "标签44"},
        {"unknown handler", [](WindowDefinition& d) { Mutable(d, "按钮5").bindings[0].handler = "OnNothing"; },
         "OnNothing"},
        {"clicked on a label", [](WindowDefinition& d) { Mutable(d, "标签42").bindings[0].event = Event::Clicked; },
         "标签42"},
        {"page changed on a button",
         [](WindowDefinition& d) { Mutable(d, "按钮5").bindings[0].event = Event::PageChanged; }, "按钮5"},
        {"press on an edit box",
         [](WindowDefinition& d) {
             Mutable(d, "编辑框3").bindings.push_back({Event::LeftButtonPressed, "OnAvatarPressed"});
         },
         "编辑框3"},
        {"created on a control", [](WindowDefinition& d) { Mutable(d, "选择夹1").bindings[0].event = Event::Created; },
         "选择夹1"},
        {"clicked on the window", [](WindowDefinition& d) { d.window.bindings[0].event = Event::Clicked; },
         "MainWindow"},
        {"unknown window handler", [](WindowDefinition& d) { d.window.bindings[0].handler = "OnGone"; }, "OnGone"},
        {"event bound twice",
         [](WindowDefinition& d) {
             // The second binding names a different, known event handler, which shows that
             // duplicates are judged by event and not by the whole binding.
             Mutable(d, "按钮5").bindings.push_back({Event::Clicked, "OnServerClicked"});
         },
         "按钮5"},
        {"combo item past the end", [](WindowDefinition& d) { Mutable(d, "组合框1").currentItem = 2; }, "组合框1"},
        {"combo item below none", [](WindowDefinition& d) { Mutable(d, "组合框1").currentItem = -2; }, "组合框1"},
        {"tab page past the end", [](WindowDefinition& d) { Mutable(d, "选择夹2").currentItem = 3; }, "选择夹2"},
        {"parent loop", [](WindowDefinition& d) { Mutable(d, "选择夹1").parent = "选择夹2"; }, "loop"},
        {"press handler for a click",
         [](WindowDefinition& d) { Mutable(d, "按钮5").bindings[0].handler = "OnAvatarPressed"; }, "OnAvatarPressed"},
        {"click handler for a press",
         [](WindowDefinition& d) { Mutable(d, "标签42").bindings[0].handler = "OnServerClicked"; }, "OnServerClicked"},
        {"press handler for the window",
         [](WindowDefinition& d) { d.window.bindings[0].handler = "OnBlogLabelPressed"; }, "OnBlogLabelPressed"},
        {"handlers' control renamed", [](WindowDefinition& d) { Mutable(d, "编辑框16").name = "编辑框99"; },
         "编辑框16"},
        {"handlers' edit box made a label",
         [](WindowDefinition& d) { Mutable(d, "编辑框3").kind = ControlKind::Label; }, "编辑框3"},
        {"handlers' combo box made an edit box",
         [](WindowDefinition& d) { Mutable(d, "组合框4").kind = ControlKind::EditBox; }, "组合框4"},
        {"handlers' control with another role",
         [](WindowDefinition& d) { Mutable(d, "编辑框23").role = "tcpLocalPortEdit"; }, "编辑框23"},
    };
    for (const Breakage& breakage : breakages) {
        // A fresh copy for each entry keeps the edits from adding up and leaves the shared
        // definition unchanged for the other tests.
        WindowDefinition def = Def();
        breakage.apply(def);
        const std::optional<std::string> problem = Check(def);
        // ASSERT ends the test at the first breakage that goes unnoticed, since the next line
        // dereferences the optional.
        ASSERT_TRUE(problem.has_value()) << breakage.what;
        EXPECT_NE(problem->find(breakage.mentions), std::string::npos) << breakage.what << ": " << *problem;
    }
}

// The null lookup becomes an empty function, which the checker must not call. Window bindings are
// checked first, so the message concerns OnMainWindowCreated. The empty list of handles adds no
// check and cannot be the cause.
TEST(CheckDefinition, TreatsAMissingHandlerLookupAsNoHandlers) {
    EXPECT_TRUE(CheckDefinition(Def(), nullptr, {}).has_value());
}

}  // namespace
}  // namespace quillon::window
