/*
 * Ties the initial text of the output box 编辑框1 to the server config builder. The default texts of
 * 编辑框3 to 编辑框16 are read from the window definition, passed through BuildServerConfigText and
 * compared with the stored text, so changing a default on one side alone fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "config_text/config_text.h"
#include "window/window_definition.h"

namespace quillon {
namespace {

const std::string& DefaultText(std::string_view control) {
    for (const window::ControlEntry& entry : window::MainWindowDefinition().controls) {
        if (entry.name == control) {
            return entry.text;
        }
    }
    ADD_FAILURE() << "no control " << control;
    // Static, so the returned reference stays valid after the call; the recorded failure already
    // marks the test as failed.
    static const std::string kMissing;
    return kMissing;
}

// The window opens showing what the 0.17.0 server button would write for the
// default fields.
TEST(InitialOutputText, IsTheCurrentServerTextOfTheDefaultFields) {
    const ServerFields defaults{
        .bindAddr = DefaultText("编辑框3"),
        .bindPort = DefaultText("编辑框4"),
        .bindUdpPort = DefaultText("编辑框5"),
        .kcpBindPort = DefaultText("编辑框6"),
        .vhostHttpPort = DefaultText("编辑框7"),
        .vhostHttpsPort = DefaultText("编辑框8"),
        .dashboardPort = DefaultText("编辑框9"),
        .dashboardUser = DefaultText("编辑框10"),
        .dashboardPwd = DefaultText("编辑框11"),
        .token = DefaultText("编辑框12"),
        .allowPorts = DefaultText("编辑框13"),
        .maxPoolCount = DefaultText("编辑框14"),
        .authTimeout = DefaultText("编辑框15"),
        .subdomainHost = DefaultText("编辑框16"),
    };
    EXPECT_EQ(DefaultText("编辑框1"), BuildServerConfigText(defaults, KeyStyle::Current));
}

}  // namespace
}  // namespace quillon
