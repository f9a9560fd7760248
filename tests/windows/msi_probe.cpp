// Asks Windows what an installation left, through the APIs that the installed-programs list and
// Explorer use, and prints it as UTF-8, one item a line, fields separated by tabs.
//
//     msi_probe products UPGRADE_CODE   the installed products of that upgrade code:
//                                       product code, version, name, publisher
//     msi_probe shortcuts               the shortcuts of the Start menu's Programs folders, all
//                                       users' and the user's: file, target, working folder, icon
//     msi_probe window TITLE            waits up to a minute for a visible window of that title
//                                       and prints the id of the process that shows it
//     msi_probe end_session TITLE       asks that window to end as Windows Installer's Restart
//                                       Manager does, to replace its program: WM_QUERYENDSESSION,
//                                       then WM_ENDSESSION, with ENDSESSION_CLOSEAPP

#include "utf8_text.h"

#include <msi.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

namespace {

std::wstring productInfo(const wchar_t* product, const wchar_t* property)
{
    wchar_t value[512]{};
    DWORD size = 512;
    return MsiGetProductInfoW(product, property, value, &size) == ERROR_SUCCESS ? value : L"";
}

int listProducts(const std::wstring& upgradeCode)
{
    wchar_t product[39]{};
    for (DWORD i = 0; MsiEnumRelatedProductsW(upgradeCode.c_str(), 0, i, product) == ERROR_SUCCESS; ++i) {
        std::printf("%s\t%s\t%s\t%s\n", utf8(product).c_str(),
                    utf8(productInfo(product, INSTALLPROPERTY_VERSIONSTRING)).c_str(),
                    utf8(productInfo(product, INSTALLPROPERTY_INSTALLEDPRODUCTNAME)).c_str(),
                    utf8(productInfo(product, INSTALLPROPERTY_PUBLISHER)).c_str());
    }
    return 0;
}

void listShortcutsIn(int folderId)
{
    wchar_t folder[MAX_PATH]{};
    if (FAILED(SHGetFolderPathW(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, folder))) {
        return;
    }
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((std::wstring(folder) + L"\\*.lnk").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring file = std::wstring(folder) + L"\\" + found.cFileName;
        IShellLinkW* link = nullptr;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&link)))) {
            continue;
        }
        IPersistFile* persisted = nullptr;
        wchar_t target[MAX_PATH]{};
        wchar_t workingFolder[MAX_PATH]{};
        wchar_t icon[MAX_PATH]{};
        int iconIndex = 0;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persisted)))
            && SUCCEEDED(persisted->Load(file.c_str(), STGM_READ))) {
            link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
            link->GetWorkingDirectory(workingFolder, MAX_PATH);
            link->GetIconLocation(icon, MAX_PATH, &iconIndex);
        }
        if (persisted != nullptr) {
            persisted->Release();
        }
        link->Release();
        std::printf("%s\t%s\t%s\t%s\n", utf8(file).c_str(), utf8(target).c_str(), utf8(workingFolder).c_str(),
                    utf8(icon).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// The window titled as the command line's third argument, waited for up to a minute.
HWND windowOfTitle()
{
    // The title as given, in UTF-16: main's arguments are in the ANSI code page.
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::wstring title = count == 3 ? arguments[2] : L"";
    LocalFree(arguments);
    for (int attempt = 0; attempt < 1200; ++attempt) {
        const HWND window = FindWindowW(nullptr, title.c_str());
        if (window != nullptr && IsWindowVisible(window)) {
            return window;
        }
        Sleep(50);
    }
    std::fprintf(stderr, "no window titled %s\n", utf8(title).c_str());
    return nullptr;
}

int waitForWindow()
{
    const HWND window = windowOfTitle();
    if (window == nullptr) {
        return 1;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    std::printf("%lu\n", processId);
    return 0;
}

int endSession()
{
    const HWND window = windowOfTitle();
    if (window == nullptr) {
        return 1;
    }
    DWORD_PTR agreed = 0;
    if (SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, 5000, &agreed) == 0
        || agreed == 0) {
        std::fprintf(stderr, "the window refused to end\n");
        return 1;
    }
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, 5000, &ignored);
    return 0;
}

std::wstring wide(const char* text)
{
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "products") {
        return listProducts(wide(argv[2]));
    }
    if (argc == 2 && std::string(argv[1]) == "shortcuts") {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        listShortcutsIn(CSIDL_COMMON_PROGRAMS);
        listShortcutsIn(CSIDL_PROGRAMS);
        CoUninitialize();
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "window") {
        return waitForWindow();
    }
    if (argc == 3 && std::string(argv[1]) == "end_session") {
        return endSession();
    }
    std::fprintf(stderr, "usage: msi_probe products UPGRADE_CODE | msi_probe shortcuts | msi_probe window TITLE"
                         " | msi_probe end_session TITLE\n");
    return 2;
}
