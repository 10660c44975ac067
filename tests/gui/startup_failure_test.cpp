// Fatal start-up errors: with no X server to show the error box on, the
// runtime's report goes to stderr and the process ends with -1. These tests
// need no display, so they never skip for the lack of one.
#include "gui_test.h"

namespace quillon::gui {
namespace {

void ExpectFatalReport(const RunResult& run, const std::string& message) {
    EXPECT_EQ(run.exitCode, 255);
    for (const std::string& part : {std::string("运行时出错!"), std::string("错误信息："), message}) {
        EXPECT_NE(run.stderrText.find(part), std::string::npos) << "missing \"" << part << "\" in stderr:\n"
                                                                << run.stderrText;
    }
}

TEST(StartupFailure, WithoutADisplayTheWindowCannotBeLoaded) {
    if (ProgramPath().empty()) GTEST_SKIP() << "quillon is not part of this build";
    struct Row {
        const char* why;
        std::vector<std::string> environment;
        std::string named;  // how stderr names the display tried
    };
    std::vector<std::string> emptyDisplay = ChildEnvironment("");
    emptyDisplay.emplace_back("DISPLAY=");
    for (const Row& row : {Row{"DISPLAY unset", ChildEnvironment(""), "DISPLAY 未设置"},
                           Row{"DISPLAY empty", emptyDisplay, "DISPLAY 为空"},
                           Row{"DISPLAY unreachable", ChildEnvironment(":999"), "DISPLAY=\":999\""}}) {
        CheckRow(row.why, [&] {
            const RunResult run = RunToExit(ProgramPath(), row.environment, 5s);
            ExpectFatalReport(run, "载入启动窗口失败");
            EXPECT_NE(run.stderrText.find("无法打开显示：" + row.named), std::string::npos) << run.stderrText;
        });
    }
}

TEST(StartupFailure, ABrokenDefinitionIsReportedBeforeAnyWindow) {
    if (BrokenDefinitionProgramPath().empty()) GTEST_SKIP() << "quillon_broken_definition is not part of this build";
    ExpectFatalReport(RunToExit(BrokenDefinitionProgramPath(), ChildEnvironment(""), 5s), "载入窗口模板数据段出错!");
}

// The box keeps its fixed text; what the check found goes to stderr first.
TEST(StartupFailure, ABrokenDefinitionsReasonPrecedesTheReport) {
    if (BrokenDefinitionProgramPath().empty()) GTEST_SKIP() << "quillon_broken_definition is not part of this build";
    const RunResult run = RunToExit(BrokenDefinitionProgramPath(), ChildEnvironment(""), 5s);
    EXPECT_EQ(run.exitCode, 255);
    const std::size_t reason = run.stderrText.find("MainWindow: unknown handler \"OnNoSuchHandler\"");
    const std::size_t report = run.stderrText.find("运行时出错!");
    ASSERT_NE(reason, std::string::npos) << run.stderrText;
    ASSERT_NE(report, std::string::npos) << run.stderrText;
    EXPECT_LT(reason, report) << run.stderrText;
}

}  // namespace
}  // namespace quillon::gui
