// Running out of memory is fatal and names the size asked for, so every
// allocation of the program goes through here.
#include <cstdlib>
#include <new>

#include "runtime/fltk/fatal_error.h"
#include "runtime/fltk/memory_guard.h"

namespace quillon::runtime {

void InstallMemoryGuard() {}

}  // namespace quillon::runtime

namespace {

void* Allocate(std::size_t bytes) {
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    quillon::runtime::FatalOutOfMemory(bytes);
}

}  // namespace

void* operator new(std::size_t bytes) {
    return Allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return Allocate(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return std::malloc(bytes ? bytes : 1);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return std::malloc(bytes ? bytes : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
