#include "field_edge.h"

#include "colour_ref.h"
#include "frontend/field_edge.h"
#include "window_class.h"

std::optional<COLORREF> fieldEdgeColour()
{
    const frontend::Rgb window = rgbOf(GetSysColor(COLOR_BTNFACE));
    if (!frontend::fieldNeedsEdge(window)) {
        return std::nullopt;
    }
    return colourRef(frontend::fieldEdgeColour(window, rgbOf(GetSysColor(COLOR_WINDOWTEXT))));
}

void paintFieldEdge(HDC dc, const std::array<RECT, 4>& sides)
{
    const std::optional<COLORREF> colour = fieldEdgeColour();
    if (!colour) {
        return;
    }
    const HBRUSH brush = CreateSolidBrush(*colour);
    for (const RECT& side : sides) {
        FillRect(dc, &side, brush);
    }
    DeleteObject(brush);
}

FieldEdge::FieldEdge(HWND parent)
{
    static const ATOM atom = registerWindowClass(L"Project1FieldEdge", &FieldEdge::windowProc);
    // Disabled: a frame takes no input and no focus.
    window_ = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_CHILD | WS_DISABLED, 0, 0, 0, 0, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
}

FieldEdge::~FieldEdge()
{
    if (IsWindow(window_)) {
        DestroyWindow(window_);
    }
}

void FieldEdge::place(const RECT& fieldWindow, const RECT& frame)
{
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window_, nullptr, frame.left, frame.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame less the field's window, in this window's coordinates.
    const HRGN outside = CreateRectRgn(0, 0, width, height);
    const HRGN inBox = CreateRectRgn(fieldWindow.left - frame.left, fieldWindow.top - frame.top,
                                     fieldWindow.right - frame.left, fieldWindow.bottom - frame.top);
    outside_ = CombineRgn(outside, outside, inBox, RGN_DIFF) != NULLREGION;
    DeleteObject(inBox);
    // The window owns the region from here on.
    SetWindowRgn(window_, outside, TRUE);
    ShowWindow(window_, shown_ && outside_ ? SW_SHOWNA : SW_HIDE);
}

void FieldEdge::fieldShown()
{
    if (!shown_) {
        shown_ = true;
        ShowWindow(window_, outside_ ? SW_SHOWNA : SW_HIDE);
    }
}

LRESULT CALLBACK FieldEdge::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(window, &paint);
        const HBRUSH brush = CreateSolidBrush(fieldEdgeColour().value_or(GetSysColor(COLOR_BTNFACE)));
        FillRect(dc, &paint.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
