// The cost of each command on the field, and of writing a mark's 36 pixels straight into a raster
// of the same layout, which is the floor a step cannot go below.

#include "exercise/commands.h"
#include "exercise/position.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace exercise;

namespace {

constexpr std::array<Direction, 4> square{Direction::Right, Direction::Down, Direction::Left, Direction::Up};

// Runs one command per iteration on a field that has been set up, and counts the pixels each
// command reports as changed, which is what the window repaints.
template <typename Command>
void measure(benchmark::State& state, Command command)
{
    std::int64_t changed = 0;
    for (auto _ : state) {
        const Rect box = command().changed;
        changed += box.isEmpty() ? 0 : (box.right - box.left) * (box.bottom - box.top);
        benchmark::ClobberMemory();
    }
    state.counters["changed_px"]
        = benchmark::Counter(static_cast<double>(changed), benchmark::Counter::kAvgIterations);
}

void stepAfter(benchmark::State& state, std::int64_t earlierSteps)
{
    Field field;
    setUp(field, 1);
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

void BM_Write36PixelsDirectly(benchmark::State& state)
{
    std::vector<std::uint8_t> raster(static_cast<std::size_t>(Field::BytesPerLine) * Field::Height, 255);
    int x = 100;
    for (auto _ : state) {
        x = x == 100 ? 101 : 100;
        for (int row = 0; row < 6; ++row) {
            std::uint8_t* p
                = raster.data() + (97 + row) * Field::BytesPerLine + (x - 3) * Field::BytesPerPixel;
            for (int column = 0; column < 6; ++column, p += 3) {
                p[0] = 255;
                p[1] = 0;
                p[2] = 0;
            }
        }
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Step);
BENCHMARK(BM_StepAfterAMillionSteps);
BENCHMARK(BM_Result);
BENCHMARK(BM_SetUp);
BENCHMARK(BM_Write36PixelsDirectly);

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
    if (ns.count("BM_Step") && ns.count("BM_Write36PixelsDirectly")
        && ns.count("BM_StepAfterAMillionSteps")) {
        std::printf("\nstep / writing its 36 pixels directly: %.1f\n",
                    ns.at("BM_Step") / ns.at("BM_Write36PixelsDirectly"));
        std::printf("step after a million steps / step after none: %.2f\n",
                    ns.at("BM_StepAfterAMillionSteps") / ns.at("BM_Step"));
    }
    benchmark::Shutdown();
    return 0;
}
