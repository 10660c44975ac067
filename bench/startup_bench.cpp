// Start-up time and peak memory of the program against the floor program,
// started alternately so that both see the same noise of a shared machine.
// Prints its figures as rows of a markdown table; run details go to stderr.
//
//   quillon_startup_bench [--runs N] <program> <floor program>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/paint_watch.h"
#include "bench/programs.h"
#include "bench/stats.h"

namespace quillon::bench {
namespace {

// The main window's client area; the floor's window has the same size.
constexpr int kWidth = 728;
constexpr int kHeight = 536;
// How long the picture must stand still to count as final. It adds nothing to the painted time,
// which is dated by the drawing event itself.
constexpr auto kSettle = std::chrono::milliseconds(250);
// Counted from the start of the child, and covers both finding its window and letting it settle.
constexpr auto kTimeout = std::chrono::milliseconds(15000);
constexpr double kStartGoalRatio = 1.25;
constexpr double kMemoryGoalMiB = 4.0;

// The three lists grow together, one entry per successful run, so equal indexes belong to the same
// run.
struct Figures {
    std::vector<double> paintedMs;
    std::vector<double> mappedMs;
    std::vector<double> peakMiB;
};

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One start, from exec to a settled window. The child is ended and its window forgotten before the
// result is judged, so a failed run also leaves the screen ready for the next one.
bool MeasureOnce(Display* display, const std::string& path, Figures& figures) {
    PaintWatch watch(display, kWidth, kHeight);
    watch.Arm();
    // Taken before the child is created, so the cost of spawning it is part of both times.
    const auto started = Clock::now();
    std::optional<ChildProcess> child;
    try {
        child.emplace(path, OwnEnvironment(), ChildProcess::Stdout::kFile);
    } catch (const GuiError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
    const auto times = watch.Wait(*child, started, kSettle, kTimeout);
    // Has to come before child.reset(): the figure is read from the live process, and it then
    // covers the settled window too.
    const auto peak = times ? PeakResidentKiB(child->Pid()) : std::nullopt;
    // Forget waits for the window's DestroyNotify, which comes when the program has gone; with the
    // child still running it would wait out its 2 seconds.
    child.reset();
    watch.Forget();
    if (!times || !peak) {
        std::fprintf(stderr, "%s: no window of %dx%d painted and settled (it ended, or took over %lld ms)\n",
                     path.c_str(), kWidth, kHeight, static_cast<long long>(kTimeout.count()));
        return false;
    }
    figures.paintedMs.push_back(times->paintedMs);
    figures.mappedMs.push_back(times->mappedMs);
    // KiB to MiB: 5120 becomes 5.0.
    figures.peakMiB.push_back(static_cast<double>(*peak) / 1024.0);
    std::fprintf(stderr, "%-16s mapped %7.1f ms  painted %7.1f ms  VmHWM %6ld KiB  (%d drawing events, %d pictures)\n",
                 BaseName(path).c_str(), times->mappedMs, times->paintedMs, *peak, times->damages, times->changes);
    return true;
}

int Run(int runs, const std::string& program, const std::string& floor) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the X display (is DISPLAY set?)\n");
        return 2;
    }
    // Needed once, before the first program starts; each PaintWatch made later uses the event
    // selection set up here on the same display.
    if (!PaintWatch::Start(display)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension to report drawing\n");
        return 2;
    }
    Figures mine, base;
    // One warm-up of each fills the page cache, then the two alternate,
    // each going first every other run.
    if (!MeasureOnce(display, program, mine) || !MeasureOnce(display, floor, base)) return 1;
    // Discards the warm-up's figures, so that the medians cover just the counted runs.
    mine = {};
    base = {};
    for (int run = 0; run < runs; ++run) {
        // Run 0 starts the program first, run 1 the floor, and so on; with 15 runs the program
        // goes first 8 times and the floor 7. The path and the figures in each call must switch on
        // the same flag, or samples would land in the wrong set.
        const bool mineFirst = run % 2 == 0;
        if (!MeasureOnce(display, mineFirst ? program : floor, mineFirst ? mine : base)) return 1;
        if (!MeasureOnce(display, mineFirst ? floor : program, mineFirst ? base : mine)) return 1;
    }
    XCloseDisplay(display);

    const std::string name = BaseName(program);
    const double start = Median(mine.paintedMs);
    const double startFloor = Median(base.paintedMs);
    // A program at 50 ms over a floor of 40 ms gives 1.25, which still passes, as the limit itself
    // is allowed. Memory is judged by difference instead: 16.5 MiB over 13.0 MiB is 3.5, within 4.
    const double ratio = start / startFloor;
    const double peak = Median(mine.peakMiB);
    const double peakFloor = Median(base.peakMiB);
    std::printf(
        "| Start-up, exec to first complete paint (median of %d runs each, interleaved) | %s %s ms, floor %s ms: "
        "%s × floor | ≤ %s × floor | %s |\n",
        runs, name.c_str(), Ms(start).c_str(), Ms(startFloor).c_str(), Fixed(ratio, 2).c_str(),
        Fixed(kStartGoalRatio, 2).c_str(), Verdict(ratio <= kStartGoalRatio));
    std::printf(
        "| Peak resident memory (VmHWM) with the window shown (median) | %s %s MiB, floor %s MiB: floor + %s MiB "
        "| ≤ floor + %s MiB | %s |\n",
        name.c_str(), Fixed(peak, 1).c_str(), Fixed(peakFloor, 1).c_str(), Fixed(peak - peakFloor, 1).c_str(),
        Fixed(kMemoryGoalMiB, 0).c_str(), Verdict(peak - peakFloor <= kMemoryGoalMiB));
    std::fprintf(stderr, "median time to MapNotify: %s %s ms, floor %s ms\n", name.c_str(),
                 Ms(Median(mine.mappedMs)).c_str(), Ms(Median(base.mappedMs)).c_str());
    return 0;
}

}  // namespace
}  // namespace quillon::bench

// Exits with 2 for wrong usage, no display or no DAMAGE extension, 1 for a failed measurement, and
// 0 otherwise, even when a goal was missed.
int main(int argc, char** argv) {
    int runs = 15;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::atoi(argv[2]);
        first = 3;
    }
    if (argc - first != 2 || runs < 1) {
        std::fprintf(stderr, "usage: %s [--runs N] <program> <floor program>\n", argv[0]);
        return 2;
    }
    return quillon::bench::Run(runs, argv[first], argv[first + 1]);
}
