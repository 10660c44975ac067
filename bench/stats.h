// Small figures helpers shared by the bench drivers.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace quillon::bench {

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Enough digits to compare figures across sizes, no more.
inline std::string Ms(double ms) {
    char text[32];
    if (ms < 0.1)
        std::snprintf(text, sizeof text, "%.3f", ms);
    else if (ms < 10)
        std::snprintf(text, sizeof text, "%.2f", ms);
    else
        std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

inline std::string Fixed(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

inline const char* Verdict(bool met) {
    return met ? "met" : "**missed**";
}

}  // namespace quillon::bench
