// The about page: which presses open which web page, and how the avatar is
// painted. The program's opener is replaced by a recording stand-in.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <span>
#include <thread>

#include "build_settings.h"
#include "gui_test.h"
#include "resources/resources.h"
#include "runtime/picture/picture.h"
// Xlib's macros last, after everything that might use the same names.
#include "about_page_helpers.h"
#include "xsettings_owner.h"

namespace quillon::gui {
namespace {

constexpr const char* kDownloadLabel = "标签45";
constexpr const char* kHomePageLabel = "标签43";
constexpr const char* kBlogLabel = "标签42";
constexpr const char* kNoticeLabel = "标签41";
constexpr const char* kAvatar = "图片框1";

constexpr int kPictureWidth = 100;
constexpr int kPictureHeight = 79;
constexpr Rgb kFace{240, 240, 240};

// The gap between two slow presses: beyond the default double-click time of
// 500 ms. A test that waits this long between its presses finds them at least
// this far apart in the server's time stamps however slow the machine; the
// longer time a desktop publishes below lies far beyond the gap.
constexpr milliseconds kSlowPressGap{700};
constexpr std::int32_t kLongPublishedTime = 3000;

const std::map<std::string, std::string>& AddressOf() {
    static const std::map<std::string, std::string> addresses = {
        {kDownloadLabel, QUILLON_DOWNLOAD_PAGE},
        {kHomePageLabel, QUILLON_HOME_PAGE},
        {kBlogLabel, QUILLON_HOME_PAGE},
        {kAvatar, QUILLON_UPDATE_PAGE},
    };
    return addresses;
}

quillon::picture::Picture Avatar() {
    auto bytes = resources::FindResource("avatar");
    auto picture = quillon::picture::DecodePng(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    if (!picture) throw GuiError("the built-in avatar does not decode");
    return *picture;
}

std::uint8_t AlphaAt(const quillon::picture::Picture& picture, int x, int y) {
    return picture.rgba
        [(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4 + 3];
}

// Every test starts the program with the stand-in opener on its PATH and
// the about page selected.
class AboutPage : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped()) return;
        opener_ = std::make_unique<OpenerRecord>();
        GuiSession& s = Session();
        s.ClickTabHeader(kMainTabs, kAboutPage);
        ASSERT_EQ(s.Page(kMainTabs), kAboutPage);
    }

    // Lines the record gained since the last call, once `count` of them
    // came or the bound passed.
    std::vector<std::string> NewLines(std::size_t count) {
        std::vector<std::string> lines = opener_->WaitForLines(seen_ + count);
        std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, lines.size())),
                                       lines.end());
        seen_ = lines.size();
        return fresh;
    }

    // In any order: the openers run detached, and on a busy machine a later
    // one may finish writing first.
    void ExpectOpened(std::vector<std::string> addresses) {
        std::vector<std::string> fresh = NewLines(addresses.size());
        std::sort(fresh.begin(), fresh.end());
        std::sort(addresses.begin(), addresses.end());
        EXPECT_EQ(fresh, addresses);
    }

    // A press on the notice, which opens nothing: the press after it cannot
    // pair with one before.
    void StartAfresh() { Session().Click(kNoticeLabel); }

    static bool DesktopPublishesSettings() { return XSettingsOwner::CurrentOwner(OwnDisplay()) != 0; }

    std::unique_ptr<OpenerRecord> opener_;
    std::size_t seen_ = 0;
};

struct PressPoint {
    const char* label;
    const char* control;
    int dx, dy;  // from the control's top-left; negative counts from its right or bottom edge
};

void PressAt(GuiSession& s, const PressPoint& point, unsigned button = 1) {
    ControlGeometry g = s.Geometry(point.control);
    s.Click(point.control, point.dx < 0 ? g.w + point.dx : point.dx, point.dy < 0 ? g.h + point.dy : point.dy, button);
}

