// A stand-in for the window runtime: control texts in a map, a scripted
// random source, and a log of every call so tests can check the order of
// reads and writes a handler performs. It knows only the controls the
// handlers declare, so a handler touching any other fails its test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/window_runtime.h"
#include "window/control_names.h"

namespace quillon::testing {

class FakeRuntime : public WindowRuntime {
public:
    std::map<std::string, std::string, std::less<>> texts;
    std::deque<std::int32_t> randomValues;  // handed out by DrawRandom, front first
    std::vector<std::string> log;           // "read NAME", "write NAME", "draw MIN MAX", ...
    std::vector<std::string> opened;        // addresses passed to OpenWebPage
    std::int32_t skinStyle = 0;
    int seedCount = 0;

    std::string Text(std::string_view control) override {
        ExpectDeclared(control);
        log.push_back("read " + std::string(control));
        auto it = texts.find(control);
        return it == texts.end() ? std::string() : it->second;
    }
    void SetText(std::string_view control, std::string_view text) override {
        ExpectDeclared(control);
        log.push_back("write " + std::string(control));
        texts[std::string(control)] = std::string(text);
    }
    void SeedRandomFromTicks() override {
        log.push_back("seed");
        ++seedCount;
    }
    std::int32_t DrawRandom(std::int32_t min, std::int32_t max) override {
        log.push_back("draw " + std::to_string(min) + " " + std::to_string(max));
        std::int32_t value = min;
        if (!randomValues.empty()) {
            value = randomValues.front();
            randomValues.pop_front();
        }
        return value;
    }
    void SetSkinStyle(std::int32_t style) override {
        log.push_back("skin " + std::to_string(style));
        skinStyle = style;
    }
    void OpenWebPage(std::string_view address) override {
        log.push_back("open " + std::string(address));
        opened.emplace_back(address);
    }

private:
    static void ExpectDeclared(std::string_view control) {
        const auto& declared = window::controls::kHandlerControls;
        const bool known = std::any_of(declared.begin(), declared.end(),
                                       [&](const window::ControlHandle& handle) { return handle.name == control; });
        if (!known)
            ADD_FAILURE() << "a handler touched \"" << control << "\", which is no control the handlers declare";
    }
};

}  // namespace quillon::testing
