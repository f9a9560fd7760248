#include "field_view.h"

#include <algorithm>

using exercise::Field;

namespace {

constexpr wchar_t className[] = L"Project1FieldView";

ATOM registerClass(WNDPROC windowProc)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The main window's background, which is what shows before the field has a surface.
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass);
}

BITMAPINFO rasterFormat()
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = Field::Width;
    format.bmiHeader.biHeight = Field::Height; // bottom row first, the layout GDI reads plainly
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    return format;
}

} // namespace

FieldView::FieldView(HWND parent, const RECT& layoutBox, const ScreenScale& scale)
    : block_(scale.fieldBlock())
{
    static const ATOM atom = registerClass(&FieldView::windowProc);
    const RECT box = scale.toScreen(layoutBox);
    window_ = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_CHILD | WS_VISIBLE, box.left, box.top,
                              Field::Width * block_, Field::Height * block_, parent, nullptr,
                              GetModuleHandleW(nullptr), this);
}

FieldView::~FieldView()
{
    if (IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    }
}

void FieldView::showChanged(const exercise::Rect& changed)
{
    if (changed.isEmpty() || !field_.hasSurface()) {
        return;
    }
    // The box lies within the field, whose edges fit in an int.
    const int left = static_cast<int>(std::clamp<std::int64_t>(changed.left, 0, Field::Width));
    const int top = static_cast<int>(std::clamp<std::int64_t>(changed.top, 0, Field::Height));
    const int right = static_cast<int>(std::clamp<std::int64_t>(changed.right, 0, Field::Width));
    const int bottom = static_cast<int>(std::clamp<std::int64_t>(changed.bottom, 0, Field::Height));
    if (dib_.empty()) {
        dib_.resize(static_cast<std::size_t>(Field::BytesPerLine) * Field::Height);
    }
    const std::uint8_t* raster = field_.bits();
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* from = raster + static_cast<std::size_t>(y) * Field::BytesPerLine;
        std::uint8_t* to
            = dib_.data() + static_cast<std::size_t>(Field::Height - 1 - y) * Field::BytesPerLine;
        for (int x = left; x < right; ++x) {
            const std::size_t at = static_cast<std::size_t>(x) * Field::BytesPerPixel;
            to[at] = from[at + 2];
            to[at + 1] = from[at + 1];
            to[at + 2] = from[at];
        }
    }
    const RECT invalid{left * block_, top * block_, right * block_, bottom * block_};
    InvalidateRect(window_, &invalid, FALSE);
}

LRESULT CALLBACK FieldView::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* view = reinterpret_cast<FieldView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (view != nullptr) {
        switch (message) {
        case WM_ERASEBKGND:
            // Once the field exists it covers the whole window: erasing first would only flicker.
            if (!view->dib_.empty()) {
                return 1;
            }
            break;
        case WM_PAINT:
            view->paint();
            return 0;
        default:
            break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void FieldView::paint()
{
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window_, &paint);
    if (!dib_.empty()) {
        // The invalid area in whole field pixels.
        const int left = std::clamp(static_cast<int>(paint.rcPaint.left) / block_, 0, Field::Width);
        const int top = std::clamp(static_cast<int>(paint.rcPaint.top) / block_, 0, Field::Height);
        const int right
            = std::clamp((static_cast<int>(paint.rcPaint.right) + block_ - 1) / block_, 0, Field::Width);
        const int bottom
            = std::clamp((static_cast<int>(paint.rcPaint.bottom) + block_ - 1) / block_, 0, Field::Height);
        const BITMAPINFO format = rasterFormat();
        const int width = right - left;
        const int height = bottom - top;
        // In a bottom-up raster the source box is counted from the bottom row.
        const int sourceBottom = Field::Height - bottom;
        if (width > 0 && height > 0) {
            if (block_ == 1) {
                SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(width), static_cast<DWORD>(height), left,
                                  sourceBottom, 0, Field::Height, dib_.data(), &format, DIB_RGB_COLORS);
            } else {
                // A whole-number stretch without smoothing: every field pixel a solid block.
                SetStretchBltMode(dc, COLORONCOLOR);
                StretchDIBits(dc, left * block_, top * block_, width * block_, height * block_, left,
                              sourceBottom, width, height, dib_.data(), &format, DIB_RGB_COLORS, SRCCOPY);
            }
        }
    }
    EndPaint(window_, &paint);
}