TEST_F(AboutPage, EveryPointOfALinkOpensItsAddressOncePerPress) {
    GuiSession& s = Session();
    const quillon::picture::Picture avatar = Avatar();
    ASSERT_EQ(avatar.width, kPictureWidth);
    ASSERT_EQ(avatar.height, kPictureHeight);
    ASSERT_EQ(AlphaAt(avatar, 0, 0), 0) << "the corner press below is meant for a transparent pixel";

    // The download and blog captions end well before their label's right
    // edge; the home page caption is clipped, so its right end and its top
    // corner are the points without text. Neighbouring rows lie far apart,
    // so no two presses make a double click.
    for (const PressPoint& point : {
             PressPoint{"download, centre", kDownloadLabel, 152, 12},
             PressPoint{"download, past the text", kDownloadLabel, -3, 12},
             PressPoint{"home page, centre", kHomePageLabel, 80, 12},
             PressPoint{"home page, right end", kHomePageLabel, -2, 12},
             PressPoint{"home page, top right corner", kHomePageLabel, -2, 1},
             PressPoint{"blog, centre", kBlogLabel, 24, 12},
             PressPoint{"blog, past the text", kBlogLabel, -2, 12},
             PressPoint{"download, top right corner", kDownloadLabel, -2, 1},
             PressPoint{"avatar, centre", kAvatar, 50, 40},
             PressPoint{"avatar, transparent corner", kAvatar, 0, 0},
             PressPoint{"avatar, right strip", kAvatar, kPictureWidth + 2, 40},
             PressPoint{"avatar, bottom strip", kAvatar, 50, kPictureHeight},
             PressPoint{"avatar, bottom right corner", kAvatar, -1, -1},
         }) {
        CheckRow(point.label, [&] {
            PressAt(s, point);
            ExpectOpened({AddressOf().at(point.control)});
        });
    }
}

TEST_F(AboutPage, OpensOnThePressAndNotAgainOnARelease) {
    GuiSession& s = Session();
    XInput input(OwnDisplay());
    const WindowInfo window = s.Window();
    const ControlGeometry output = s.Geometry(kOutputEdit);
    for (const char* control : {kBlogLabel, kAvatar}) {
        CheckRow(control, [&] {
            const ControlGeometry g = s.Geometry(control);
            input.MovePointer(window.rootX + g.x + g.w / 2, window.rootY + g.y + g.h / 2);
            input.Button(1, true);
            input.Sync();
            s.Sync();
            ExpectOpened({AddressOf().at(control)});

            // Released elsewhere: over the output box, which would take a click.
            input.MovePointer(window.rootX + output.x + 20, window.rootY + output.y + 20);
            input.Button(1, false);
            input.Sync();
            s.Sync();
            ExpectOpened({});
        });
    }
}

// Presses sent back to back, each at its point and with its button; the
// expected addresses are those of the presses that are no second press of a
// double click.
TEST_F(AboutPage, QuickPressesPairAsThePlatformCountsThem) {
    GuiSession& s = Session();
    struct Press {
        const char* control;
        int dx, dy;  // as in PressPoint
        unsigned button = 1;
    };
    auto repeated = [](const Press& press, std::size_t count) { return std::vector<Press>(count, press); };
    auto opened = [](const char* control, std::size_t count) {
        return std::vector<std::string>(count, AddressOf().at(control));
    };
    const struct {
        const char* label;
        std::vector<Press> presses;
        std::vector<std::string> opened;
    } rows[] = {
        {"double click on the blog name", repeated({kBlogLabel, 24, 12}, 2), opened(kBlogLabel, 1)},
        {"double click on the avatar", repeated({kAvatar, 50, 40}, 2), opened(kAvatar, 1)},
        {"triple click: the third press is a new one", repeated({kAvatar, 50, 40}, 3), opened(kAvatar, 2)},
        {"fifty quick clicks", repeated({kDownloadLabel, 152, 12}, 50), opened(kDownloadLabel, 25)},
        {"second press a pixel away", {{kBlogLabel, 24, 12}, {kBlogLabel, 25, 13}}, opened(kBlogLabel, 1)},
        {"second press five pixels right", {{kBlogLabel, 20, 12}, {kBlogLabel, 25, 12}}, opened(kBlogLabel, 2)},
        {"second press five pixels down", {{kAvatar, 50, 30}, {kAvatar, 50, 35}}, opened(kAvatar, 2)},
        {"across the edge between the two links",
         {{kDownloadLabel, 100, -1}, {kHomePageLabel, 100, 0}},
         {QUILLON_DOWNLOAD_PAGE, QUILLON_HOME_PAGE}},
        {"the right button between",
         {{kBlogLabel, 24, 12}, {kBlogLabel, 24, 12, 3}, {kBlogLabel, 24, 12}},
         opened(kBlogLabel, 2)},
        {"a press on the output box between",
         {{kHomePageLabel, 80, 12}, {kOutputEdit, 20, 20}, {kHomePageLabel, 80, 12}},
         opened(kHomePageLabel, 2)},
    };
    XInput input(OwnDisplay());
    for (const auto& row : rows) {
        CheckRow(row.label, [&] {
            StartAfresh();
            // Every point first, so that nothing but the presses goes between them.
            const WindowInfo window = s.Window();
            std::vector<std::pair<int, int>> points;
            for (const Press& press : row.presses) {
                const ControlGeometry g = s.Geometry(press.control);
                points.emplace_back(window.rootX + g.x + (press.dx < 0 ? g.w + press.dx : press.dx),
                                    window.rootY + g.y + (press.dy < 0 ? g.h + press.dy : press.dy));
            }
            for (std::size_t i = 0; i < row.presses.size(); ++i) {
                input.MovePointer(points[i].first, points[i].second);
                input.Button(row.presses[i].button, true);
                input.Button(row.presses[i].button, false);
            }
            input.Sync();
            s.Sync();
            ExpectOpened(row.opened);
        });
    }
}

