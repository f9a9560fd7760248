// Reads the version information of a Windows program as Explorer's Details and Task Manager do,
// through Windows' version API, and checks it against the project's.
//
//     version_info_test PROGRAM VERSION COPYRIGHT [GTEST_OPTION...]
//
// PROGRAM may be a path of this machine: under Wine, drive Z: is its root.

#include "utf8_text.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <winver.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the command line gives.
std::wstring program;
std::wstring version;
std::wstring copyright;

std::wstring wide(const char* text)
{
    std::wstring out;
    for (; *text != '\0'; ++text) {
        out += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    }
    return out;
}

std::wstring windowsPath(std::wstring path)
{
    if (!path.empty() && path.front() == L'/') {
        path = L"Z:" + path;
    }
    for (wchar_t& c : path) {
        c = c == L'/' ? L'\\' : c;
    }
    return path;
}

TEST(VersionInformation, IsTheProjectsAsExplorerShowsIt)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &handle);
    ASSERT_GT(size, 0U);
    std::vector<unsigned char> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, data.data()));
    void* value = nullptr;
    UINT length = 0;
    const bool fixedFound
        = VerQueryValueW(data.data(), L"\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO);
    EXPECT_TRUE(fixedFound);
    if (fixedFound) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        const std::wstring numbers = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"."
            + std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"."
            + std::to_wstring(HIWORD(fixed->dwFileVersionLS));
        EXPECT_EQ(numbers, version);
        EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), 0);
        EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
        EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    }
    // The strings of the one translation the program carries, as Explorer picks them.
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) && length >= 4);
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], 0x419); // Russian
    wchar_t block[64];
    std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
    const std::pair<const wchar_t*, std::wstring> expected[] = {
        {L"FileDescription", L"Управление без обратной связи"},
        {L"ProductName", L"Управление без обратной связи"},
        {L"CompanyName", L"Steering exercise developers"},
        {L"FileVersion", version},
        {L"ProductVersion", version},
        {L"LegalCopyright", copyright},
        {L"OriginalFilename", L"project1.exe"},
    };
    for (const auto& [name, want] : expected) {
        const std::wstring query = std::wstring(block) + name;
        const bool found = VerQueryValueW(data.data(), query.c_str(), &value, &length) && length > 0;
        EXPECT_EQ(found ? std::wstring(static_cast<const wchar_t*>(value)) : std::wstring(L"(none)"), want)
            << utf8(name);
    }
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 4) {
        std::printf("usage: version_info_test PROGRAM VERSION COPYRIGHT [GTEST_OPTION...]\n");
        return 2;
    }
    program = windowsPath(wide(argv[1]));
    version = wide(argv[2]);
    copyright = wide(argv[3]);
    return RUN_ALL_TESTS();
}
