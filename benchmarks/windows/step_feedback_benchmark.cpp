// What a step costs the Windows program with no screen reader running, and how much of it is
// telling a screen reader: the field's description changed, the announcement put off until the
// steps pause. The window is made but not shown, and no message is handled between the steps,
// as in a burst of a held key.
//
//     step_feedback_benchmark [STEPS]

#include "screen_scale.h"
#include "unit1.h"

#include <commctrl.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

double now()
{
    LARGE_INTEGER count{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The mean time of one call, in microseconds, over the steps; right and left in turn, so that
// the object stays where it started.
template <typename Step>
double microsecondsPerStep(int steps, Step step)
{
    const double start = now();
    for (int i = 0; i < steps; ++i) {
        step(i % 2 == 0);
    }
    return (now() - start) * 1e6 / steps;
}

} // namespace

int main(int argc, char** argv)
{
    const int steps = argc > 1 ? std::atoi(argv[1]) : 20000;
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    TForm1 form(ScreenScale::ofScreen());
    form.BitBtn1Click(form.BitBtn1);
    // A first round unmeasured, so that both rows find the same state.
    microsecondsPerStep(steps,
                        [&](bool right) { right ? form.BitBtn5Click(nullptr) : form.BitBtn4Click(nullptr); });
    const double whole = microsecondsPerStep(
        steps, [&](bool right) { right ? form.BitBtn5Click(nullptr) : form.BitBtn4Click(nullptr); });
    // What a step tells a screen reader: that the field's description changed; the front end
    // keeps the announcement until the steps pause.
    const double told = microsecondsPerStep(steps, [&](bool) { form.spoken->fieldChanged(); });
    std::printf("%d steps\n", steps);
    std::printf("a step (command, pixels, read-outs, screen reader): %.2f us\n", whole);
    std::printf("of which telling a screen reader:                  %.2f us\n", told);
    return 0;
}
