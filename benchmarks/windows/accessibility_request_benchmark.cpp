// What an accessibility client's request costs the Windows program under Wine, against two bare
// windows: one whose controls leave every request to the system, which makes its standard object
// in the client's process, and one whose controls answer as the program's do, with an object
// handed over through LresultFromObject (tests/windows/answering_window.cpp). A request is a
// window's object by its handle, then its name and its description, the windows in turn.
//
//     accessibility_request_benchmark REQUESTS PROGRAM...

#include "accessibility_requests.h"
#include "wide_text.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: accessibility_request_benchmark REQUESTS PROGRAM...\n");
        return 2;
    }
    const int requests = std::atoi(argv[1]);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::printf("%-20s %8s %12s %14s %14s %18s\n", "program", "requests", "own answers", "ms a request",
                "kB a request", "kB an own answer");
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        const char* path = argv[i];
        const char* name = path;
        for (const char* c = path; *c != '\0'; ++c) {
            name = *c == '/' || *c == '\\' ? c + 1 : name;
        }
        const InspectedProgram program(wideFromUtf8(path));
        if (program.window() == nullptr) {
            std::printf("%-20s showed no window\n", name);
            ++failed;
            continue;
        }
        const RequestRun run = requestInTurn(program, requests / 10, requests);
        const double kilobytes = static_cast<double>(run.growth) / 1024;
        std::printf("%-20s %8d %12d %14.3f %14.3f", name, run.requests, run.programsOwn,
                    run.seconds * 1000 / run.requests, kilobytes / run.requests);
        if (run.programsOwn > 0) {
            std::printf(" %18.3f", kilobytes / run.programsOwn);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    CoUninitialize();
    return failed;
}
