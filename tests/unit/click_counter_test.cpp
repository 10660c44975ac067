// Which presses pair into double clicks: a table of press sequences, each with
// the answer for every press ('1' a single press, '2' the second of a double
// click), as a user's clicks and the X server's time stamps produce them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "runtime/click_counter.h"

namespace quillon::runtime {
namespace {

// Rows fill these members by position, so their order matters: {50, 98, 100} sets time, x and y,
// and whatever a row leaves out keeps its default.
struct Step {
    std::uint32_t time;
    int x = 100, y = 100;
    int button = 1;
    // Index into the three targets in Count, so it must stay between 0 and 2.
    int target = 0;
    bool interruptBefore = false;  // a press elsewhere, not shown to the counter
};

struct Sequence {
    const char* label;
    std::uint32_t doubleClickTime;
    std::vector<Step> steps;
    std::string expected;
};

// Plays one sequence through a counter of its own, so no press carries over from one row to the
// next. An interruption adds no character, so the answer has one character per step.
std::string Count(const Sequence& sequence) {
    const int targets[3] = {};
    ClickCounter counter;
    std::string answers;
    for (const Step& step : sequence.steps) {
        if (step.interruptBefore) counter.Interrupt();
        const PointerPress press{&targets[step.target], step.button, step.x, step.y, step.time};
        answers += counter.IsDoubleClick(press, sequence.doubleClickTime) ? '2' : '1';
    }
    return answers;
}

TEST(ClickCounter, PairsPressesAsThePlatformDoes) {
    // The reach is lopsided: from a first press at 100, positions 98 and 101 pair, while 97 and
    // 102 do not. A press that fails to pair becomes the new first press, so going to 110 and back
    // gives 111. Times are compared by unsigned difference: 0xffffff00 to 0x10 is 272 ms and
    // pairs, while 1000 to 900 wraps to a huge wait and does not.
    const Sequence sequences[] = {
        {"one press", 500, {{0}}, "1"},
        {"a quick double click", 500, {{0}, {120}}, "12"},
        {"a triple click: the third press starts afresh", 500, {{0}, {100}, {200}}, "121"},
        {"six quick presses: three double clicks", 500, {{0}, {60}, {120}, {180}, {240}, {300}}, "121212"},
        {"the wait measured from the first press, at the limit", 500, {{1000}, {1500}}, "12"},
        {"one millisecond past the limit", 500, {{1000}, {1501}}, "11"},
        {"700 ms apart with the default", 500, {{0}, {700}}, "11"},
        {"700 ms apart with a longer published time", 1000, {{0}, {700}}, "12"},
        {"a late press becomes the first of the next pair", 500, {{0}, {600}, {800}}, "112"},
        {"two left of the first press", 500, {{0}, {50, 98, 100}}, "12"},
        {"one right of it", 500, {{0}, {50, 101, 100}}, "12"},
        {"two right of it", 500, {{0}, {50, 102, 100}}, "11"},
        {"three left of it", 500, {{0}, {50, 97, 100}}, "11"},
        {"two above and one below", 500, {{0}, {50, 100, 98}, {100}, {150, 100, 101}}, "1212"},
        {"two below", 500, {{0}, {50, 100, 102}}, "11"},
        {"five to the right", 500, {{0}, {50, 105, 100}}, "11"},
        {"a press out of reach, then back", 500, {{0}, {50, 110, 100}, {100}}, "111"},
        {"another target at the same point", 500, {{0}, {50, 100, 100, 1, 1}}, "11"},
        {"another button", 500, {{0}, {50, 100, 100, 3}}, "11"},
        {"left, right, left", 500, {{0}, {50, 100, 100, 3}, {100}}, "111"},
        {"right button double click", 500, {{0, 100, 100, 3}, {50, 100, 100, 3}}, "12"},
        {"a press elsewhere between", 500, {{0}, {100, 100, 100, 1, 0, true}}, "11"},
        {"across the wrap of the server clock", 500, {{0xffffff00u}, {0x10u}}, "12"},
        {"a clock that went back", 500, {{1000}, {900}}, "11"},
    };
    for (const Sequence& sequence : sequences) EXPECT_EQ(Count(sequence), sequence.expected) << sequence.label;
}

TEST(ClickCounter, FiftyQuickPressesMakeTwentyFiveDoubleClicks) {
    Sequence fifty{"fifty", 500, {}, ""};
    std::string expected;
    for (std::uint32_t i = 0; i < 50; ++i) {
        // The run lasts 980 ms, well past the 500 ms limit, yet pairs hold because the wait counts
        // only from the first press of each pair, 20 ms earlier.
        fifty.steps.push_back({i * 20});
        expected += i % 2 == 0 ? '1' : '2';
    }
    EXPECT_EQ(Count(fifty), expected);
}

TEST(ClickCounter, PublishedTimesKeepThePlatformsBounds) {
    // A missing, zero or negative time falls back to 500, and anything above 5000 is cut to 5000.
    const std::pair<std::optional<std::int32_t>, std::uint32_t> cases[] = {
        {std::nullopt, 500},
        {0, 500},
        {-1, 500},
        {std::numeric_limits<std::int32_t>::min(), 500},
        {1, 1},
        {400, 400},
        {1000, 1000},
        {5000, 5000},
        {5001, 5000},
        {std::numeric_limits<std::int32_t>::max(), 5000},
    };
    for (const auto& [published, time] : cases) {
        // The test on published keeps an empty optional from being dereferenced for the message.
        EXPECT_EQ(DoubleClickTime(published), time) << (published ? std::to_string(*published) : "none");
    }
}

}  // namespace
}  // namespace quillon::runtime
