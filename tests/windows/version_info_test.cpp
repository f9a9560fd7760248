// Reads the version information of a Windows program as Explorer's Details and Task Manager do,
// through Windows' version API, and checks it against the project's.
//
//     version_info_test PROGRAM VERSION COPYRIGHT
//
// PROGRAM may be a path of this machine: under Wine, drive Z: is its root.

#include "check.h"

#include <winver.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::printf("usage: version_info_test PROGRAM VERSION COPYRIGHT\n");
        return 2;
    }
    const std::wstring program = windowsPath(wide(argv[1]));
    const std::wstring version = wide(argv[2]);
    const std::wstring copyright = wide(argv[3]);
    return check::runCases(
        {{"version_information",
          [&] {
              DWORD handle = 0;
              const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &handle);
              if (!CHECK(size > 0)) {
                  return;
              }
              std::vector<unsigned char> data(size);
              if (!CHECK(GetFileVersionInfoW(program.c_str(), 0, size, data.data()))) {
                  return;
              }
              void* value = nullptr;
              UINT length = 0;
              if (CHECK(VerQueryValueW(data.data(), L"\\", &value, &length)
                        && length >= sizeof(VS_FIXEDFILEINFO))) {
                  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
                  const std::wstring numbers = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"."
                      + std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"."
                      + std::to_wstring(HIWORD(fixed->dwFileVersionLS));
                  CHECK_EQ(numbers, version);
                  CHECK_EQ(LOWORD(fixed->dwFileVersionLS), 0);
                  CHECK_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
                  CHECK_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
                  CHECK_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
              }
              // The strings of the one translation the program carries, as Explorer picks them.
              if (!CHECK(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length)
                         && length >= 4)) {
                  return;
              }
              const auto* translation = static_cast<const WORD*>(value);
              CHECK_EQ(translation[0], 0x419); // Russian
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
                  const bool found
                      = VerQueryValueW(data.data(), query.c_str(), &value, &length) && length > 0;
                  CHECK_EQ_AT(found ? std::wstring(static_cast<const wchar_t*>(value))
                                    : std::wstring(L"(none)"),
                              want, check::utf8(name));
              }
          }}},
        1, argv);
}
