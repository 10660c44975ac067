// The program's allocator: glibc's own, with every failure for a non-zero
// size made fatal. The toolkit and the X libraries call malloc and realloc
// directly and go on with a null pointer (a text buffer that failed to grow
// crashed), so the C entry points are replaced, as glibc allows a program
// to, and forward to glibc's __libc_* functions; operator new takes the same
// path. Everything stays in glibc's one heap, so malloc_usable_size and the
// functions left alone work on every block.
//
// This file is linked into each program as an object file, not archived: an
// archive member is only taken for a symbol still missing, and malloc never
// is. AddressSanitizer owns malloc and new in the sanitizer build.
#include <errno.h>
#include <malloc.h>
#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "runtime/fltk/fatal_error.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLON_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QUILLON_SANITIZER_ALLOCATOR 1
#endif
#endif

#ifndef QUILLON_SANITIZER_ALLOCATOR

extern "C" {
void* __libc_malloc(std::size_t bytes);
void __libc_free(void* block);
void* __libc_calloc(std::size_t count, std::size_t bytes);
void* __libc_realloc(void* block, std::size_t bytes);
void* __libc_memalign(std::size_t alignment, std::size_t bytes);
void* __libc_valloc(std::size_t bytes);
void* __libc_pvalloc(std::size_t bytes);
}

namespace {

// Address space and commit charge held back for the report, so that the
// box can still be built once memory has run out. Mapped, not allocated,
// so that giving it back surely lowers what the process holds; its pages
// are never touched.
constexpr std::size_t kReserveBytes = std::size_t{16} << 20;

void* MapReserve() {
    void* block = mmap(nullptr, kReserveBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

std::atomic<void*> reserve{MapReserve()};

[[noreturn]] void OutOfMemory(std::size_t bytes) {
    if (void* block = reserve.exchange(nullptr)) munmap(block, kReserveBytes);
    quillon::runtime::FatalOutOfMemory(bytes);
}

// SIZE_MAX for a product past it: no allocation of that size can succeed
// either, so the failure is reported the same.
std::size_t Product(std::size_t count, std::size_t bytes) {
    std::size_t total = 0;
    return __builtin_mul_overflow(count, bytes, &total) ? SIZE_MAX : total;
}

bool PowerOfTwo(std::size_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

// The aligned forms also fail for a bad alignment (EINVAL): only a lack of
// memory is fatal.
void* CheckedAligned(void* block, std::size_t bytes) {
    if (!block && errno == ENOMEM) OutOfMemory(bytes);
    return block;
}

void* NewBlock(std::size_t bytes) {
    void* block = __libc_malloc(bytes ? bytes : 1);
    if (!block) OutOfMemory(bytes);
    return block;
}

}  // namespace

extern "C" {

void* malloc(std::size_t bytes) noexcept {
    void* block = __libc_malloc(bytes);
    if (!block && bytes) OutOfMemory(bytes);
    return block;
}

void free(void* block) noexcept {
    __libc_free(block);
}

void* calloc(std::size_t count, std::size_t bytes) noexcept {
    void* block = __libc_calloc(count, bytes);
    if (!block && count && bytes) OutOfMemory(Product(count, bytes));
    return block;
}

// realloc(block, 0) frees the block and answers null: no failure.
void* realloc(void* block, std::size_t bytes) noexcept {
    void* moved = __libc_realloc(block, bytes);
    if (!moved && bytes) OutOfMemory(bytes);
    return moved;
}

void* reallocarray(void* block, std::size_t count, std::size_t bytes) noexcept {
    return realloc(block, Product(count, bytes));
}

void* memalign(std::size_t alignment, std::size_t bytes) noexcept {
    return CheckedAligned(__libc_memalign(alignment, bytes), bytes);
}

void* aligned_alloc(std::size_t alignment, std::size_t bytes) noexcept {
    if (!PowerOfTwo(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    return CheckedAligned(__libc_memalign(alignment, bytes), bytes);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t bytes) noexcept {
    if (!PowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
    void* block = __libc_memalign(alignment, bytes);
    if (!block) OutOfMemory(bytes);
    *result = block;
    return 0;
}

void* valloc(std::size_t bytes) noexcept {
    return CheckedAligned(__libc_valloc(bytes), bytes);
}

void* pvalloc(std::size_t bytes) noexcept {
    return CheckedAligned(__libc_pvalloc(bytes), bytes);
}

}  // extern "C"

void* operator new(std::size_t bytes) {
    return NewBlock(bytes);
}
void* operator new[](std::size_t bytes) {
    return NewBlock(bytes);
}
// Whoever asks for nothrow handles the null itself.
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return __libc_malloc(bytes ? bytes : 1);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return __libc_malloc(bytes ? bytes : 1);
}
void operator delete(void* block) noexcept {
    __libc_free(block);
}
void operator delete[](void* block) noexcept {
    __libc_free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    __libc_free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    __libc_free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    __libc_free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    __libc_free(block);
}

#endif  // QUILLON_SANITIZER_ALLOCATOR
