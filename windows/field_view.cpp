#include "field_view.h"

#include "frontend/field_geometry.h"
#include "window_class.h"

#include <algorithm>

using exercise::Field;

namespace {

// A box counted from the field's box's corner, counted instead from a point from which that corner
// lies at x, y.
RECT movedBy(const frontend::DeviceBox& inBox, LONG x, LONG y)
{
    return {x + inBox.left, y + inBox.top, x + inBox.right, y + inBox.bottom};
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
    : edge_(parent)
{
    // The main window's background, which is what shows before the field has a surface.
    static const ATOM atom
        = registerWindowClass(L"Project1FieldView", &FieldView::windowProc, COLOR_BTNFACE + 1);
    window_ = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                              GetModuleHandleW(nullptr), this);
    place(layoutBox, scale);
}

void FieldView::place(const RECT& layoutBox, const ScreenScale& scale)
{
    const RECT box = scale.toScreen(layoutBox);
    const frontend::FieldGeometry shown
        = frontend::fieldGeometry(scale.factor(), box.right - box.left, box.bottom - box.top);
    block_ = shown.block;
    // The window covers the box, and the square where it overhangs the box: the field is never cut.
    const RECT view = movedBy(shown.view, box.left, box.top);
    SetWindowPos(window_, nullptr, view.left, view.top, view.right - view.left, view.bottom - view.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the field's box starts in the window: as far in as the window reaches out before it.
    const LONG x = -shown.view.left;
    const LONG y = -shown.view.top;
    origin_ = {x + shown.square.left, y + shown.square.top};
    for (std::size_t side = 0; side < frame_.size(); ++side) {
        frame_[side] = movedBy(shown.frame[side], x, y);
    }
    const frontend::DeviceBox frame{shown.frame[0].left, shown.frame[0].top, shown.frame[1].right,
                                    shown.frame[1].bottom};
    edge_.place(view, movedBy(frame, box.left, box.top));
    InvalidateRect(window_, nullptr, TRUE);
}

RECT FieldView::onScreen(int left, int top, int right, int bottom) const
{
    return {origin_.x + left * block_, origin_.y + top * block_, origin_.x + right * block_,
            origin_.y + bottom * block_};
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
        // The field's edge shows with the field, also in the margin of a box larger than it.
        edge_.fieldShown();
        InvalidateRect(window_, nullptr, TRUE);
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
    const RECT invalid = onScreen(left, top, right, bottom);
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
            // Once the field exists, only the box around it is erased: erasing the field first
            // would only flicker.
            if (!view->dib_.empty()) {
                view->eraseAroundField(reinterpret_cast<HDC>(wParam));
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

void FieldView::eraseAroundField(HDC dc) const
{
    RECT client{};
    GetClientRect(window_, &client);
    const RECT square = onScreen(0, 0, Field::Width, Field::Height);
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, square.left, square.top, square.right, square.bottom);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    paintFieldEdge(dc, frame_);
    RestoreDC(dc, saved);
}

void FieldView::paint()
{
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window_, &paint);
    if (!dib_.empty()) {
        // The invalid area in whole field pixels, counted from the square's corner. A negative
        // coordinate is rounded towards minus infinity before the clamp, so it clamps to zero.
        const auto fieldPixel = [&](LONG screen, LONG origin, int size, bool roundUp) {
            const int from = static_cast<int>(screen - origin) + (roundUp ? block_ - 1 : 0);
            return std::clamp(from >= 0 ? from / block_ : -1, 0, size);
        };
        const int left = fieldPixel(paint.rcPaint.left, origin_.x, Field::Width, false);
        const int top = fieldPixel(paint.rcPaint.top, origin_.y, Field::Height, false);
        const int right = fieldPixel(paint.rcPaint.right, origin_.x, Field::Width, true);
        const int bottom = fieldPixel(paint.rcPaint.bottom, origin_.y, Field::Height, true);
        const BITMAPINFO format = rasterFormat();
        const int width = right - left;
        const int height = bottom - top;
        // In a bottom-up raster the source box is counted from the bottom row.
        const int sourceBottom = Field::Height - bottom;
        if (width > 0 && height > 0) {
            const RECT to = onScreen(left, top, right, bottom);
            if (block_ == 1) {
                SetDIBitsToDevice(dc, to.left, to.top, static_cast<DWORD>(width), static_cast<DWORD>(height),
                                  left, sourceBottom, 0, Field::Height, dib_.data(), &format, DIB_RGB_COLORS);
            } else {
                // A whole-number stretch without smoothing: every field pixel a solid block.
                SetStretchBltMode(dc, COLORONCOLOR);
                StretchDIBits(dc, to.left, to.top, width * block_, height * block_, left, sourceBottom, width,
                              height, dib_.data(), &format, DIB_RGB_COLORS, SRCCOPY);
            }
        }
    }
    EndPaint(window_, &paint);
}
