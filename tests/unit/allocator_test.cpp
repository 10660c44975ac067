// The program's C allocator: a lack of memory at any entry point ends in the
// fatal report, and what glibc answers without failing stays as it was.
#include <gtest/gtest.h>

#include <errno.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>

#if !defined(__SANITIZE_ADDRESS__)
// The sanitizer build keeps the sanitizer's allocator.
namespace {

void* volatile sink = nullptr;

// Far more than any machine can give: the request fails at once.
constexpr std::size_t kHuge = std::size_t{1} << 46;
// Times 4 passes SIZE_MAX; read at run time, so the compiler does not refuse the call.
volatile std::size_t pastHalf = SIZE_MAX / 2;

bool Aligned(const void* block, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

TEST(Allocator, WhatIsNoLackOfMemoryIsAnsweredAsGlibcDoes) {
    void* block = std::malloc(0);
    EXPECT_NE(block, nullptr);
    std::free(block);
    // Shrinking to nothing frees the block and answers null.
    EXPECT_EQ(std::realloc(std::malloc(16), 0), nullptr);

    void* aligned = nullptr;
    EXPECT_EQ(posix_memalign(&aligned, 24, 64), EINVAL);
    EXPECT_EQ(posix_memalign(&aligned, 4, 64), EINVAL);  // not a multiple of a pointer's size
    ASSERT_EQ(posix_memalign(&aligned, 64, 100), 0);
    EXPECT_TRUE(Aligned(aligned, 64));
    std::free(aligned);
    errno = 0;
    EXPECT_EQ(aligned_alloc(24, 48), nullptr);
    EXPECT_EQ(errno, EINVAL);
    for (void* page : {memalign(4096, 10), valloc(1), aligned_alloc(4096, 4096)}) {
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(Aligned(page, 4096));
        EXPECT_GE(malloc_usable_size(page), 1u);
        std::free(page);
    }
    // Whoever asks for nothrow handles the null.
    char* nothing = new (std::nothrow) char[kHuge];
    EXPECT_EQ(nothing, nullptr);
}

TEST(AllocatorDeathTest, ALackOfMemoryAtAnyEntryPointIsFatal) {
    struct Row {
        const char* call;
        std::function<void*()> allocate;
        const char* report;
    };
    const Row rows[] = {
        {"malloc", [] { return std::malloc(kHuge); }, "分配 70368744177664 字节内存失败!"},
        {"calloc", [] { return std::calloc(kHuge / 8, 8); }, "分配 70368744177664 字节内存失败!"},
        {"calloc past SIZE_MAX", [] { return std::calloc(pastHalf, 4); }, "分配 18446744073709551615 字节"},
        {"realloc", [] { return std::realloc(std::malloc(16), kHuge); }, "分配 70368744177664 字节内存失败!"},
        {"reallocarray past SIZE_MAX", [] { return reallocarray(nullptr, pastHalf, 4); },
         "分配 18446744073709551615 字节"},
        {"memalign", [] { return memalign(64, kHuge); }, "分配 70368744177664 字节内存失败!"},
        {"aligned_alloc", [] { return aligned_alloc(64, kHuge); }, "分配 70368744177664 字节内存失败!"},
        {"posix_memalign",
         [] {
             void* block = nullptr;
             return posix_memalign(&block, 64, kHuge) == 0 ? block : nullptr;
         },
         "分配 70368744177664 字节内存失败!"},
        {"valloc", [] { return valloc(kHuge); }, "分配 70368744177664 字节内存失败!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.call);
        EXPECT_EXIT(
            {
                unsetenv("DISPLAY");
                sink = row.allocate();
                static_cast<char*>(sink)[0] = 1;
            },
            ::testing::ExitedWithCode(255), row.report);
    }
}

}  // namespace
#endif
