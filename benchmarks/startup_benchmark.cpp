// Starts two programs in turn on the X display, each until its window is mapped and painted,
// then closes the window as a window manager would, and compares the median start-up time and
// peak resident memory of the second with the first.
//
//     startup_benchmark RUNS FLOOR_PROGRAM PROGRAM [BEFORE_EACH_START]
//
// BEFORE_EACH_START, a shell command, runs before every start and is not timed: the Windows
// benchmark stops Wine's server with it, so that each start is a cold one.

#include "x_client.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double milliseconds;
    long peakKilobytes;
};

// A managed top-level window of the main window's size whose pixel at (4, 4) is no longer the
// black of the empty screen: Qt has painted it. Qt's small helper windows do not count.
std::optional<xcb_window_t> paintedWindow(XClient& display)
{
    for (const xcb_window_t window : display.viewableTopLevels()) {
        if (display.width(window) < 100) {
            continue;
        }
        const auto colour = display.pixel(window, 4, 4);
        if (colour && *colour != 0) {
            return window;
        }
    }
    return std::nullopt;
}

Sample startOnce(XClient& display, const char* program, const char* beforeStart)
{
    if (beforeStart != nullptr && std::system(beforeStart) != 0) {
        std::fprintf(stderr, "startup_benchmark: \"%s\" failed\n", beforeStart);
        std::exit(1);
    }
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    pid_t child = 0;
    // The programs' own diagnostics would only clutter the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto started = Clock::now();
    const int spawned = posix_spawn(&child, program, &quiet, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "startup_benchmark: cannot start %s\n", program);
        std::exit(1);
    }
    std::optional<xcb_window_t> window;
    while (!(window = paintedWindow(display))) {
        if (Clock::now() - started > std::chrono::seconds(30)) {
            std::fprintf(stderr, "startup_benchmark: %s showed no painted window\n", program);
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto painted = Clock::now();
    display.close(*window);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_benchmark: %s did not end cleanly\n", program);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(painted - started).count(), usage.ru_maxrss};
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: startup_benchmark RUNS FLOOR_PROGRAM PROGRAM [BEFORE_EACH_START]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const char* programs[] = {argv[2], argv[3]};
    const char* beforeStart = argc == 5 ? argv[4] : nullptr;
    XClient display;
    if (!display.connected()) {
        std::fprintf(stderr, "startup_benchmark: cannot connect to the X display\n");
        return 1;
    }
    std::vector<double> times[2];
    std::vector<long> memory[2];
    // One unmeasured start each warms the caches; then the two alternate, first one and then the
    // other going first, so that neither always runs right after the other.
    for (const char* program : programs) {
        startOnce(display, program, beforeStart);
    }
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < 2; ++k) {
            const int which = (run + k) % 2;
            const Sample sample = startOnce(display, programs[which], beforeStart);
            times[which].push_back(sample.milliseconds);
            memory[which].push_back(sample.peakKilobytes);
        }
    }
    const double floorTime = median(times[0]);
    const double time = median(times[1]);
    const long floorMemory = median(memory[0]);
    const long peak = median(memory[1]);
    std::printf("%-34s %12s %12s %8s\n", "median over runs", "bare window", "project1", "ratio");
    std::printf("%-34s %12.1f %12.1f %8.3f\n", "start-up to painted window (ms)", floorTime, time,
                time / floorTime);
    std::printf("%-34s %12ld %12ld %8.3f\n", "peak resident memory (KiB)", floorMemory, peak,
                static_cast<double>(peak) / static_cast<double>(floorMemory));
    std::printf("(%d runs of each, alternated)\n", runs);
    return 0;
}
