// The output box's widget keeps LF line ends; through property access its
// lines end in CR LF.
#pragma once

#include <string>
#include <string_view>

namespace quillon::runtime {

// Each CR LF pair becomes LF; every other byte stays.
std::string ToWidgetLineEnds(std::string_view text);
// Each LF becomes CR LF.
std::string ToCrLf(std::string_view text);

}  // namespace quillon::runtime