TEST_F(AboutPage, PressesFartherApartThanTheDoubleClickTimeOpenTwice) {
    if (DesktopPublishesSettings()) GTEST_SKIP() << "the display has a settings manager: its time applies";
    GuiSession& s = Session();
    for (const char* control : {kHomePageLabel, kAvatar}) {
        CheckRow(control, [&] {
            StartAfresh();
            s.Click(control);
            std::this_thread::sleep_for(kSlowPressGap);
            s.Click(control);
            ExpectOpened({AddressOf().at(control), AddressOf().at(control)});
        });
    }
}

// Each row publishes its settings list while the program runs, as a desktop
// whose user changes the setting does.
TEST_F(AboutPage, TheDesktopsDoubleClickTimeApplies) {
    if (DesktopPublishesSettings()) GTEST_SKIP() << "the display has a settings manager of its own";
    GuiSession& s = Session();
    std::vector<std::uint8_t> lying = IntegerSettingList("Net/DoubleClickTime", kLongPublishedTime);
    lying[8] = 2;  // claims a second setting the list does not hold
    const struct {
        const char* label;
        std::vector<std::uint8_t> list;
        milliseconds gap;
        std::size_t opened;
    } rows[] = {
        {"a long time: slow presses pair", IntegerSettingList("Net/DoubleClickTime", kLongPublishedTime), kSlowPressGap,
         1},
        {"a short time: presses the default would pair open twice", IntegerSettingList("Net/DoubleClickTime", 100),
         milliseconds(300), 2},
        {"zero: the default", IntegerSettingList("Net/DoubleClickTime", 0), kSlowPressGap, 2},
        {"only another setting: the default", IntegerSettingList("Net/CursorBlinkTime", kLongPublishedTime),
         kSlowPressGap, 2},
        {"a malformed list: the default", lying, kSlowPressGap, 2},
    };
    for (const auto& row : rows) {
        CheckRow(row.label, [&] {
            XSettingsOwner owner(OwnDisplay(), row.list);
            StartAfresh();
            s.Click(kBlogLabel);
            std::this_thread::sleep_for(row.gap);
            s.Click(kBlogLabel);
            ExpectOpened(std::vector<std::string>(row.opened, QUILLON_HOME_PAGE));
        });
    }
}

TEST_F(AboutPage, OtherButtonsAndTheNoticeOpenNothing) {
    GuiSession& s = Session();
    for (const char* control : {kDownloadLabel, kHomePageLabel, kBlogLabel, kAvatar}) {
        s.Click(control, 2);
        s.Click(control, 3);
    }
    for (const PressPoint& point :
         {PressPoint{"notice, centre", kNoticeLabel, 116, 16}, PressPoint{"notice, left edge", kNoticeLabel, 1, 1},
          PressPoint{"notice, right edge", kNoticeLabel, -2, -2}}) {
        PressAt(s, point);
    }
    // A closing press that does open: any opener started above was started
    // before it, so by the time its address is recorded theirs would be too.
    s.Click(kBlogLabel, 10, 12);
    ExpectOpened({QUILLON_HOME_PAGE});
}

