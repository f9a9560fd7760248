// The cost of each command on the field, against two floors: writing a mark's 24 pixels straight
// into a raster of the same layout, which a step cannot go below, and filling the whole raster
// with std::fill, which a set-up cannot go below.

#include "exercise/commands.h"
#include "exercise/placement.h"
#include "exercise/position.h"
#include "frontend/interaction.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace exercise;

namespace {

constexpr std::array<Direction, 4> square{Direction::Right, Direction::Down, Direction::Left, Direction::Up};

// Runs one command per iteration on a field that has been set up, and counts the pixels that one
// more command reports as changed, which is what the window repaints.
template <typename Command>
void measure(benchmark::State& state, Command command)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(command());
        benchmark::ClobberMemory();
    }
    const Rect box = command().changed;
    const std::int64_t changed = box.isEmpty() ? 0 : (box.right - box.left) * (box.bottom - box.top);
    state.counters["changed_px"] = static_cast<double>(changed);
}

void stepAfter(benchmark::State& state, std::int64_t earlierSteps)
{
    Field field;
    setUp(field, 1);
    // The walk starts in the middle of the field, wherever the set-up placed the object: how the
    // mark's stores fall on the raster's cache lines changes a step's time a little.
    X1 = Field::Width / 2;
    Y1 = Field::Height / 2;
    for (std::int64_t i = 0; i < earlierSteps; ++i) {
        step(field, square[static_cast<std::size_t>(i % 4)]);
    }
    std::size_t next = 0;
    measure(state, [&] { return step(field, square[next++ % 4]); });
}

void BM_Step(benchmark::State& state)
{
    stepAfter(state, 0);
}

// A step as a window asks for it: the front end's press, with the read-outs' values, the text to say
// and the timer worked out, which is what an edition carries out.
void BM_PressAStep(benchmark::State& state)
{
    Field field;
    setUp(field, 1);
    X1 = Field::Width / 2;
    Y1 = Field::Height / 2;
    frontend::Interaction interaction(field);
    std::size_t next = 0;
    constexpr std::array<frontend::Command, 4> steps{frontend::Command::StepRight, frontend::Command::StepDown,
                                                     frontend::Command::StepLeft, frontend::Command::StepUp};
    for (auto _ : state) {
        benchmark::DoNotOptimize(interaction.press(steps[next++ % 4]));
        benchmark::ClobberMemory();
    }
}

void BM_StepAfterAMillionSteps(benchmark::State& state)
{
    stepAfter(state, 1'000'000);
}

void BM_Result(benchmark::State& state)
{
    Field field;
    setUp(field, 1);
    measure(state, [&] { return result(field); });
}

void BM_SetUp(benchmark::State& state)
{
    Field field;
    setUp(field, 0);
    std::uint64_t tick = 1;
    measure(state, [&] { return setUp(field, tick++); });
}

// The part of a set-up that is not drawing: seeding the generator and drawing the position.
void BM_PlaceTheObject(benchmark::State& state)
{
    std::uint64_t tick = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(randomPlace(tick++, Field::Width, Field::Height));
    }
}

// The mark's rows as runs, which a step writes in red: 2, 4, 6, 6, 4 and 2 pixels, centred.
void BM_WriteTheMarksPixelsDirectly(benchmark::State& state)
{
    std::vector<std::uint8_t> raster(static_cast<std::size_t>(Field::BytesPerLine) * Field::Height, 255);
    int x = 100;
    for (auto _ : state) {
        x = x == 100 ? 101 : 100;
        const auto run = [&](int row, int from, int to) {
            std::uint8_t* p
                = raster.data() + (97 + row) * Field::BytesPerLine + (x - 3 + from) * Field::BytesPerPixel;
            for (int column = from; column < to; ++column, p += 3) {
                p[0] = 255;
                p[1] = 0;
                p[2] = 0;
            }
        };
        run(0, 2, 4);
        run(1, 1, 5);
        run(2, 0, 6);
        run(3, 0, 6);
        run(4, 1, 5);
        run(5, 2, 4);
        benchmark::ClobberMemory();
    }
}

void BM_FillTheRasterWithStdFill(benchmark::State& state)
{
    std::vector<std::uint8_t> raster(static_cast<std::size_t>(Field::BytesPerLine) * Field::Height, 255);
    std::uint8_t value = 0;
    for (auto _ : state) {
        std::fill(raster.begin(), raster.end(), value++);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Step);
BENCHMARK(BM_StepAfterAMillionSteps);
BENCHMARK(BM_PressAStep);
BENCHMARK(BM_Result);
BENCHMARK(BM_SetUp);
BENCHMARK(BM_PlaceTheObject);
BENCHMARK(BM_WriteTheMarksPixelsDirectly);
BENCHMARK(BM_FillTheRasterWithStdFill);

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RememberingReporter final : public benchmark::ConsoleReporter {
public:
    RememberingReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> nanoseconds;
};

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    RememberingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& ns = reporter.nanoseconds;
    // With repetitions, the medians.
    const auto time = [&](const std::string& name) {
        const auto median = ns.find(name + "_median");
        return median != ns.end() ? median->second : ns.count(name) ? ns.at(name) : 0.0;
    };
    const auto ratio = [&](const char* text, const char* measured, const char* floor, const char* goal) {
        if (time(measured) > 0 && time(floor) > 0) {
            std::printf("%s: %.2f (goal: %s)\n", text, time(measured) / time(floor), goal);
        }
    };
    std::printf("\n");
    ratio("step / writing the mark's pixels directly", "BM_Step", "BM_WriteTheMarksPixelsDirectly",
          "at most 4");
    ratio("a step pressed through the front end / writing the mark's pixels directly", "BM_PressAStep",
          "BM_WriteTheMarksPixelsDirectly", "none of its own");
    ratio("set-up / std::fill of the raster", "BM_SetUp", "BM_FillTheRasterWithStdFill", "at most 1.5");
    ratio("  of which placing the object / std::fill of the raster", "BM_PlaceTheObject",
          "BM_FillTheRasterWithStdFill", "none of its own");
    ratio("step after a million steps / step after none", "BM_StepAfterAMillionSteps", "BM_Step",
          "1, the same");
    benchmark::Shutdown();
    return 0;
}
