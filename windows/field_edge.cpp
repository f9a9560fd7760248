#include "field_edge.h"

#include "frontend/field_edge.h"

namespace {

constexpr wchar_t className[] = L"Project1FieldEdge";

ATOM registerClass(WNDPROC windowProc)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass);
}

// The system colour that the frame shows now: read at each paint, so that a change of the
// system's colours takes the frame along with the repaint that it brings.
int frameColour()
{
    const COLORREF window = GetSysColor(COLOR_BTNFACE);
    return frontend::fieldNeedsEdge({GetRValue(window), GetGValue(window), GetBValue(window)})
        ? COLOR_WINDOWTEXT
        : COLOR_BTNFACE;
}

} // namespace

FieldEdge::FieldEdge(HWND parent)
{
    static const ATOM atom = registerClass(&FieldEdge::windowProc);
    // Disabled: a frame takes no input and no focus.
    window_ = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0, 0, 0,
                              parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

FieldEdge::~FieldEdge()
{
    if (IsWindow(window_)) {
        DestroyWindow(window_);
    }
}

void FieldEdge::place(const RECT& box, int thickness)
{
    const int width = box.right - box.left + 2 * thickness;
    const int height = box.bottom - box.top + 2 * thickness;
    SetWindowPos(window_, nullptr, box.left - thickness, box.top - thickness, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const HRGN frame = CreateRectRgn(0, 0, width, height);
    const HRGN inside = CreateRectRgn(thickness, thickness, width - thickness, height - thickness);
    CombineRgn(frame, frame, inside, RGN_DIFF);
    DeleteObject(inside);
    // The window owns the region from here on.
    SetWindowRgn(window_, frame, TRUE);
}

LRESULT CALLBACK FieldEdge::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, GetSysColorBrush(frameColour()));
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
