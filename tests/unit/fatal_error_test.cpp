// Fatal errors of the runtime without a display: the same text on standard
// error, exit code 255, and nothing run after it.
#include "runtime/fltk/fatal_error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "runtime/fltk/memory_guard.h"

namespace quillon::runtime {
namespace {

void WithoutDisplay() {
    unsetenv("DISPLAY");
}

TEST(FatalErrorDeathTest, ReportsTheMessageAndEndsWithMinusOne) {
    EXPECT_EXIT(
        {
            WithoutDisplay();
            Fatal(kDefinitionLoadError);
        },
        ::testing::ExitedWithCode(255), "运行时出错!\n\n错误信息：载入窗口模板数据段出错!");
}

TEST(FatalErrorDeathTest, OutOfMemoryNamesTheSizeAskedFor) {
    EXPECT_EXIT(
        {
            WithoutDisplay();
            FatalOutOfMemory(1234);
        },
        ::testing::ExitedWithCode(255), "错误信息：分配 1234 字节内存失败!");
}

#if !defined(__SANITIZE_ADDRESS__)
// The sanitizers' allocator refuses such a size itself before ours can see it.
TEST(FatalErrorDeathTest, AFailedAllocationIsFatal) {
    EXPECT_EXIT(
        {
            WithoutDisplay();
            InstallMemoryGuard();
            const std::size_t huge = std::size_t{1} << 46;
            char* volatile block = new char[huge];
            block[0] = 1;
        },
        ::testing::ExitedWithCode(255), "分配 70368744177664 字节内存失败!");
}
#endif

}  // namespace
}  // namespace quillon::runtime
