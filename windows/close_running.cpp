// Run by the Windows Installer package before an upgrade or removal replaces the program: asks
// each running copy of the program named on its command line (project1.exe) to close, as its
// close box does (WM_CLOSE to each of its top-level windows), and waits until they have ended.
// taskkill, which asks the same, returns at once, and the installer would then find the program
// still running and leave the new one to a restart. What has not ended after the wait is left to
// the installer's own handling of files in use, which names it in its log. Ends with status 0
// when nothing is left running, 1 otherwise.

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <vector>

namespace {

// Time enough for a program that is asked to close; the installer waits meanwhile.
constexpr DWORD waitMilliseconds = 30000;

struct RunningCopies {
    std::vector<DWORD> processIds;
    std::vector<HANDLE> processes; // to wait on: open for that alone
};

RunningCopies runningCopies(const wchar_t* exeName)
{
    RunningCopies copies;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return copies;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry);
         more != FALSE && copies.processes.size() < MAXIMUM_WAIT_OBJECTS; more = Process32NextW(snapshot, &entry)) {
        if (CompareStringOrdinal(entry.szExeFile, -1, exeName, -1, TRUE) != CSTR_EQUAL) {
            continue;
        }
        if (const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            copies.processIds.push_back(entry.th32ProcessID);
            copies.processes.push_back(process);
        }
    }
    CloseHandle(snapshot);
    return copies;
}

BOOL CALLBACK askToClose(HWND window, LPARAM processIds)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const auto& ids = *reinterpret_cast<const std::vector<DWORD>*>(processIds);
    if (std::find(ids.begin(), ids.end(), processId) != ids.end()) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR exeName, int)
{
    const RunningCopies copies = runningCopies(exeName);
    if (copies.processes.empty()) {
        return 0;
    }
    EnumWindows(askToClose, reinterpret_cast<LPARAM>(&copies.processIds));
    const DWORD waited = WaitForMultipleObjects(static_cast<DWORD>(copies.processes.size()),
                                                copies.processes.data(), TRUE, waitMilliseconds);
    for (const HANDLE process : copies.processes) {
        CloseHandle(process);
    }
    return waited == WAIT_TIMEOUT || waited == WAIT_FAILED ? 1 : 0;
}
