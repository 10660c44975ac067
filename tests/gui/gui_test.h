// Fixture for tests that drive the real window: skips without an X display
// or without quillon_probe in the build, and owns the running session.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui_session.h"

namespace quillon::gui {

inline constexpr const char* kOutputEdit = "编辑框1";
inline constexpr const char* kMainTabs = "选择夹1";
inline constexpr const char* kProxyTabs = "选择夹2";

enum MainPage { kClientPage = 0, kServerPage = 1, kAboutPage = 2 };
enum ProxyPage { kWebPage = 0, kTcpPage = 1, kUdpPage = 2 };

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (OwnDisplay().empty()) GTEST_SKIP() << "DISPLAY is not set";
        if (ProbeProgramPath().empty()) GTEST_SKIP() << "quillon_probe is not part of this build";
    }

    // Starts the program, ending the session before if there was one.
    GuiSession& Start(SessionOptions options = {}) {
        session_.reset();
        session_ = std::make_unique<GuiSession>(std::move(options));
        return *session_;
    }

    GuiSession& Session() {
        if (!session_) Start();
        return *session_;
    }

private:
    std::unique_ptr<GuiSession> session_;
};

// One row of a table-driven test, under its label: a fatal failure or a
// GuiError ends only this row, and the next row still runs.
template <typename Body>
void CheckRow(const std::string& label, Body&& body) {
    SCOPED_TRACE(label);
    try {
        body();
    } catch (const GuiError& error) {
        ADD_FAILURE() << error.what();
    }
}

// The lines joined by CR LF, without a line end after the last.
inline std::string CrLfJoin(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

}  // namespace quillon::gui
