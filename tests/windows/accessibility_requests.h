#pragma once

// A client's requests for another program's accessible objects, as a Windows screen reader makes
// them: the object of a window's client area by the window's handle (AccessibleObjectFromWindow,
// which sends the window WM_GETOBJECT), then its name and description. Header-only: the window
// tests and the benchmarks both use it.

#include <windows.h>

#include <oleacc.h>
#include <psapi.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What one request gave.
struct AccessibleAnswer {
    bool found = false;
    // The program answered with an object of its own, marshalled to this process, rather than
    // leaving the system to make its standard object here: only a proxy has IClientSecurity.
    bool programsOwn = false;
    std::wstring name;
    std::wstring description;

    bool operator==(const AccessibleAnswer&) const = default;
};

// One request; the object is released before it returns.
inline AccessibleAnswer requestAccessible(HWND window)
{
    AccessibleAnswer answer;
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible)))
        || accessible == nullptr) {
        return answer;
    }
    answer.found = true;
    IUnknown* security = nullptr;
    answer.programsOwn
        = SUCCEEDED(accessible->QueryInterface(IID_IClientSecurity, reinterpret_cast<void**>(&security)));
    if (security != nullptr) {
        security->Release();
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (accessible->get_accName(self, &text) == S_OK && text != nullptr) {
        answer.name = text;
    }
    SysFreeString(text);
    text = nullptr;
    if (accessible->get_accDescription(self, &text) == S_OK && text != nullptr) {
        answer.description = text;
    }
    SysFreeString(text);
    accessible->Release();
    return answer;
}

// A program started for a client's requests, with its main window: the first visible top-level
// window of its process. Its window is closed at the end, and the program ended if it stays.
class InspectedProgram final {
public:
    // A path of the build (Unix) is taken as Wine shows it, on drive Z:.
    explicit InspectedProgram(std::wstring path)
    {
        if (!path.empty() && path.front() == L'/') {
            for (wchar_t& c : path) {
                c = c == L'/' ? L'\\' : c;
            }
            path = L"Z:" + path;
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + path + L"\"";
        if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process_)) {
            return;
        }
        WaitForInputIdle(process_.hProcess, 10000);
        for (int tries = 0; tries < 400 && window_ == nullptr; ++tries) {
            EnumWindows(&findWindow, reinterpret_cast<LPARAM>(this));
            if (window_ == nullptr) {
                Sleep(50);
            }
        }
    }

    ~InspectedProgram()
    {
        if (process_.hProcess == nullptr) {
            return;
        }
        if (window_ != nullptr && IsWindow(window_)) {
            PostMessageW(window_, WM_CLOSE, 0, 0);
        }
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(process_.hProcess, 1);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    InspectedProgram(const InspectedProgram&) = delete;
    InspectedProgram& operator=(const InspectedProgram&) = delete;

    // Null if the program did not start or showed no window.
    [[nodiscard]] HWND window() const { return window_; }

    // The window and every window in it: what a client may ask about.
    [[nodiscard]] std::vector<HWND> windows() const
    {
        std::vector<HWND> all{window_};
        EnumChildWindows(window_, &addWindow, reinterpret_cast<LPARAM>(&all));
        return all;
    }

    // The program's working set in bytes, as the system tells any process; 0 if it cannot.
    [[nodiscard]] std::size_t workingSet() const
    {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        return GetProcessMemoryInfo(process_.hProcess, &counters, sizeof counters) ? counters.WorkingSetSize
                                                                                   : 0;
    }

private:
    static BOOL CALLBACK addWindow(HWND window, LPARAM list)
    {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    }
    static BOOL CALLBACK findWindow(HWND window, LPARAM data)
    {
        auto* program = reinterpret_cast<InspectedProgram*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == program->process_.dwProcessId && IsWindowVisible(window)) {
            program->window_ = window;
            return FALSE;
        }
        return TRUE;
    }

    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

// Seconds on a steady clock.
inline double secondsNow()
{
    LARGE_INTEGER count{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Requests for the program's windows in turn, over and over, as a screen reader goes over a
// window again and again, with what the program's memory did over them.
struct RequestRun {
    int requests = 0;
    // Of them, those answered with an object of the program's own.
    int programsOwn = 0;
    // The growth of the program's working set over them, in bytes (negative if it shrank).
    long long growth = 0;
    double seconds = 0;
    // Answers that differ from the first answer for the same window.
    int changedAnswers = 0;
};

// The requests measured come after the warm-up ones, which bring the program's and the system's
// first allocations for clients about.
inline RequestRun requestInTurn(const InspectedProgram& program, int warmUp, int measured)
{
    const std::vector<HWND> windows = program.windows();
    std::vector<AccessibleAnswer> first;
    for (const HWND window : windows) {
        first.push_back(requestAccessible(window));
    }
    // A screen reader keeps some objects, such as the focused control's, while it asks about
    // others; the client keeps the first object that the program hands over, which keeps the
    // connection that the system makes for it.
    IAccessible* kept = nullptr;
    for (std::size_t i = 0; i < windows.size() && kept == nullptr; ++i) {
        if (first[i].programsOwn) {
            AccessibleObjectFromWindow(windows[i], static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(&kept));
        }
    }
    RequestRun run;
    long long before = 0;
    double start = 0;
    for (int i = 0; i < warmUp + measured; ++i) {
        if (i == warmUp) {
            before = static_cast<long long>(program.workingSet());
            start = secondsNow();
        }
        const std::size_t which = static_cast<std::size_t>(i) % windows.size();
        const AccessibleAnswer answer = requestAccessible(windows[which]);
        if (i >= warmUp) {
            ++run.requests;
            run.programsOwn += answer.programsOwn ? 1 : 0;
            run.changedAnswers += answer == first[which] ? 0 : 1;
        }
    }
    run.seconds = secondsNow() - start;
    run.growth = static_cast<long long>(program.workingSet()) - before;
    if (kept != nullptr) {
        kept->Release();
    }
    return run;
}
