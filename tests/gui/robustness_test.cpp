// How the program stands up to a long run of random input, to huge and odd
// texts, and to losing its X server while it runs.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config_text/config_text.h"
#include "gui_test.h"
#include "private_x_server.h"
#include "temp_dir.h"
#include "text_compare.h"

namespace quillon::gui {
namespace {

// --- A stand-in browser ----------------------------------------------------

// Puts a do-nothing xdg-open first on PATH while it lives, so a stray press
// on a link never starts a real browser. Sessions started meanwhile inherit it.
class NoBrowser {
public:
    // The original PATH is put away in oldPath_ before setenv replaces it. An unset PATH leaves
    // oldPath_ empty, and the destructor tells the two cases apart by that.
    NoBrowser() {
        // A PATH search passes over files without execute permission, so without the chmod a real
        // xdg-open further along would be found.
        chmod(dir_.Write("xdg-open", "#!/bin/sh\nexit 0\n").c_str(), 0755);
        const char* path = std::getenv("PATH");
        if (path) oldPath_ = path;
        // The old value stays behind the new directory, since sessions still need their other
        // tools. With PATH unset, "/usr/bin:/bin" takes its place, because a trailing colon alone
        // would mean the current directory.
        setenv("PATH", (dir_.Path() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    }
    ~NoBrowser() {
        if (oldPath_) {
            setenv("PATH", oldPath_->c_str(), 1);
        } else {
            // Setting an empty PATH is not the same as having none, so an originally unset
            // variable is removed again.
            unsetenv("PATH");
        }
    }
    NoBrowser(const NoBrowser&) = delete;
    NoBrowser& operator=(const NoBrowser&) = delete;

private:
    // The destructor body runs before the members are destroyed, so PATH has stopped naming this
    // directory by the time dir_ goes.
    TempDir dir_{"robust"};
    std::optional<std::string> oldPath_;
};

class RobustGuiTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before going on.
        if (IsSkipped()) return;
        // A process gets its environment when it starts, so the changed PATH reaches only programs
        // started after this line.
        noBrowser_.emplace();
    }
    // Puts PATH back. After a skipped SetUp the optional is empty and reset does nothing.
    void TearDown() override { noBrowser_.reset(); }

private:
    std::optional<NoBrowser> noBrowser_;
};

// --- Random input ------------------------------------------------------------

struct Point {
    // Counted from the program window's top left corner; Send adds the window's position on the
    // root window.
    int x = 0, y = 0;
};
struct ClickEvent {
    Point at;
    unsigned button = 1;  // 4 and 5 turn the wheel
};
struct DragEvent {
    Point from, to;
};
struct MoveEvent {
    Point to;
};
struct KeyEvent {
    unsigned long keysym = 0;
    unsigned modifiers = kNoModifier;
};
struct TypeEvent {
    std::string text;
};
struct PasteEvent {
    std::string text;
    ClipboardOwner owner = ClipboardOwner::kXclip;
};
using MonkeyEvent = std::variant<ClickEvent, DragEvent, MoveEvent, KeyEvent, TypeEvent, PasteEvent>;

// The rectangle grows by margin on each side and is half open, as pixels are counted. With x = 10,
// w = 20 and margin 3 it takes p.x from 7 to 32.
bool Inside(const ControlGeometry& g, Point p, int margin) {
    return p.x >= g.x - margin && p.x < g.x + g.w + margin && p.y >= g.y - margin && p.y < g.y + g.h + margin;
}

// Lines of printable ASCII and some Chinese, ended by CR LF or LF.
std::string RandomText(std::mt19937& random, std::size_t bytes) {
    static constexpr std::string_view kWords[] = {"中文", "配置", "端口", "token", "127.0.0.1", "[web-]", " = ", "-"};
    std::string text;
    // The loop adds whole pieces, so no UTF-8 sequence is cut, and the text may end up longer than
    // asked. The longest piece has 9 bytes, so the excess is at most 8 and the 16 spare bytes
    // avoid a reallocation.
    text.reserve(bytes + 16);
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> ascii(0x20, 0x7e);
    while (text.size() < bytes) {
        // Out of 100 draws, 0 gives LF, 1 and 2 give CR LF, 3 to 9 give a word and the other 90
        // give one ASCII character.
        const int what = pick(random);
        if (what < 3) {
            text += (what == 0) ? "\n" : "\r\n";
        } else if (what < 10) {
            // The draw itself is the index, wrapped at the table's 8 entries: 3 gives "token", 8
            // wraps round to the first word.
            text += kWords[static_cast<std::size_t>(what) % std::size(kWords)];
        } else {
            text += static_cast<char>(ascii(random));
        }
    }
    return text;
}

// Turns a seed into a stream of events. The same seed, window size and avoid list give the same
// stream with the same standard library; the distributions may differ between libraries. Adding,
// removing or reordering a draw changes what every existing seed replays.
class MonkeyScript {
public:
    // Width and height must be at least 1, or the coordinate ranges are empty. The avoided
    // rectangles with their margin must leave some pixel of the window free, or PointInWindow
    // never returns.
    MonkeyScript(std::uint32_t seed, int width, int height, std::vector<ControlGeometry> avoid)
        : random_(seed), width_(width), height_(height), avoid_(std::move(avoid)) {}

