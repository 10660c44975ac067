// A handler that names a control the window lacks is a mistake in the
// program: the runtime's fatal report names the control at once, where a
// silent empty text would let the mistake pass unseen.
#include <thread>

#include "gui_test.h"

namespace quillon::gui {
namespace {

TEST(UnknownControl, AHandlerNamingAMissingControlEndsTheRunNamingIt) {
    if (OwnDisplay().empty()) GTEST_SKIP() << "DISPLAY is not set";
    if (BrokenDefinitionProgramPath().empty()) GTEST_SKIP() << "quillon_broken_definition is not part of this build";
    std::vector<std::string> environment = ChildEnvironment(OwnDisplay());
    environment.emplace_back("QUILLON_BREAK=control");
    ChildProcess program(BrokenDefinitionProgramPath(), environment);

    // The report reaches stderr before the box, which then waits for the user.
    const std::string report = "运行时出错!\n\n错误信息：没有名为“编辑框99”的控件\n";
    const Clock::time_point deadline = Clock::now() + 10s;
    while (program.Stderr().find(report) == std::string::npos && program.Running() && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_NE(program.Stderr().find(report), std::string::npos) << program.Stderr();
    if (!program.Running()) {
        EXPECT_EQ(program.WaitExit(1s), 255) << program.Stderr();
    }
}

}  // namespace
}  // namespace quillon::gui
