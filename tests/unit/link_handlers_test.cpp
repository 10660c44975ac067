/*
 * Calls the four link handlers with a fake runtime and checks which address each one opens, then
 * checks that the configured addresses start with a web scheme.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_settings.h"
#include "handlers/handlers.h"
#include "tests/unit/fake_runtime.h"

namespace quillon::handlers {
namespace {

TEST(LinkHandlers, EachPressOpensItsAddressAndTouchesNoControl) {
    using Handler = void (*)(WindowRuntime&, const PressInfo&);
    struct Case {
        const char* name;
        Handler handler;
        std::string address;
    };
    const Case cases[] = {
        {"download label", OnDownloadLabelPressed, QUILLON_DOWNLOAD_PAGE},
        {"blog label", OnBlogLabelPressed, QUILLON_HOME_PAGE},
        {"home page label", OnHomePageLabelPressed, QUILLON_HOME_PAGE},
        {"avatar", OnAvatarPressed, QUILLON_UPDATE_PAGE},
    };
    // Where the pointer was and which modifiers were held change nothing.
    const PressInfo presses[] = {{0, 0, 0}, {303, 23, 1}, {-5, 400, 7}, {2, 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake for each handler keeps the records of one case out of the next.
        testing::FakeRuntime ui;
        for (const PressInfo& press : presses) c.handler(ui, press);
        EXPECT_EQ(ui.opened, std::vector<std::string>(std::size(presses), c.address));
        // The log must hold the four opens and nothing else, so a handler that also made another
        // logged call would fail here even with the right address in opened.
        EXPECT_EQ(ui.log, std::vector<std::string>(std::size(presses), "open " + c.address));
    }
}

TEST(LinkHandlers, AddressesAreAbsoluteWebAddresses) {
    for (const std::string address : {QUILLON_DOWNLOAD_PAGE, QUILLON_HOME_PAGE, QUILLON_UPDATE_PAGE}) {
        EXPECT_TRUE(address.starts_with("https://") || address.starts_with("http://")) << address;
    }
}

}  // namespace
}  // namespace quillon::handlers
