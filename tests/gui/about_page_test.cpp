// The about page: which presses open which web page, and how the avatar is
// painted. The program's opener is replaced by a recording stand-in.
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

// FLTK on X11 takes presses within one second, and within a few pixels of
// each other, as one series of clicks; these waits lie well beyond it.
constexpr milliseconds kBeyondDoubleClickTime{1500};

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

    void ExpectOpened(const std::vector<std::string>& addresses) {
        std::vector<std::string> fresh = NewLines(addresses.size());
        EXPECT_EQ(fresh, addresses);
    }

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

TEST_F(AboutPage, DoubleClickOpensOnceAndPressesFarApartOpenTwice) {
    GuiSession& s = Session();
    for (const char* control : {kBlogLabel, kAvatar, kDownloadLabel}) {
        CheckRow(std::string("double click on ") + control, [&] {
            s.DoubleClick(control);
            ExpectOpened({AddressOf().at(control)});
        });
    }
    for (const char* control : {kHomePageLabel, kAvatar}) {
        CheckRow(std::string("two slow presses on ") + control, [&] {
            s.Click(control);
            std::this_thread::sleep_for(kBeyondDoubleClickTime);
            s.Click(control);
            ExpectOpened({AddressOf().at(control), AddressOf().at(control)});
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
