// Fatal errors of the runtime: a message box, then the process ends with
// exit code -1 and the exit work does not run.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillon::runtime {

inline constexpr std::string_view kDefinitionLoadError = "载入窗口模板数据段出错!";
inline constexpr std::string_view kStartWindowError = "载入启动窗口失败";

[[noreturn]] void Fatal(std::string_view message);
[[noreturn]] void FatalOutOfMemory(std::size_t bytes);
// The start window's failure when the X display cannot be opened; stderr
// also names the display that was tried.
[[noreturn]] void FatalNoDisplay();
// The same when no font opens: the box cannot be drawn then, so the report
// and its reason go to stderr alone.
[[noreturn]] void FatalNoFont();

// Ends at once when the connection to the X server breaks; a single refused
// request is let go.
void InstallDisplayLossHandlers();

}  // namespace quillon::runtime
