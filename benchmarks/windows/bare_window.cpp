// The floor for start-up and memory under Wine: a Win32 window with the same controls at the same
// places as the program's, in the same font, built by hand, with no behaviour, no layout file, no
// icon, no tooltips or accessible names and no field raster.

#include <windows.h>

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int showCommand)
{
    // DPI aware through the program's manifest, which this window carries too.
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassExW(&windowClass);

    RECT frame{0, 0, 540, 437};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const HWND window = CreateWindowExW(
        0, L"BareWindow", L"Управление без обратной связи", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 234, 157,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);

    CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 15, 81, 200, 200, window, nullptr, instance,
                    nullptr);
    const struct {
        int x, y, width, height;
        const wchar_t* caption;
    } buttons[] = {
        {242, 21, 264, 52, L"Управляемый объект и мишень"},
        {334, 111, 41, 32, L"^"},
        {335, 217, 42, 34, L"V"},
        {275, 158, 33, 34, L"<"},
        {394, 159, 34, 30, L">"},
        {293, 306, 161, 39, L"Результат"},
    };
    for (const auto& b : buttons) {
        const HWND button = CreateWindowExW(0, L"BUTTON", b.caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP, b.x,
                                            b.y, b.width, b.height, window, nullptr, instance, nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    const struct {
        int x, y, width;
        const wchar_t* text;
    } labels[] = {
        {16, 319, 21, L"X=  "}, {48, 320, 32, L"Label2"}, {13, 347, 21, L"Y=  "}, {49, 346, 32, L"Label4"}};
    for (const auto& l : labels) {
        const HWND label = CreateWindowExW(0, L"STATIC", l.text, WS_CHILD | WS_VISIBLE, l.x, l.y, l.width, 14,
                                           window, nullptr, instance, nullptr);
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }

    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DeleteObject(font);
    return 0;
}
