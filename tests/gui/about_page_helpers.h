// What the about page's tests need beside the session: a stand-in for the
// desktop's page opener that records every address it is handed, and a
// modifier key held down across a click.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "x_input.h"

namespace quillon::gui {

// Puts an `xdg-open` of ours first on PATH for as long as it lives; a session
// started after it passes that PATH to the program. Each run appends its
// argument and a newline to the record; a run with other than one argument
// records "argc=N: args" instead, so such a call cannot pass for a good one.
class OpenerRecord {
public:
    OpenerRecord() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillon-opener-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw GuiError("cannot make a directory for the stand-in opener");
        dir_ = pattern;
        record_ = (dir_ / "record").string();
        const std::filesystem::path script = dir_ / "xdg-open";
        {
            std::ofstream out(script);
            out << "#!/bin/sh\n"
                   "if [ $# -eq 1 ]; then printf '%s\\n' \"$1\"; else printf 'argc=%s: %s\\n' $# \"$*\"; fi >> '"
                << record_ << "'\n";
            if (!out) throw GuiError("cannot write " + script.string());
        }
        chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        hadPath_ = path != nullptr;
        if (path) oldPath_ = path;
        const std::string newPath = dir_.string() + (path ? ":" + oldPath_ : std::string());
        setenv("PATH", newPath.c_str(), 1);
    }

    ~OpenerRecord() {
        if (hadPath_) {
            setenv("PATH", oldPath_.c_str(), 1);
        } else {
            unsetenv("PATH");
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    OpenerRecord(const OpenerRecord&) = delete;
    OpenerRecord& operator=(const OpenerRecord&) = delete;

    // Complete lines only: a run still writing leaves no half line behind.
    std::vector<std::string> Lines() const {
        std::ifstream in(record_, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::vector<std::string> lines;
        std::string text = bytes.str();
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }

    // The opener runs detached from the program, so the record is polled
    // until it holds `count` lines or the bound passes. The settle time after
    // that lets a surplus run, started by the same press, show up as well.
    std::vector<std::string> WaitForLines(std::size_t count, milliseconds bound = std::chrono::milliseconds(5000),
                                          milliseconds settle = std::chrono::milliseconds(250)) const {
        const Clock::time_point deadline = Clock::now() + bound;
        while (Lines().size() < count && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(settle);
        return Lines();
    }

private:
    std::filesystem::path dir_;
    std::string record_;
    std::string oldPath_;
    bool hadPath_ = false;
};

// Presses a key on a display connection of our own and releases it at the
// end of the scope; input sent meanwhile, by the session or anyone, arrives
// with the key down.
class HeldKey {
public:
    HeldKey(const std::string& display, unsigned long keysym) : input_(display), keysym_(keysym) {
        input_.HoldKey(keysym_, true);
    }
    ~HeldKey() { input_.HoldKey(keysym_, false); }

    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    XInput input_;
    unsigned long keysym_;
};

}  // namespace quillon::gui
