/*
 * Writes a 32-bit integer as decimal text; the longest, "-2147483648", takes 11 of the 16 bytes.
 */
#include <charconv>
#include <cstdint>
#include <string>

#include "runtime/window_runtime.h"

namespace quillon {

std::string IntToText(std::int32_t value) {
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

}  // namespace quillon
