#include "runtime/shell/shell_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

namespace quillon::shell {
namespace {

namespace fs = std::filesystem;

// Puts a stand-in xdg-open first on PATH for the length of a test.
class OpenWebPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and pattern then
        // holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "quillon-shell-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        const char* path = std::getenv("PATH");
        savedPath_ = path != nullptr ? path : "";
        setenv("PATH", (dir_.string() + ":" + savedPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void InstallOpener(const std::string& body) {
        const fs::path script = dir_ / "xdg-open";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is made executable and run.
        std::ofstream(script) << "#!/bin/sh\ndir='" << dir_.string() << "'\n" << body;
        chmod(script.c_str(), 0755);
    }

    fs::path File(const char* name) const { return dir_ / name; }

    static std::string Contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The opener runs detached, so its traces appear some time after the call.
    static bool WaitFor(const fs::path& file) {
        // Polls for at most about 10 seconds, 1000 times 10 ms.
        for (int i = 0; i < 1000; ++i) {
            if (fs::exists(file)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // ECHILD means that this process has no child at all, neither running nor ended and
    // uncollected. A plain fork without a wait would fail this check.
    static bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

    fs::path dir_;
    std::string savedPath_;
};

TEST_F(OpenWebPageTest, PassesTheAddressAsOneUntouchedArgument) {
    // The argument goes to arg.part and is then renamed, so arg appears only when complete. runs
    // and argc are written before it and are therefore ready as well.
    InstallOpener(
        "echo run >> \"$dir/runs\"\n"
        "printf '%s' \"$#\" > \"$dir/argc\"\n"
        "printf '%s' \"$1\" > \"$dir/arg.part\"\n"
        "mv \"$dir/arg.part\" \"$dir/arg\"\n");
    // This file would appear if a shell interpreted the semicolons, $( ) or backquotes in the
    // addresses below.
    const std::string trap = dir_.string() + "/injected";
    const std::vector<std::string> addresses = {
        "https://example.com/releases",
        "https://example.com/a page with  spaces ",
        "https://example.com/?q=\"quoted\"&r='single'",
        "https://example.com/;touch " + trap + ";",
        "https://example.com/$(touch " + trap + ")`touch " + trap + "`",
        "-v",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        // Without this, WaitFor would find the file of the previous address and return at once.
        fs::remove(File("arg"));
        OpenWebPage(address);
        ASSERT_TRUE(WaitFor(File("arg")));
        EXPECT_EQ(Contents(File("arg")), address);
        EXPECT_EQ(Contents(File("argc")), "1");
    }
    // Six addresses must leave six lines, so an opener started twice for one address is noticed.
    std::string oneRunEach;
    for (std::size_t i = 0; i < addresses.size(); ++i) oneRunEach += "run\n";
    EXPECT_EQ(Contents(File("runs")), oneRunEach);
    EXPECT_FALSE(fs::exists(trap));
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(OpenWebPageTest, ReturnsWithoutWaitingForTheOpener) {
    InstallOpener(
        "echo started >> \"$dir/events\"\n"
        "sleep 5\n"
        "echo finished >> \"$dir/events\"\n");
    OpenWebPage("https://example.com/");
    // Both sides append to the same file, so the order of its lines records the order of events.
    std::ofstream(File("events"), std::ios::app) << "returned\n";
    EXPECT_TRUE(NoChildLeft());

    // Once the opener has surely started, the call's return must come
    // before the opener's end in the record.
    for (int i = 0; i < 1000 && Contents(File("events")).find("started") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string events = Contents(File("events"));
    ASSERT_NE(events.find("started"), std::string::npos);
    const auto returned = events.find("returned");
    ASSERT_NE(returned, std::string::npos);
    const auto finished = events.find("finished");
    // The opener sleeps for 5 seconds, so its last line may still be missing here; that also
    // proves the call did not wait.
    EXPECT_TRUE(finished == std::string::npos || returned < finished) << events;
}

TEST_F(OpenWebPageTest, DoesNothingWithoutAnOpener) {
    setenv("PATH", dir_.c_str(), 1);  // an empty folder: no xdg-open anywhere
    OpenWebPage("https://example.com/");
    EXPECT_TRUE(NoChildLeft());
    // The call must not leave a file behind when there is nothing to start.
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace quillon::shell
