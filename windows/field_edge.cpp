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

frontend::Rgb rgb(COLORREF colour)
{
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The colour that the frame shows now: worked out at each paint, so that a change of the system's
// colours takes the frame along with the repaint that it brings.
COLORREF frameColour()
{
    const frontend::Rgb window = rgb(GetSysColor(COLOR_BTNFACE));
    if (!frontend::fieldNeedsEdge(window)) {
        return GetSysColor(COLOR_BTNFACE);
    }
    const frontend::Rgb edge = frontend::fieldEdgeColour(window, rgb(GetSysColor(COLOR_WINDOWTEXT)));
    return RGB(edge.red, edge.green, edge.blue);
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
        const HBRUSH brush = CreateSolidBrush(frameColour());
        FillRect(dc, &paint.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
