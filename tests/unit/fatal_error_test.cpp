// Fatal errors of the runtime without a display: the same text on standard
// error, exit code 255, and nothing run after it.
#include "runtime/fltk/fatal_error.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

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
            const std::size_t huge = std::size_t{1} << 46;
            char* volatile block = new char[huge];
            block[0] = 1;
        },
        ::testing::ExitedWithCode(255), "分配 70368744177664 字节内存失败!");
}

// Caps the address space a little above what the process holds now.
void LimitAddressSpace(std::size_t headroom) {
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    const auto bytes = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
}

// Memory that runs out for real, a small block at a time: the report itself
// needs memory then, and must neither fail again nor recurse.
TEST(FatalErrorDeathTest, RunningOutOfMemoryEndsInTheReportNotACrash) {
    EXPECT_EXIT(
        {
            WithoutDisplay();
            LimitAddressSpace(std::size_t{64} << 20);
            for (;;) {
                char* volatile block = new char[64];
                block[0] = 1;
            }
        },
        ::testing::ExitedWithCode(255), "错误信息：分配 64 字节内存失败!");
    EXPECT_EXIT(
        {
            WithoutDisplay();
            LimitAddressSpace(std::size_t{64} << 20);
            for (;;) {
                char* volatile block = static_cast<char*>(std::malloc(64));
                block[0] = 1;
            }
        },
        ::testing::ExitedWithCode(255), "错误信息：分配 64 字节内存失败!");
}
#endif

}  // namespace
}  // namespace quillon::runtime
