// A custom action of the Windows Installer package, run before an upgrade or removal replaces
// the program: asks each running copy of project1.exe to close, as its close box does (WM_CLOSE
// to each of its top-level windows), and waits until they have ended. taskkill, which asks the
// same, returns at once, and the installer would then find the program still running and leave
// the new one to a restart. What has not ended after the wait is left to the installer's own
// handling of files in use; either way the installer's log says what became of the program.

#include <windows.h>

#include <msi.h>
#include <msiquery.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* programName = L"project1.exe";
// Time enough for a program that is asked to close; the installer waits meanwhile.
constexpr DWORD waitMilliseconds = 30000;

struct RunningCopies {
    std::vector<DWORD> processIds;
    std::vector<HANDLE> processes; // to wait on: open for that alone
    std::vector<bool> asked;       // whether a window of it was asked to close
};

RunningCopies runningCopies()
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
        if (CompareStringOrdinal(entry.szExeFile, -1, programName, -1, TRUE) != CSTR_EQUAL) {
            continue;
        }
        if (const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            copies.processIds.push_back(entry.th32ProcessID);
            copies.processes.push_back(process);
            copies.asked.push_back(false);
        }
    }
    CloseHandle(snapshot);
    return copies;
}

// The program's own windows, which have a close box: not those it owns, such as its tooltips.
// Only the windows of this session are seen.
BOOL CALLBACK askToClose(HWND window, LPARAM running)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    auto& copies = *reinterpret_cast<RunningCopies*>(running);
    const auto found = std::find(copies.processIds.begin(), copies.processIds.end(), processId);
    if (found != copies.processIds.end() && GetWindow(window, GW_OWNER) == nullptr
        && PostMessageW(window, WM_CLOSE, 0, 0) != FALSE) {
        copies.asked[static_cast<std::size_t>(found - copies.processIds.begin())] = true;
    }
    return TRUE;
}

// A line in the installer's log.
void log(MSIHANDLE install, const std::wstring& text)
{
    PMSIHANDLE record = MsiCreateRecord(0);
    MsiRecordSetStringW(record, 0, (L"CloseProgram: " + text).c_str());
    MsiProcessMessage(install, INSTALLMESSAGE_INFO, record);
}

} // namespace

extern "C" __declspec(dllexport) UINT __stdcall CloseRunning(MSIHANDLE install)
{
    RunningCopies copies = runningCopies();
    if (copies.processes.empty()) {
        log(install, std::wstring(programName) + L" is not running.");
        return ERROR_SUCCESS;
    }
    EnumWindows(askToClose, reinterpret_cast<LPARAM>(&copies));
    std::vector<HANDLE> asked;
    for (std::size_t i = 0; i < copies.processes.size(); ++i) {
        if (copies.asked[i]) {
            asked.push_back(copies.processes[i]);
        }
    }
    if (!asked.empty()) {
        WaitForMultipleObjects(static_cast<DWORD>(asked.size()), asked.data(), TRUE, waitMilliseconds);
    }
    std::wstring ended;
    std::wstring running;
    std::wstring unreachable;
    for (std::size_t i = 0; i < copies.processes.size(); ++i) {
        const std::wstring id = L" " + std::to_wstring(copies.processIds[i]);
        if (!copies.asked[i]) {
            unreachable += id;
        } else if (WaitForSingleObject(copies.processes[i], 0) == WAIT_OBJECT_0) {
            ended += id;
        } else {
            running += id;
        }
        CloseHandle(copies.processes[i]);
    }
    const std::wstring name = programName;
    if (!ended.empty()) {
        log(install, name + L" was asked to close and has ended (process" + ended + L").");
    }
    if (!running.empty()) {
        log(install, name + L" was asked to close and still runs (process" + running
                         + L"): the files it holds are left to a restart.");
    }
    if (!unreachable.empty()) {
        log(install, name + L" runs with no window in this session (process" + unreachable
                         + L"): it is left to Windows Installer, and with the files it holds to a restart.");
    }
    return ERROR_SUCCESS;
}
