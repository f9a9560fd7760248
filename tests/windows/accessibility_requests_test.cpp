// 10,000 requests for the program's accessible objects from a client in a process of its own, as
// a screen reader makes them: each window's object, its name and its description, the windows in
// turn. The program's memory must stay flat over them, apart from what the system itself keeps
// of each object that the program hands over: Wine keeps about a kilobyte of each, however the
// object is made. That cost is measured first on a bare window whose buttons answer the same way
// with the system's own objects (answering_window.cpp). What the program itself might keep of a
// request, too little for the working set to show, is looked for in a process where the client
// holds the very object that answers.
//
//     accessibility_requests_test PROGRAM ANSWERING_WINDOW [GTEST_OPTION...]

#include "accessibility_requests.h"
#include "accessible_name.h"
#include "wide_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::wstring programPath;
std::wstring answeringWindowPath;

constexpr int warmUp = 1000;
constexpr int requests = 10000;

void print(const char* who, const RequestRun& run)
{
    std::printf("%s: %d requests, %d of them answered with its own objects, in %.1f s (%.2f ms each); "
                "working set %+.0f kB\n",
                who, run.requests, run.programsOwn, run.seconds, run.seconds * 1000 / run.requests,
                static_cast<double>(run.growth) / 1024);
    std::fflush(stdout);
}

TEST(AccessibilityRequests, theProgramKeepsNothingOfARequest)
{
    // What the system keeps of each object handed over, on the bare window.
    RequestRun floor;
    {
        const InspectedProgram answering(answeringWindowPath);
        ASSERT_NE(answering.window(), nullptr) << "the answering window did not come";
        floor = requestInTurn(answering, warmUp / 4, requests / 5);
    }
    print("bare window answering as the program does", floor);
    ASSERT_GT(floor.programsOwn, 0) << "the bare window's objects were not marshalled: it measures nothing";
    const double keptPerAnswer = std::max(0.0, static_cast<double>(floor.growth) / floor.programsOwn);
    std::printf("the system keeps %.2f kB of each object handed over\n", keptPerAnswer / 1024);

    const InspectedProgram program(programPath);
    ASSERT_NE(program.window(), nullptr) << "the program showed no window";
    const RequestRun run = requestInTurn(program, warmUp, requests - warmUp);
    print("the program", run);
    EXPECT_EQ(run.changedAnswers, 0) << "answers changed while nothing happened in the window";
    // Its own objects answer for the controls whose names, roles or descriptions differ from the
    // system's (the field, the arrow buttons, the captions); the others are the system's.
    EXPECT_GT(run.programsOwn, 0);
    EXPECT_LT(run.programsOwn, run.requests);
    // The working set grows in steps of Wine's heap, about a megabyte each, so that a run's growth
    // an answer moves between 1.0 and 1.4 kB for the program and between 1.0 and 1.9 kB for the
    // floor: half as much again as the floor and a megabyte allow for that. It still finds a cost
    // of the floor's order made at every request (another object handed over, an annotation);
    // anything smaller that the program kept of each request is looked for in the next case.
    const double allowed = run.programsOwn * keptPerAnswer * 1.5 + 1024 * 1024;
    EXPECT_LE(static_cast<double>(run.growth), allowed)
        << "the program's working set grew by " << run.growth / 1024 << " kB over " << run.requests
        << " requests, more than the " << static_cast<long long>(allowed) / 1024
        << " kB that the system's own keeping of its answers explains";
}

// The same requests in the program's own process, where the system hands a client the very
// object that answers: the client's release of it must be the last, so that nothing of a request
// stays behind, which the working set is too coarse to show.
TEST(AccessibilityRequests, aClientsReleaseOfAnAnswerIsItsLast)
{
    const HWND window = CreateWindowExW(0, L"BUTTON", L"^", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    setAccessibleName(window, L"Вверх");
    for (int i = 0; i < 100; ++i) {
        IAccessible* accessible = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&accessible)),
                  S_OK);
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        ASSERT_EQ(accessible->get_accName(self, &name), S_OK);
        EXPECT_EQ(std::wstring_view(name), L"Вверх");
        SysFreeString(name);
        ASSERT_EQ(accessible->Release(), 0U) << "request " << i;
    }
    DestroyWindow(window);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: accessibility_requests_test PROGRAM ANSWERING_WINDOW [GTEST_OPTION...]\n");
        return 2;
    }
    programPath = wideFromUtf8(argv[1]);
    answeringWindowPath = wideFromUtf8(argv[2]);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int failed = RUN_ALL_TESTS();
    CoUninitialize();
    return failed;
}
