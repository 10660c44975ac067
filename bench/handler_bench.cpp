// Cost of each configuration handler and of a page change, run inside the
// probe build of the program through its own control property access, with
// the output box holding more and more text, in lines or (for one append) in
// a single line. Prints rows of a markdown table; run details go to stderr.
//
//   quillon_handler_bench [--reps N] <probe program>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/programs.h"
#include "bench/stats.h"

namespace quillon::bench {
namespace {

constexpr const char* kOutputBox = "编辑框1";
constexpr const char* kMainTabs = "选择夹1";
// Applies to each answer separately, since Ask and TextSize compute a new deadline for every read.
constexpr auto kAnswerTimeout = std::chrono::milliseconds(30000);

constexpr double kAppendGoalMs = 5.0;  // onto 1 MB
constexpr double kAnyGoalMs = 100.0;   // at 10 MB
// 10 is linear; the margin covers the caches that 1 MB fits and 10 MB does
// not. A cost growing with the square of the size would show about 100.
constexpr double kLinearRatio = 15.0;

struct Size {
    long bytes;
    const char* label;
};
// The order matters: kOneMb and kTenMb are indexes into this table, and the sample arrays in Item
// use the same indexes.
constexpr Size kSizes[] = {{0, "0"}, {100'000, "100 KB"}, {1'000'000, "1 MB"}, {10'000'000, "10 MB"}};
constexpr std::size_t kSizeCount = sizeof kSizes / sizeof kSizes[0];
constexpr std::size_t kOneMb = 2;
constexpr std::size_t kTenMb = 3;

// What the call must do to the filled output box. MeasureOnce checks it, and PrintRow adds the 1
// MB goal for Appends.
enum class Effect { Replaces, Appends, Empties };

// One row of the table with its samples. Run fills these by position, so a new field belongs at
// the end, with a default.
struct Item {
    std::string label;
    std::string request;  // empty: a page change of the main tabs
    Effect effect;
    // In milliseconds, one sample per round for each size: the handler by itself, and the handler
    // with the repaint that follows.
    std::vector<double> alone[kSizeCount];
    std::vector<double> painted[kSizeCount];
    // The output box filled with one line of that many bytes, and the row
    // its 10 MB figure must not exceed: the same call onto ordinary lines.
    bool oneLine = false;
    const char* noMoreThan = nullptr;
};

// Sends one request line and reads one answer line. A GuiError becomes an empty result here, so
// callers need only test the optional.
class Probe {
public:
    explicit Probe(const std::string& path) : child_(path, OwnEnvironment()) {}

    std::optional<std::string> Ask(const std::string& request) {
        try {
            child_.Write(request + "\n");
            return child_.ReadLine(Clock::now() + kAnswerTimeout);
        } catch (const GuiError& error) {
            std::fprintf(stderr, "handler bench: %s\n", error.what());
            return std::nullopt;
        }
    }

    // The answer is "ok N", then N bytes of text and one more byte. All of them must be read even
    // though only N is wanted, or the leftovers would be taken for the answer to the next request.
    std::optional<long> TextSize(const std::string& control) {
        const auto answer = Ask("text " + control);
        if (!answer || answer->rfind("ok ", 0) != 0) return std::nullopt;
        // Skips the three characters of "ok ", so "ok 250" gives 250.
        const long size = std::atol(answer->c_str() + 3);
        try {
            child_.ReadExact(static_cast<std::size_t>(size) + 1, Clock::now() + kAnswerTimeout);
        } catch (const GuiError& error) {
            std::fprintf(stderr, "handler bench: %s\n", error.what());
            return std::nullopt;
        }
        return size;
    }

private:
    ChildProcess child_;
};

// Any answer other than "ok ..." means the window is not there yet and is asked for again after 20
// ms. No answer at all ends the wait at once.
bool WaitForWindow(Probe& probe) {
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < deadline) {
        const auto answer = probe.Ask("window");
        if (!answer) return false;
        if (answer->rfind("ok ", 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Returns false so that a bool function can report and give up in one statement.
bool Fail(const std::string& why) {
    std::fprintf(stderr, "handler bench: %s\n", why.c_str());
    return false;
}

// One fill and one timed call; on the first round also checks that the call
// did to the output box what it should, so a wrong name cannot pass as fast.
bool MeasureOnce(Probe& probe, Item& item, std::size_t size, int& page, bool check) {
    const long bytes = kSizes[size].bytes;
    // The fill comes before every timed call, because the previous call has changed the output
    // box; it is not part of the time the probe reports.
    const auto filled =
        probe.Ask(std::string(item.oneLine ? "fillline " : "fill ") + kOutputBox + " " + std::to_string(bytes));
    if (!filled || *filled != "ok") return Fail("fill failed: " + filled.value_or("no answer"));
    std::string request = item.request;
    if (request.empty()) {
        // Cycles 1, 2, 0, so the requested page differs from the one requested before. With four
        // sizes a round, the first round asks for 1, 2, 0, 1 and the second for 2, 0, 1, 2; `page`
        // therefore has to live in Run, across calls.
        page = (page + 1) % 3;
        request = std::string("timepage ") + kMainTabs + " " + std::to_string(page);
    }
    const auto answer = probe.Ask(request);
    if (!answer || answer->rfind("ok ", 0) != 0) return Fail(request + ": " + answer.value_or("no answer"));
    std::istringstream in(answer->substr(3));
    double aloneNs = 0, paintedNs = 0;
    if (!(in >> aloneNs >> paintedNs)) return Fail(request + ": unreadable answer " + *answer);
    // The probe answers in nanoseconds: 2500000 is stored as 2.5 ms.
    item.alone[size].push_back(aloneNs / 1e6);
    item.painted[size].push_back(paintedNs / 1e6);
    if (!check) return true;
    const auto after = probe.TextSize(kOutputBox);
    if (!after) return Fail("cannot read the output box");
    // Replaces must leave 1 to 4095 bytes, so after a fill of 100000 the old text cannot still be
    // there. For Empties, the fill of 0 bytes passes even if nothing happened; the larger fills
    // are what prove it.
    const bool right = item.effect == Effect::Appends   ? *after > bytes
                       : item.effect == Effect::Empties ? *after == 0
                                                        : *after > 0 && *after < 4096;
    if (!right)
        return Fail(request + " left " + std::to_string(*after) + " bytes in the output box after a fill of " +
                    std::to_string(bytes));
    return true;
}

std::string SizeLabels() {
    std::string text;
    for (std::size_t s = 0; s < kSizeCount; ++s) text += std::string(s ? " / " : "") + kSizes[s].label;
    return text;
}

// Takes the array by reference to keep its length in the type. Needs at least one sample for each
// size, which Run ensures by finishing all rounds first.
std::string Series(const std::vector<double> (&values)[kSizeCount]) {
    std::string text;
    for (std::size_t s = 0; s < kSizeCount; ++s) {
        if (s) text += " / ";
        text += Ms(Median(values[s]));
    }
    return text + " ms";
}

// Judges the medians with repaint, not the handler's own time. Each goal missed adds its name to
// `missed`, so a row can fail with, say, "(1 MB, growth)"; an empty `missed` is a pass.
void PrintRow(const Item& item, const std::vector<Item>& items) {
    const double oneMb = Median(item.painted[kOneMb]);
    const double tenMb = Median(item.painted[kTenMb]);
    // For example, 2 ms at 1 MB and 24 ms at 10 MB give 12, within the limit of 15; 40 ms would
    // give 20 and miss it.
    const double growth = tenMb / oneMb;
    std::string goal, missed;
    const auto miss = [&](const char* what) { missed += std::string(missed.empty() ? "" : ", ") + what; };
    if (item.effect == Effect::Appends) {
        goal = "≤ " + Fixed(kAppendGoalMs, 0) + " ms at 1 MB; ";
        if (oneMb > kAppendGoalMs) miss("1 MB");
    }
    goal += "≤ " + Fixed(kAnyGoalMs, 0) + " ms at 10 MB; 10 MB ÷ 1 MB ≤ " + Fixed(kLinearRatio, 0);
    if (tenMb > kAnyGoalMs) miss("10 MB");
    if (growth > kLinearRatio) miss("growth");
    // The reference row is found by its exact label, and without a match this goal is left out.
    // Renaming a label therefore means changing noMoreThan too.
    if (item.noMoreThan) {
        const auto other =
            std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.label == item.noMoreThan; });
        if (other != items.end()) {
            const double reference = Median(other->painted[kTenMb]);
            goal += "; at 10 MB ≤ onto lines (" + Ms(reference) + " ms)";
            if (tenMb > reference) miss("against lines");
        }
    }
    const std::string verdict = missed.empty() ? Verdict(true) : std::string(Verdict(false)) + " (" + missed + ")";
    std::printf(
        "| %s at %s of output | with repaint %s; handler alone %s; "
        "10 MB ÷ 1 MB = %s | %s | %s |\n",
        item.label.c_str(), SizeLabels().c_str(), Series(item.painted).c_str(), Series(item.alone).c_str(),
        Fixed(growth, 1).c_str(), goal.c_str(), verdict.c_str());
}

// Returns 0 once every measurement succeeded, even if a goal was missed; the verdict is only in
// the printed rows. Any failed measurement gives 1 and no table.
int Run(int reps, const std::string& path) {
    std::vector<Item> items = {
        {"`OnServerClicked`", "time OnServerClicked", Effect::Replaces, {}, {}},
        {"`OnServerLegacyClicked`", "time OnServerLegacyClicked", Effect::Replaces, {}, {}},
        {"`OnClientClicked`", "time OnClientClicked", Effect::Replaces, {}, {}},
        {"`OnClientLegacyClicked`", "time OnClientLegacyClicked", Effect::Replaces, {}, {}},
        {"`OnWebAppendClicked`", "time OnWebAppendClicked", Effect::Appends, {}, {}},
        {"`OnTcpAppendClicked`", "time OnTcpAppendClicked", Effect::Appends, {}, {}},
        {"`OnUdpAppendClicked`", "time OnUdpAppendClicked", Effect::Appends, {}, {}},
        {"`OnWebAppendClicked` onto a single line",
         "time OnWebAppendClicked",
         Effect::Appends,
         {},
         {},
         true,
         "`OnWebAppendClicked`"},
        {"`OnMainTabPageChanged`", "time OnMainTabPageChanged", Effect::Empties, {}, {}},
        {"Page change of the main tabs (client → server → about → client)", "", Effect::Empties, {}, {}},
    };
    // The optional lets the constructor's GuiError be caught here while the probe lives on after
    // the try block.
    std::optional<Probe> started;
    try {
        started.emplace(path);
    } catch (const GuiError& error) {
        Fail(error.what());
        return 1;
    }
    Probe& probe = *started;
    if (!WaitForWindow(probe)) {
        Fail("the probe's window did not show");
        return 1;
    }
    int page = 0;
    // Rounds are the outer loop, so a slow spell of the machine is spread over many items instead
    // of spoiling all samples of one. Only the first round checks the effect, as reading the text
    // back takes time.
    for (int rep = 0; rep < reps; ++rep)
        for (std::size_t size = 0; size < kSizeCount; ++size)
            for (auto& item : items)
                if (!MeasureOnce(probe, item, size, page, rep == 0)) return 1;
    // Printing waits for all samples, since a row may refer to the median of another row.
    for (const auto& item : items) {
        PrintRow(item, items);
        for (std::size_t size = 0; size < kSizeCount; ++size) {
            const auto& values = item.painted[size];
            std::fprintf(stderr, "%s at %s: with repaint median %s, least %s, most %s ms\n", item.label.c_str(),
                         kSizes[size].label, Ms(Median(values)).c_str(),
                         Ms(*std::min_element(values.begin(), values.end())).c_str(),
                         Ms(*std::max_element(values.begin(), values.end())).c_str());
        }
    }
    return 0;
}

}  // namespace
}  // namespace quillon::bench

int main(int argc, char** argv) {
    int reps = 7;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--reps") == 0) {
        reps = std::atoi(argv[2]);
        first = 3;
    }
    // atoi gives 0 for a word that is not a number, so `reps < 1` refuses that as well.
    if (argc - first != 1 || reps < 1) {
        std::fprintf(stderr, "usage: %s [--reps N] <probe program>\n", argv[0]);
        return 2;
    }
    return quillon::bench::Run(reps, argv[first]);
}