    MonkeyEvent Next() {
        // One draw picks the kind of event by bands of a thousand: a roll of 310 is a drag, one of
        // 995 a paste. Pastes have 1 percent, so 8000 events draw about 80 of them.
        const int roll = Uniform(0, 999);
        // Braces evaluate their parts from left to right, so the point is drawn before the button.
        // Function call parentheses would leave that order to the compiler and a seed could replay
        // differently.
        if (roll < 300) return ClickEvent{PointInWindow(), ClickButton()};
        if (roll < 340) return DragEvent{PointInWindow(), PointInWindow()};
        if (roll < 380) return MoveEvent{PointInWindow()};
        // One Tab in three goes backwards, so on balance the focus moves forward through the
        // controls.
        if (roll < 500) return KeyEvent{XK_Tab, Uniform(0, 2) == 0 ? kShift : kNoModifier};
        if (roll < 530) return KeyEvent{XK_Return};
        if (roll < 680) {
            static constexpr unsigned long kKeys[] = {XK_Left, XK_Right, XK_Up,        XK_Down,
                                                      XK_Home, XK_End,   XK_BackSpace, XK_Delete};
            return KeyEvent{kKeys[Uniform(0, static_cast<int>(std::size(kKeys)) - 1)],
                            Uniform(0, 4) == 0 ? kShift : kNoModifier};
        }
        if (roll < 740) {
            // Undo, cut, copy and paste, as both kinds of widget bind them.
            static constexpr KeyEvent kEditKeys[] = {
                {XK_z, kCtrl},       {XK_x, kCtrl},      {XK_c, kCtrl},       {XK_v, kCtrl},
                {XK_Insert, kShift}, {XK_Insert, kCtrl}, {XK_Delete, kShift}, {XK_a, kCtrl},
            };
            return kEditKeys[Uniform(0, static_cast<int>(std::size(kEditKeys)) - 1)];
        }
        if (roll < 990) {
            std::string text(static_cast<std::size_t>(Uniform(1, 8)), ' ');
            for (char& c : text) c = static_cast<char>(Uniform(0x20, 0x7e));
            return TypeEvent{std::move(text)};
        }
        // Mostly small pastes, some between 100 and 200 KB, and some of
        // megabytes, which owners hand over by INCR.
        const int kind = Uniform(0, 7);
        // Kind 0 is one paste in eight, with 1 to 3 MB; kinds 1 and 2 are a quarter, with 100 to
        // 200 KB; the other five stay at or below 8 KB.
        const int size = kind == 0  ? Uniform(1 << 20, 3 << 20)
                         : kind < 3 ? Uniform(100 << 10, 200 << 10)
                                    : Uniform(1, 8 << 10);
        const ClipboardOwner owner = Uniform(0, 1) == 0 ? ClipboardOwner::kXclip : ClipboardOwner::kToolkit;
        return PasteEvent{RandomText(random_, static_cast<std::size_t>(size)), owner};
    }

private:
    // Both ends are included, which is why table lookups pass the size less one. low must not
    // exceed high.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    unsigned ClickButton() {
        // Mostly the left button. Rolls 85 to 89 give the middle one, 90 to 94 the right one, 95
        // to 97 button 4 and 98 or 99 button 5.
        const int roll = Uniform(0, 99);
        if (roll < 85) return 1;
        if (roll < 90) return 2;
        if (roll < 95) return 3;
        return roll < 98 ? 4 : 5;
    }

