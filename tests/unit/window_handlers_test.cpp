/*
 * Runs two window handlers against the fake runtime and compares its whole log, so a missing,
 * extra or reordered entry fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handlers/handlers.h"
#include "tests/unit/fake_runtime.h"
#include "window/control_names.h"

namespace quillon::handlers {
namespace {

using Log = std::vector<std::string>;

TEST(WindowHandlers, CreationSeedsOnceThenSkinsAndTouchesNoControl) {
    testing::FakeRuntime ui;
    OnMainWindowCreated(ui);
    EXPECT_EQ(ui.log, (Log{"seed", "skin 1"}));
}

TEST(WindowHandlers, APageChangeEmptiesTheOutputOnly) {
    testing::FakeRuntime ui;
    const std::string output(window::controls::kOutputEdit);
    // The box starts with text, so the empty result below must come from the handler's write.
    ui.texts[output] = "[common]\r\nbind_addr = 0.0.0.0";
    OnMainTabPageChanged(ui);
    EXPECT_EQ(ui.log, (Log{"write " + output}));
    EXPECT_EQ(ui.texts[output], "");
}

}  // namespace
}  // namespace quillon::handlers
