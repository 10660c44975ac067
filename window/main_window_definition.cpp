// The one window of the program, laid out as a table: one line per control,
// in the stored order the focus order and page switching depend on.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "build_settings.h"
#include "window/control_names.h"
#include "window/window_definition.h"

namespace quillon::window {
namespace {

// Where a control lives: on the window itself or on one page of a tab control.
struct Place {
    // Must never be null, since Entry assigns it to a std::string. An empty string puts the
    // control straight on the window. A plain pointer also lets the places below be constexpr.
    const char* parent;
    // Zero-based, counted in the order of the titles passed to Tabs for that parent.
    int page;
};

constexpr Place kOnWindow{"", 0};
// The parent text must equal the name of a Tabs row exactly, because the link is made by name
// alone. Pages 0, 1 and 2 here follow the titles 客户端配置, 服务器配置 and 关于 in the 选择夹1 row, so
// reordering those titles means renumbering these constants.
constexpr Place kClientPage{"选择夹1", 0};
constexpr Place kServerPage{"选择夹1", 1};
constexpr Place kAboutPage{"选择夹1", 2};
// 选择夹2 sits on the client page of 选择夹1, so rectangles on these three pages pass through two
// offsets. 按钮5 at 328, 272 lands at 8 + 8 + 328 = 344 across and 8 + 152 + 272 = 432 down in the
// client area.
constexpr Place kWebPage{"选择夹2", 0};
constexpr Place kTcpPage{"选择夹2", 1};
constexpr Place kUdpPage{"选择夹2", 2};

// The server text that 按钮2 builds from the untouched fields, so the window
// opens showing exactly what a first click would write.
// clang-format off
constexpr const char* kInitialOutput =
    "[common]\r\n"
    "bind_addr = 0.0.0.0\r\n"
    "bind_port = 7000\r\n"
    "bind_udp_port = 7001\r\n"
    "kcp_bind_port = 7000\r\n"
    "vhost_http_port = 80\r\n"
    "vhost_https_port = 443\r\n"
    "dashboard_port = 7500\r\n"
    "dashboard_user = admin\r\n"
    "dashboard_pwd = " QUILLON_DEFAULT_DASHBOARD_PWD "\r\n"
    "token = " QUILLON_DEFAULT_TOKEN "\r\n"
    "allow_ports = 1,2,3-10,11-65535\r\n"
    "max_pool_count = 100\r\n"
    "authentication_timeout = 0";
// clang-format on

constexpr const char* kCopyHint =
    "配置文件生成后，直接复制到ini文件即可\r\n"
    "服务器端为：frps.ini\r\n"
    "客户端为：frpc.ini";

// The second line tells the user to click the avatar, so it holds only while 图片框1 keeps its press
// binding on the same page.
constexpr const char* kNotice =
    "本工具仅用于生成frp配置文件，请合法使用\r\n"
    "点击头像可查看是否有新版本\r\n";

// The wording depends on the layout: it speaks of the buttons above and the settings below. 按钮3
// and 按钮4 end at 88 + 32 = 120, this label starts at 128, and 选择夹2 starts at 152. Moving any of
// them past the label makes the text wrong.
constexpr const char* kClientHint = "点击上方按钮生成连接服务器配置，然后下方设置后追加到配置文件即可！";

// The shared base of the row builders below. It fills the fields common to all kinds and leaves
// items, currentItem, bindings and the edit, label and picture settings at their defaults, for the
// caller to set on the returned entry.
ControlEntry Entry(ControlKind kind, std::string_view name, std::string_view role, Place place, Rect rect,
                   unsigned flags, std::string text) {
    ControlEntry entry;
    entry.name = name;
    entry.role = role;
    entry.kind = kind;
    // Kept as a name rather than a pointer, because rows come before the tab control they sit on:
    // 选择夹1 is the last row but one. A reader of the list must therefore look a parent up in the
    // whole list, not just among earlier rows.
    entry.parent = place.parent;
    entry.page = place.page;
    entry.rect = rect;
    // Replaces the default flags instead of adding to them, so a caller that leaves out kVisible
    // gets a hidden control.
    entry.flags = flags;
    entry.text = std::move(text);
    return entry;
}

// Takes name and role directly, for the edit boxes that have no handle, such as the two start
// command lines. The text must not be null; pass "" for an empty box.
ControlEntry Edit(std::string_view name, std::string_view role, Place place, Rect rect, const char* text) {
    return Entry(ControlKind::EditBox, name, role, place, rect, kVisible | kTabStop, text);
}

// A control the handlers use takes its name and role from its handle.
ControlEntry Edit(const ControlHandle& handle, Place place, Rect rect, const char* text) {
    return Edit(handle.name, handle.role, place, rect, text);
}

// Labels get no kTabStop. The role may be empty, as it is for many plain captions, and may repeat;
// the name must be unique in the window.
ControlEntry Label(const char* name, const char* role, Place place, Rect rect, const char* caption) {
    return Entry(ControlKind::Label, name, role, place, rect, kVisible, caption);
}

// The handler is given by name, so a misspelling still compiles. The three 追加 buttons share the
// role appendButton and differ in name, page and handler, so the role alone does not identify a
// button.
ControlEntry Button(const char* name, const char* role, Place place, Rect rect, const char* caption,
                    const char* onClicked) {
    ControlEntry entry = Entry(ControlKind::Button, name, role, place, rect, kVisible | kTabStop, caption);
    entry.bindings.push_back({Event::Clicked, onClicked});
    return entry;
}

// Every combo box opens on item 0 with an empty shown text.
ControlEntry Combo(const ControlHandle& handle, Place place, Rect rect, std::vector<std::string> items) {
    ControlEntry entry = Entry(ControlKind::ComboBox, handle.name, handle.role, place, rect, kVisible | kTabStop, "");
    // The list arrives by value, so a shared one such as kTrueFalse is copied for the call and
    // only that copy is moved from.
    entry.items = std::move(items);
    return entry;
}

// The number and order of titles define the valid page indices of the Place constants. currentItem
// stays 0, so the first title is the current page. No event is bound here; the 选择夹1 row adds
// PageChanged through Bound.
ControlEntry Tabs(const char* name, const char* role, Place place, Rect rect, std::vector<std::string> titles) {
    ControlEntry entry = Entry(ControlKind::TabControl, name, role, place, rect, kVisible, "");
    entry.items = std::move(titles);
    return entry;
}

// The resource is the name of an embedded picture, not a path. The text stays empty because a
// picture box has no caption.
ControlEntry Picture(const char* name, const char* role, Place place, Rect rect, const char* resource) {
    ControlEntry entry = Entry(ControlKind::PictureBox, name, role, place, rect, kVisible, "");
    entry.picture.resource = resource;
    entry.picture.mode = PictureMode::Natural;
    return entry;
}

// Takes a finished row by value and returns it with one more binding, so calls can be nested in
// the table. Earlier bindings are kept: wrapping a Button would leave its Clicked binding first
// and add the new one after it.
ControlEntry Bound(ControlEntry entry, Event event, const char* handler) {
    entry.bindings.push_back({event, handler});
    return entry;
}

// The named handler must be of the Press kind, which receives the position of the press; a plain
// event handler does not fit this event.
ControlEntry Pressed(ControlEntry entry, const char* handler) {
    return Bound(std::move(entry), Event::LeftButtonPressed, handler);
}

// Only changes the look. A blue label reacts to the mouse only when it is also wrapped in Pressed;
// 标签42 shows the reverse, pressable but left in the default black.
ControlEntry Blue(ControlEntry entry) {
    entry.label.textColour = Rgb{0, 0, 255};
    return entry;
}

// Meant for labels, since it writes only label settings. It touches neither colour nor bindings,
// so it can be nested with Blue and Pressed in any order.
ControlEntry Wrapped(ControlEntry entry, HorizontalAlign align) {
    entry.label.wordWrap = true;
    entry.label.align = align;
    return entry;
}

ControlEntry Scrolled(ControlEntry entry) {
    // The values are, in order, multiLine, horizontalScroll and verticalScroll. The output box
    // needs multiLine because its initial text holds many lines separated by \r\n.
    entry.edit = EditSettings{true, true, true};
    return entry;
}

// The order matters: item 0, the current item of each combo box built from it, is "true". The
// vector is filled during static initialisation, so MainWindowDefinition must not be called before
// that has run, or Build would copy an unfilled list.
const std::vector<std::string> kTrueFalse{"true", "false"};

WindowDefinition Build() {
    // clang-format off
    WindowDefinition def;
    WindowEntry& w = def.window;
    w.name = "MainWindow";
    w.title = "Quillon 0.1";
    // Outer size, frame and title bar included, while control rectangles count from the client
    // area. The controls reach 456 + 264 = 720 across and 8 + 520 = 528 down, which leaves 12 and
    // 35 for the frame. Enlarging a control at the edge means enlarging this too.
    w.outerWidth = 732;
    w.outerHeight = 563;
    // This line and the six after it repeat the WindowEntry defaults, so a later change to those
    // defaults leaves this window as it is.
    w.centred = true;
    w.resizable = false;
    w.minimizable = true;
    w.maximizable = false;
    w.escCloses = true;
    w.enterMovesFocus = false;
    w.helpKey = false;
    w.iconResource = "icon";
    // The window has its own binding list, apart from the controls. Created takes a plain handler,
    // not a press handler.
    w.bindings.push_back({Event::Created, "OnMainWindowCreated"});

    const HorizontalAlign kLeft = HorizontalAlign::Left;
    const HorizontalAlign kCentre = HorizontalAlign::Centre;

    // The server page defaults below appear a second time in kInitialOutput. Changing the 7000 of
    // kBindPortEdit, for example, also means changing its bind_port line, or the window opens with
    // text that no longer matches its fields. The token and dashboard password come from the same
    // macros in both places and stay in step.
    def.controls = {
        Wrapped(Label("标签46", "copyHintLabel", kOnWindow, {456, 472, 264, 48}, kCopyHint), kLeft),
        Pressed(Blue(Label("标签45", "downloadLabel", kAboutPage, {16, 456, 304, 24}, "frp下载：" QUILLON_DOWNLOAD_PAGE)), "OnDownloadLabelPressed"),
        Label("标签44", "", kWebPage, {264, 192, 128, 24}, "域名需解析到frp服务器"),
        Pressed(Blue(Label("标签43", "homePageLabel", kAboutPage, {16, 480, 160, 24}, "作者主页：" QUILLON_HOME_PAGE)), "OnHomePageLabelPressed"),
        Pressed(Label("标签42", "blogLabel", kAboutPage, {376, 32, 48, 24}, "Ormisk"), "OnBlogLabelPressed"),
        Wrapped(Label("标签41", "noticeLabel", kAboutPage, {104, 280, 232, 32}, kNotice), kCentre),
        Pressed(Picture("图片框1", "avatarPicture", kAboutPage, {160, 168, 104, 80}, "avatar"), "OnAvatarPressed"),
        Edit("编辑框33", "startCommandEdit", kClientPage, {104, 488, 248, 20}, "./frpc -c ./frpc.ini"),
        Label("标签40", "startCommandLabel", kClientPage, {8, 488, 56, 24}, "启动命令"),
        Button("按钮7", "appendButton", kUdpPage, {328, 272, 80, 32}, "追加", "OnUdpAppendClicked"),
        Button("按钮6", "appendButton", kTcpPage, {328, 272, 80, 32}, "追加", "OnTcpAppendClicked"),
        Button("按钮5", "appendButton", kWebPage, {328, 272, 80, 32}, "追加", "OnWebAppendClicked"),
        Label("标签38", "", kUdpPage, {8, 160, 80, 24}, "是否压缩"),
        Label("标签39", "", kUdpPage, {8, 192, 80, 24}, "是否加密"),
        Combo(controls::kUdpCompressionCombo, kUdpPage, {112, 160, 100, 20}, kTrueFalse),
        Combo(controls::kUdpEncryptionCombo, kUdpPage, {112, 192, 100, 20}, kTrueFalse),
        Label("标签34", "", kUdpPage, {8, 32, 80, 24}, "协议类型"),
        Edit(controls::kUdpTypeEdit, kUdpPage, {112, 32, 80, 20}, "tcp"),
        Edit(controls::kUdpLocalIpEdit, kUdpPage, {112, 64, 136, 20}, "127.0.0.1"),
        Label("标签35", "", kUdpPage, {8, 64, 80, 24}, "本地IP"),
        Label("标签36", "", kUdpPage, {8, 96, 80, 24}, "本地端口"),
        Edit(controls::kUdpLocalPortEdit, kUdpPage, {112, 96, 80, 20}, "6000-6100"),
        Edit(controls::kUdpRemotePortEdit, kUdpPage, {112, 128, 80, 20}, "6000-6100"),
        Label("标签37", "", kUdpPage, {8, 128, 80, 24}, "远程端口"),
        Label("标签33", "", kTcpPage, {8, 128, 80, 24}, "远程端口"),
        Label("标签32", "", kTcpPage, {8, 96, 80, 24}, "本地端口"),
        Label("标签31", "", kTcpPage, {8, 64, 80, 24}, "本地IP"),
        Label("标签30", "", kTcpPage, {8, 32, 80, 24}, "协议类型"),
        Edit(controls::kTcpRemotePortEdit, kTcpPage, {112, 128, 80, 20}, "22"),
        Edit(controls::kTcpLocalPortEdit, kTcpPage, {112, 96, 80, 20}, "22"),
        Edit(controls::kTcpLocalIpEdit, kTcpPage, {112, 64, 136, 20}, "127.0.0.1"),
        Edit(controls::kTcpTypeEdit, kTcpPage, {112, 32, 80, 20}, "tcp"),
        Combo(controls::kWebEncryptionCombo, kWebPage, {112, 160, 100, 20}, kTrueFalse),
        Combo(controls::kWebCompressionCombo, kWebPage, {112, 128, 100, 20}, kTrueFalse),
        Label("标签29", "", kWebPage, {8, 256, 296, 24}, "二级域名：服务器端已绑定域名后方可使用，否则为空"),
        Edit(controls::kSubdomainEdit, kWebPage, {112, 224, 80, 20}, ""),
        Label("标签28", "", kWebPage, {8, 224, 80, 24}, "二级域名"),
        Label("标签27", "", kWebPage, {8, 192, 80, 24}, "绑定域名"),
        Edit(controls::kCustomDomainsEdit, kWebPage, {112, 192, 144, 20}, "www.example.com"),
        Label("标签26", "", kWebPage, {8, 160, 80, 24}, "是否加密"),
        Label("标签25", "", kWebPage, {8, 128, 80, 24}, "是否压缩"),
        Label("标签24", "", kWebPage, {8, 96, 80, 24}, "本地端口"),
        Label("标签23", "", kWebPage, {8, 64, 80, 24}, "本地IP"),
        Label("标签22", "", kWebPage, {8, 32, 80, 24}, "协议类型"),
        Edit(controls::kProtocolEdit, kClientPage, {272, 56, 80, 20}, "tcp"),
        Combo(controls::kWebTypeCombo, kWebPage, {112, 32, 100, 20}, {"http", "https"}),
        Edit(controls::kWebLocalPortEdit, kWebPage, {112, 96, 80, 20}, "80"),
        Edit(controls::kWebLocalIpEdit, kWebPage, {112, 64, 80, 20}, "127.0.0.1"),
        Label("标签21", "clientHintLabel", kClientPage, {16, 128, 408, 16}, kClientHint),
        Button("按钮3", "clientLegacyButton", kClientPage, {16, 88, 192, 32}, "生成0.16.1及以下版本frpc.ini", "OnClientLegacyClicked"),
        Button("按钮4", "clientButton", kClientPage, {232, 88, 192, 32}, "生成0.17.0及以上版本frpc.ini", "OnClientClicked"),
        Tabs("选择夹2", "proxyTabs", kClientPage, {8, 152, 424, 320}, {"web设置", "tcp设置（ssh）", "udp设置（dns）"}),
        Label("标签20", "tokenRowLabel", kClientPage, {8, 56, 96, 24}, "Token / 连接协议"),
        Edit(controls::kClientTokenEdit, kClientPage, {112, 56, 80, 20}, QUILLON_DEFAULT_TOKEN),
        Edit(controls::kServerPortEdit, kClientPage, {272, 32, 80, 20}, "7000"),
        Label("标签19", "serverRowLabel", kClientPage, {8, 32, 96, 24}, "服务器 / 端口"),
        Edit(controls::kServerAddrEdit, kClientPage, {112, 32, 152, 20}, "192.168.1.100"),
        Label("标签18", "", kServerPage, {200, 256, 208, 24}, "客户端连接Token，不懂就保持默认"),
        Label("标签17", "", kServerPage, {296, 224, 136, 24}, "web登录账号密码"),
        Label("标签16", "", kServerPage, {296, 288, 136, 24}, "1-65535 为开放全部端口"),
        Label("标签15", "", kServerPage, {288, 32, 80, 24}, "建议默认"),
        Button("按钮2", "serverButton", kServerPage, {232, 416, 192, 32}, "生成0.17.0及以上版本frps.ini", "OnServerClicked"),
        Button("按钮1", "serverLegacyButton", kServerPage, {16, 416, 192, 32}, "生成0.16.1及以下版本frps.ini", "OnServerLegacyClicked"),
        Label("标签14", "", kServerPage, {312, 384, 80, 24}, "如：frp.test"),
        Label("标签13", "", kServerPage, {8, 384, 88, 24}, "绑定域名(可空)"),
        Edit(controls::kSubdomainHostEdit, kServerPage, {112, 384, 184, 20}, ""),
        Label("标签12", "", kServerPage, {8, 352, 80, 24}, "超时时间"),
        Label("标签11", "", kServerPage, {8, 320, 80, 24}, "最大连接数"),
        Label("标签10", "", kServerPage, {8, 288, 80, 24}, "开放端口"),
        Label("标签9", "", kServerPage, {8, 256, 80, 24}, "Token"),
        Label("标签8", "", kServerPage, {8, 224, 96, 24}, "访问用户名/密码"),
        Label("标签7", "", kServerPage, {8, 192, 80, 24}, "面板访问端口"),
        Label("标签6", "", kServerPage, {8, 160, 88, 24}, "HTTP/HTTPS端口"),
        Label("标签5", "", kServerPage, {8, 128, 80, 24}, "KCP端口"),
        Label("标签4", "", kServerPage, {8, 96, 80, 24}, "UDP端口"),
        Edit(controls::kAuthTimeoutEdit, kServerPage, {112, 352, 80, 20}, "0"),
        Edit(controls::kMaxPoolCountEdit, kServerPage, {112, 320, 80, 20}, "100"),
        Edit(controls::kAllowPortsEdit, kServerPage, {112, 288, 176, 20}, "1,2,3-10,11-65535"),
        Edit(controls::kServerTokenEdit, kServerPage, {112, 256, 80, 20}, QUILLON_DEFAULT_TOKEN),
        Edit(controls::kDashboardPwdEdit, kServerPage, {200, 224, 80, 20}, QUILLON_DEFAULT_DASHBOARD_PWD),
        Edit(controls::kDashboardUserEdit, kServerPage, {112, 224, 80, 20}, "admin"),
        Edit(controls::kDashboardPortEdit, kServerPage, {112, 192, 80, 20}, "7500"),
        Edit(controls::kVhostHttpsPortEdit, kServerPage, {200, 160, 80, 20}, "443"),
        Edit(controls::kVhostHttpPortEdit, kServerPage, {112, 160, 80, 20}, "80"),
        Edit(controls::kKcpBindPortEdit, kServerPage, {112, 128, 80, 20}, "7000"),
        Edit(controls::kBindUdpPortEdit, kServerPage, {112, 96, 80, 20}, "7001"),
        Label("标签3", "", kServerPage, {8, 64, 80, 24}, "绑定端口"),
        Label("标签2", "", kServerPage, {8, 32, 88, 24}, "服务器监听地址"),
        Edit(controls::kBindPortEdit, kServerPage, {112, 64, 80, 20}, "7000"),
        Edit(controls::kBindAddrEdit, kServerPage, {112, 32, 152, 20}, "0.0.0.0"),
        Label("标签1", "startCommandLabel", kServerPage, {16, 464, 56, 24}, "启动命令"),
        Edit("编辑框2", "startCommandEdit", kServerPage, {112, 464, 248, 20}, "./frps -c ./frps.ini"),
        Bound(Tabs("选择夹1", "mainTabs", kOnWindow, {8, 8, 440, 520}, {"客户端配置", "服务器配置", "关于"}), Event::PageChanged, "OnMainTabPageChanged"),
        Scrolled(Edit(controls::kOutputEdit, kOnWindow, {456, 8, 264, 456}, kInitialOutput)),
    };
    return def;
    // clang-format on
}

}  // namespace

const WindowDefinition& MainWindowDefinition() {
    // Built on the first call and kept until the program ends. Initialisation of a local static is
    // thread-safe, later calls return the same object, and references into it stay valid because
    // it is const.
    static const WindowDefinition definition = Build();
    return definition;
}

}  // namespace quillon::window