    // Draws again until the point is clear of every avoided control by 3 pixels. A drag has only
    // its two ends checked, which is where the button goes down and up; its path may cross a link.
    Point PointInWindow() {
        for (;;) {
            Point p{Uniform(0, width_ - 1), Uniform(0, height_ - 1)};
            bool onLink = false;
            for (const ControlGeometry& g : avoid_) onLink = onLink || Inside(g, p, 3);
            if (!onLink) return p;
        }
    }

    // The single source of randomness, also handed to RandomText by reference, so the length of
    // one paste shifts the events after it.
    std::mt19937 random_;
    int width_, height_;
    std::vector<ControlGeometry> avoid_;
};

// Decides by the prefix of the control's name whether Send may paste into it. Other names, an
// empty one included, count as unable to take text.
bool IsTextControl(std::string_view name) {
    return name.starts_with("编辑框") || name.starts_with("组合框");
}

// --- What each configuration button must write ----------------------------

struct ServerInputs {
    // ReadServerInputs fills these by position. All are strings, so a swapped pair would still
    // compile and only show as a wrong comparison.
    std::string subdomainHost, bindAddr, bindPort, bindUdpPort, kcpBindPort, vhostHttpPort, vhostHttpsPort,
        dashboardPort, dashboardUser, dashboardPwd, token, allowPorts, maxPoolCount, authTimeout;
    ServerFields Fields() const {
        // The order differs from the members above: subdomainHost comes first there and last here.
        return {bindAddr,      bindPort,     bindUdpPort, kcpBindPort, vhostHttpPort, vhostHttpsPort, dashboardPort,
                dashboardUser, dashboardPwd, token,       allowPorts,  maxPoolCount,  authTimeout,    subdomainHost};
    }
};

ServerInputs ReadServerInputs(GuiSession& s) {
    // 编辑框16 comes first because subdomainHost is the first member; 编辑框3 to 编辑框15 then follow in
    // the order of the others.
    return {s.Text("编辑框16"), s.Text("编辑框3"),  s.Text("编辑框4"),  s.Text("编辑框5"),  s.Text("编辑框6"),
            s.Text("编辑框7"),  s.Text("编辑框8"),  s.Text("编辑框9"),  s.Text("编辑框10"), s.Text("编辑框11"),
            s.Text("编辑框12"), s.Text("编辑框13"), s.Text("编辑框14"), s.Text("编辑框15")};
}

// The suffix of the section that a click appended to `before`, if the
// output still starts with `before` and goes on with a name line of the kind.
std::optional<std::string> AppendedSuffix(std::string_view after, std::string_view before, std::string_view kind) {
    if (!after.starts_with(before)) return std::nullopt;
    std::string_view rest = after.substr(before.size());
    if (!rest.starts_with("\r\n\r\n[")) return std::nullopt;
    // Drops the two CR LF pairs and keeps the bracket that opens the name line.
    rest.remove_prefix(4);
    // With no CR LF left, find returns npos and the whole rest is taken as the name.
    const std::string_view name = rest.substr(0, rest.find("\r\n"));
    if (!name.starts_with("[" + std::string(kind) + "-") || !name.ends_with("]")) return std::nullopt;
    const std::size_t dash = name.rfind('-');
    // The two checks above guarantee a dash before the closing bracket, so the length cannot
    // underflow. "[web-42]" has 8 bytes and its dash at 4, which gives 2 bytes from position 5:
    // "42".
    const std::string_view suffix = name.substr(dash + 1, name.size() - dash - 2);
    // One to six digits without a leading zero; "0" alone is accepted.
    if (suffix.empty() || suffix.size() > 6 || (suffix.size() > 1 && suffix[0] == '0')) return std::nullopt;
    for (char c : suffix) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    return std::string(suffix);
}

// Clicks the append button of a proxy page and checks what it added.
template <typename Build>
void CheckAppend(GuiSession& s, int page, const char* button, const char* kind, Build build) {
    // The test cannot know the suffix beforehand, so it is read from the output and handed to
    // build, which makes the full text expected for it. An ASSERT here returns from this function
    // only.
    s.ClickTabHeader(kProxyTabs, page);
    ASSERT_EQ(s.Page(kProxyTabs), page);
    const std::string before = s.Text(kOutputEdit);
    s.Click(button);
    const std::string after = s.Text(kOutputEdit);
    const std::optional<std::string> suffix = AppendedSuffix(after, before, kind);
    ASSERT_TRUE(suffix) << "no " << kind << " section appended to the " << before.size()
                        << " bytes before; the output goes on with "
                        << Around(after, std::min(after.size(), before.size()) + 40);
    // Compares the whole output, so damage to the earlier text or to the body of the new section
    // shows too, which the suffix search alone would not notice.
    EXPECT_TRUE(SameText(after, build(before, *suffix)));
}

// Every configuration button, on whatever the fields hold now.
void CheckEveryButton(GuiSession& s) {
    CheckRow("server page", [&] {
        s.ClickTabHeader(kMainTabs, kServerPage);
        ASSERT_EQ(s.Page(kMainTabs), kServerPage);
        // Read once, before either button is pressed: both outputs must come from the same fields,
        // and a click that altered a field would show in the second comparison.
        const ServerInputs in = ReadServerInputs(s);
        s.Click("按钮2");
        EXPECT_TRUE(SameText(s.Text(kOutputEdit), BuildServerConfigText(in.Fields(), KeyStyle::Current)));
        // The expected text is built from the fields alone, so this button must replace the other
        // one's output instead of adding to it.
        s.Click("按钮1");
        EXPECT_TRUE(SameText(s.Text(kOutputEdit), BuildServerConfigText(in.Fields(), KeyStyle::Legacy)));
    });
    CheckRow("client page", [&] {
        s.ClickTabHeader(kMainTabs, kClientPage);
        ASSERT_EQ(s.Page(kMainTabs), kClientPage);
        const std::string addr = s.Text("编辑框17"), port = s.Text("编辑框18"), token = s.Text("编辑框19"),
                          protocol = s.Text("编辑框20");
        const ClientFields fields{addr, port, token, protocol};
        s.Click("按钮3");
        EXPECT_TRUE(SameText(s.Text(kOutputEdit), BuildClientCommonText(fields, KeyStyle::Legacy)));
        // Keep this button last: its output is the text that the web, tcp and udp rows append to.
        s.Click("按钮4");
        EXPECT_TRUE(SameText(s.Text(kOutputEdit), BuildClientCommonText(fields, KeyStyle::Current)));
    });
    // The sections follow the client text the last row left.
    CheckRow("web section", [&] {
        // The page is opened before its fields are read; CheckAppend then selects it again and
        // makes sure that it is showing.
        s.ClickTabHeader(kProxyTabs, kWebPage);
        const std::string type = s.Text("组合框1"), ip = s.Text("编辑框22"), port = s.Text("编辑框23"),
                          compression = s.Text("组合框2"), encryption = s.Text("组合框3"), domains = s.Text("编辑框25"),
                          subdomain = s.Text("编辑框26");
        CheckAppend(s, kWebPage, "按钮5", "web", [&](std::string_view before, std::string_view suffix) {
            return AppendWebSection(before, {type, ip, port, compression, encryption, domains, subdomain}, suffix);
        });
    });
    CheckRow("tcp section", [&] {
        s.ClickTabHeader(kProxyTabs, kTcpPage);
        const std::string type = s.Text("编辑框21"), ip = s.Text("编辑框24"), local = s.Text("编辑框27"),
                          remote = s.Text("编辑框28");
        CheckAppend(s, kTcpPage, "按钮6", "tcp", [&](std::string_view before, std::string_view suffix) {
            return AppendTcpSection(before, {type, ip, local, remote}, suffix);
        });
    });
    CheckRow("udp section", [&] {
        s.ClickTabHeader(kProxyTabs, kUdpPage);
        const std::string type = s.Text("编辑框29"), ip = s.Text("编辑框30"), local = s.Text("编辑框31"),
                          remote = s.Text("编辑框32"), compression = s.Text("组合框4"), encryption = s.Text("组合框5");
        CheckAppend(s, kUdpPage, "按钮7", "udp", [&](std::string_view before, std::string_view suffix) {
            return AppendUdpSection(before, {type, ip, local, remote, compression, encryption}, suffix);
        });
    });
}

// --- The monkey ----------------------------------------------------------------

using RobustMonkey = RobustGuiTest;

constexpr int kMonkeyEvents = 8000;
// Lets up to 25 events pile up before the program has to answer. A smaller number finds the
// failing event more closely but puts less strain on the program.
constexpr int kEventsPerSync = 25;

// Fixed, so that a failure replays; QUILLON_MONKEY_SEED tries another.
std::uint32_t MonkeySeed() {
    // Text that does not start with a number gives seed 0.
    const char* seed = std::getenv("QUILLON_MONKEY_SEED");
    return seed ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 20240611u;
}

// Sends one event on our own connection, without waiting for the program;
// a paste goes through the session, and only when a text control can take
// it. The bytes pasted, if any.
std::size_t Send(GuiSession& s, XInput& input, const WindowInfo& window, const MonkeyEvent& event,
                 const std::string& where) {
    if (const auto* click = std::get_if<ClickEvent>(&event)) {
        input.MovePointer(window.rootX + click->at.x, window.rootY + click->at.y);
        input.Button(click->button, true);
        input.Button(click->button, false);
    } else if (const auto* drag = std::get_if<DragEvent>(&event)) {
        input.MovePointer(window.rootX + drag->from.x, window.rootY + drag->from.y);
        input.Button(1, true);
        // The stop halfway gives the program a motion with the button held down, not just a jump
        // to the end.
        input.MovePointer(window.rootX + (drag->from.x + drag->to.x) / 2,
                          window.rootY + (drag->from.y + drag->to.y) / 2);
        input.MovePointer(window.rootX + drag->to.x, window.rootY + drag->to.y);
        input.Button(1, false);
    } else if (const auto* move = std::get_if<MoveEvent>(&event)) {
        input.MovePointer(window.rootX + move->to.x, window.rootY + move->to.y);
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
        input.Key(key->keysym, key->modifiers);
    } else if (const auto* type = std::get_if<TypeEvent>(&event)) {
        input.TypeAscii(type->text);
    } else if (const auto* paste = std::get_if<PasteEvent>(&event)) {
        // Earlier events went out without waiting for the program, so the focus is asked for only
        // after a sync.
        s.Sync();
        const std::string focus = s.Focus();
        // An open list has the keyboard: Ctrl+V would go nowhere.
        if (!IsTextControl(focus) || s.ListOpen()) return 0;
        // A paste not taken within 30 seconds is recorded without ending the run, and its size
        // still counts for the totals.
        if (!s.Paste(paste->text, 30s, paste->owner))
            ADD_FAILURE() << where << ": the program never took a paste of " << paste->text.size() << " bytes into "
                          << focus;
        return paste->text.size();
    }
    // Zero stands both for events that are no paste and, above, for a paste that was passed over.
    return 0;
}

TEST_F(RobustMonkey, RandomInputLeavesTheWindowWorkingAndTheButtonsTrue) {
    GuiSession& s = Session();
    const std::uint32_t seed = MonkeySeed();
    // Read once and used for each event, so the points fit only while the window keeps its place
    // and size.
    const WindowInfo window = s.Window();
    std::vector<ControlGeometry> links;
    for (const char* link : {"标签45", "标签42", "标签43", "图片框1"}) links.push_back(s.Geometry(link));
    std::printf("monkey: seed %u, %d events\n", seed, kMonkeyEvents);
    // Flushed at once, so that the seed is on record even if the test process itself dies.
    std::fflush(stdout);

    MonkeyScript script(seed, window.width, window.height, links);
    XInput input(OwnDisplay());
    const auto start = Clock::now();
    int pastes = 0, largePastes = 0;
    for (int i = 0; i < kMonkeyEvents; ++i) {
        const MonkeyEvent event = script.Next();
        try {
            const std::size_t pasted =
                Send(s, input, window, event, "event " + std::to_string(i) + " of seed " + std::to_string(seed));
            if (pasted > 0) ++pastes;
            // RandomText gives at least the bytes asked for, so a paste drawn from the megabyte
            // range reaches this limit.
            if (pasted >= (1 << 20)) ++largePastes;
            if ((i + 1) % kEventsPerSync == 0) {
                input.Sync();
                s.Sync();
            }
        } catch (const GuiError& error) {
            // The loss of the program may surface only at a sync, so the event at fault can lie
            // some way before the one named here.
            FAIL() << "after event " << i << " of seed " << seed << ": " << error.what();
        }
    }
    // 8000 is a multiple of 25, so the loop has just synced; this keeps the checks below sound for
    // other counts.
    input.Sync();
    s.Sync();
    const auto seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("monkey: %d events in %.1f s, %d pastes, %d of them of megabytes\n", kMonkeyEvents, seconds, pastes,
                largePastes);
    ASSERT_TRUE(s.Running());

    // An open list would take the next clicks; Enter closes it.
    if (s.ListOpen()) s.Key(XK_Return);
    ASSERT_FALSE(s.ListOpen());

    // Still answers input: a click and typing land where they should.
    s.ClickTabHeader(kMainTabs, kClientPage);
    ASSERT_EQ(s.Page(kMainTabs), kClientPage);
    s.Click("编辑框17");
    ASSERT_EQ(s.Focus(), "编辑框17");
    // The field holds whatever the random input left there, so the caret goes to the end first and
    // only the ending is compared.
    s.Key(XK_End);
    s.TypeAscii("#alive");
    EXPECT_TRUE(s.Text("编辑框17").ends_with("#alive"));

    // Comes last because it needs a window that answers, and it takes the leftover random texts as
    // its input.
    CheckEveryButton(s);
}

// A find of the monkey, kept as a test of its own: a key that reaches an
// open list after the pointer has moved off it, with no click.
using RobustOpenList = GuiTest;

TEST_F(RobustOpenList, KeysAfterThePointerLeftTheListKeepTheProgramAlive) {
    struct Row {
        const char* key;
        unsigned long keysym;
        unsigned modifiers;
    };
    for (const Row& row :
         {Row{"Tab", XK_Tab, kNoModifier}, Row{"Shift+Tab", XK_Tab, kShift}, Row{"Up", XK_Up, kNoModifier},
          Row{"Down", XK_Down, kNoModifier}, Row{"Left", XK_Left, kNoModifier}, Row{"Right", XK_Right, kNoModifier},
          Row{"BackSpace", XK_BackSpace, kNoModifier}, Row{"Delete", XK_Delete, kNoModifier}}) {
        CheckRow(row.key, [&] {
            // A fresh program for each key, so that one row's crash or leftover state does not
            // decide the next.
            GuiSession& s = Start();
            const ControlGeometry combo = s.Geometry("组合框1");
            // Six pixels in from the right edge at half height: a box 100 wide and 24 high is
            // clicked at 94, 12.
            s.Click("组合框1", combo.w - 6, combo.h / 2);  // its drop button
            ASSERT_TRUE(s.ListOpen());
            const ControlGeometry output = s.Geometry(kOutputEdit);
            s.MovePointer(output.x + output.w / 2, output.y + output.h / 2);
            s.Key(row.keysym, row.modifiers);
            // A key may close the list or leave it open, and both are accepted. What counts is
            // that it can be closed and that the next click reaches its field.
            if (s.ListOpen()) s.Key(XK_Return);
            EXPECT_FALSE(s.ListOpen());
            s.Click("编辑框17");
            EXPECT_EQ(s.Focus(), "编辑框17");
        });
    }
}

// --- Huge and odd texts --------------------------------------------------------

using RobustHugeInput = RobustGuiTest;

// Bytes that are no UTF-8: stray continuations, overlong and truncated
// sequences, a surrogate, beyond U+10FFFF, and Chinese in GBK.
const std::string kNotUtf8 =
    "a\x80z \xbf \xc0\xaf \xc3( \xe4\xb8 \xed\xa0\x80 \xf4\x90\x80\x80 \xf8\x88\x80\x80\x80 \xfe\xff "
    "\xc4\xe3\xba\xc3 \xe4\xb8\xad end\xc3";

constexpr std::size_t kMegabyte = 1 << 20;

TEST_F(RobustHugeInput, PastedTextsComeBackVerbatimAndTheWindowKeepsAnswering) {
    const std::string longLine = Repeated("server_addr=192.168.1.100 中文字段 ", kMegabyte);
    const std::string crLfLines = Repeated("local_ip = 127.0.0.1\r\n配置 = 值\r\n", kMegabyte);
    struct Row {
        const char* label;
        const char* control;
        std::string pasted;
        // Differs from pasted where a one-line field stops at the first line break:
        // "first\nsecond" leaves "first". The output box must keep every line.
        std::string expected;
        // Where Tab must take the focus afterwards, which shows that the window still handles keys
        // after the large text.
        const char* tabGoesTo;
    };
    const std::vector<Row> rows = {
        {"1 MB line into a field", "编辑框17", longLine, longLine, "编辑框18"},
        {"1 MB of CR LF lines into a field", "编辑框18", longLine + "\r\n" + crLfLines, longLine, "编辑框19"},
        {"LF ends the line a field keeps", "编辑框19", "first\nsecond", "first", "按钮4"},
        {"a lone CR ends it too", "编辑框20", "first\rsecond\r\n", "first", "编辑框25"},
        {"not UTF-8 into a field", "编辑框22", kNotUtf8, kNotUtf8, "编辑框23"},
        {"not UTF-8 into a combo box", "组合框1", kNotUtf8 + longLine, kNotUtf8 + longLine, "编辑框20"},
        {"1 MB of CR LF lines into the output box", kOutputEdit, crLfLines, crLfLines, "编辑框17"},
        {"a 1 MB line into the output box", kOutputEdit, longLine, longLine, "编辑框17"},
        {"not UTF-8 lines into the output box", kOutputEdit, kNotUtf8 + "\r\n" + kNotUtf8 + "\r\n",
         kNotUtf8 + "\r\n" + kNotUtf8 + "\r\n", "编辑框17"},
    };
    for (const Row& row : rows) {
        CheckRow(row.label, [&] {
            // A row that killed the program must not take the next ones with it.
            if (!Session().Running()) Start();
            // Fetched after the possible restart above, so that the row works on the running
            // program.
            GuiSession& s = Session();
            s.Click(row.control);
            ASSERT_EQ(s.Focus(), row.control);
            // Rows share one program and several use the same control, so it is emptied first;
            // otherwise old text would mix with the paste.
            s.Key(XK_a, kCtrl);
            s.Key(XK_Delete);
            ASSERT_EQ(s.Text(row.control), "");
            ASSERT_TRUE(s.Paste(row.pasted, 30s)) << "the program never took the clipboard";
            EXPECT_TRUE(SameText(s.Text(row.control), row.expected));
            // The output box takes part as well: there too Tab has to move on rather than type a
            // tab.
            s.Key(XK_Tab);
            EXPECT_EQ(s.Focus(), row.tabGoesTo);
        });
    }
}

// --- Losing the X server ---------------------------------------------------------

TEST(RobustDisplayLoss, TheProgramEndsWithAReportWhenItsXServerGoesAway) {
    if (ProgramPath().empty()) GTEST_SKIP() << "quillon is not part of this build";
    if (XvfbPath().empty()) GTEST_SKIP() << "Xvfb is not installed";
    struct Row {
        const char* how;
        int signal;
    };
    // SIGTERM gives the server a chance to tidy up. SIGKILL cannot be caught, so there the removal
    // of its files rests with Kill.
    for (const Row& row : {Row{"server shut down", SIGTERM}, Row{"server killed", SIGKILL}}) {
        CheckRow(row.how, [&] {
            // The range 150 to 199 stays clear of 200 to 249, which the private server's own tests
            // search for unused numbers.
            PrivateXServer server(150, 199);
            ChildProcess program(ProgramPath(), ChildEnvironment(server.Display()), ChildProcess::Stdout::kFile);
            // The server is taken away only once the window is up, so the program loses a working
            // connection instead of failing to open one.
            ASSERT_TRUE(server.WaitForWindow("Quillon 0.1", 10s))
                << "no window on " << server.Display() << " (" << program.Describe() << "); stderr:\n"
                << program.Stderr();
            server.Kill(row.signal);
            // Left behind, they would count as a display in use on every later run.
            for (const std::string& file : {DisplayLockPath(server.Number()), DisplaySocketPath(server.Number())}) {
                EXPECT_NE(access(file.c_str(), F_OK), 0) << file << " is left behind";
            }
            // The deadline only guards against a hang.
            EXPECT_EQ(program.WaitExit(5s), 255);
            // Read after the wait for the exit, so that a report written on the way out is in it.
            const std::string err = program.Stderr();
            // The parts are looked for separately, so the text between them may change without
            // breaking the test.
            for (const char* part : {"运行时出错!", "错误信息：与显示服务器的连接已断开"}) {
                EXPECT_NE(err.find(part), std::string::npos) << "missing \"" << part << "\" in stderr:\n" << err;
            }
        });
    }
}

}  // namespace
}  // namespace quillon::gui