TEST_F(AboutPage, ModifierKeysHeldDownStillOpen) {
    GuiSession& s = Session();
    struct Row {
        const char* label;
        unsigned long keysym;
    };
    for (const Row& row : {Row{"Ctrl", XK_Control_L}, Row{"Shift", XK_Shift_L}, Row{"Alt", XK_Alt_L}}) {
        CheckRow(row.label, [&] {
            std::vector<std::string> expected;
            {
                HeldKey held(OwnDisplay(), row.keysym);
                for (const char* control : {kDownloadLabel, kHomePageLabel, kBlogLabel, kAvatar}) {
                    s.Click(control);
                    expected.push_back(AddressOf().at(control));
                }
            }
            s.Sync();
            ExpectOpened(expected);
        });
    }
}

TEST_F(AboutPage, OpeningLeavesTheOutputBoxAndTheFieldsAlone) {
    GuiSession& s = Session();
    s.ClickTabHeader(kMainTabs, kClientPage);
    s.Click("编辑框17");
    s.Key(XK_End);
    s.TypeAscii("-x");
    s.ClickTabHeader(kMainTabs, kAboutPage);
    s.Click(kOutputEdit);
    s.TypeAscii("typed on the about page");

    const std::vector<const char*> controls = {kOutputEdit, "编辑框17",     "编辑框3",     "编辑框22",
                                               "组合框1",   kDownloadLabel, kHomePageLabel};
    std::vector<std::string> before;
    for (const char* control : controls) before.push_back(s.Text(control));
    ASSERT_NE(before[0].find("typed on the about page"), std::string::npos);

    for (const char* control : {kDownloadLabel, kHomePageLabel, kBlogLabel, kAvatar}) s.Click(control);
    ExpectOpened({QUILLON_DOWNLOAD_PAGE, QUILLON_HOME_PAGE, QUILLON_HOME_PAGE, QUILLON_UPDATE_PAGE});

    EXPECT_EQ(s.Page(kMainTabs), kAboutPage);
    for (std::size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(s.Text(controls[i]), before[i]) << controls[i];
}

TEST_F(AboutPage, AvatarIsTheBlendedPictureOverTheFaceColour) {
    GuiSession& s = Session();
    const quillon::picture::Picture avatar = Avatar();
    ASSERT_EQ(avatar.width, kPictureWidth);
    ASSERT_EQ(avatar.height, kPictureHeight);
    const ControlGeometry box = s.Geometry(kAvatar);
    ASSERT_EQ(box.w, 104);
    ASSERT_EQ(box.h, 80);
    const Image shot = s.Screenshot();

    auto blend = [](int alpha, int pixel, int back) {
        return static_cast<std::uint8_t>((alpha * pixel + (255 - alpha) * back) / 255);
    };
    int pictureMisses = 0, stripMisses = 0;
    std::string firstMiss;
    for (int y = 0; y < box.h; ++y) {
        for (int x = 0; x < box.w; ++x) {
            const bool onPicture = x < kPictureWidth && y < kPictureHeight;
            Rgb expected = kFace;
            if (onPicture) {
                const std::uint8_t* p =
                    &avatar.rgba[(static_cast<std::size_t>(y) * kPictureWidth + static_cast<std::size_t>(x)) * 4];
                expected = Rgb{blend(p[3], p[0], kFace.r), blend(p[3], p[1], kFace.g), blend(p[3], p[2], kFace.b)};
            }
            const Rgb got = shot.Pixel(box.x + x, box.y + y);
            if (got == expected) continue;
            ++(onPicture ? pictureMisses : stripMisses);
            if (firstMiss.empty()) {
                char text[128];
                std::snprintf(text, sizeof text, "first at %d,%d: got %d,%d,%d, expected %d,%d,%d", x, y, got.r, got.g,
                              got.b, expected.r, expected.g, expected.b);
                firstMiss = text;
            }
        }
    }
    if (pictureMisses + stripMisses > 0) {
        const std::string path = (std::filesystem::temp_directory_path() / "quillon-about-page.ppm").string();
        shot.WritePpm(path);
        ADD_FAILURE() << pictureMisses << " picture and " << stripMisses << " strip pixels differ, " << firstMiss
                      << "; screenshot in " << path;
    }
}

}  // namespace
}  // namespace quillon::gui
