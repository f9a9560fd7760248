#include "focus_ring.h"

#include "colour_ref.h"
#include "frontend/read_out_colours.h"

LRESULT drawFocusRing(const NMCUSTOMDRAW& draw, int thickness)
{
    if (draw.dwDrawStage == CDDS_PREPAINT) {
        return CDRF_NOTIFYPOSTPAINT;
    }
    const bool cuesHidden = (SendMessageW(draw.hdr.hwndFrom, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
    if (draw.dwDrawStage != CDDS_POSTPAINT || GetFocus() != draw.hdr.hwndFrom || cuesHidden) {
        return CDRF_DODEFAULT;
    }
    // On the button's edge, clear of the dotted rectangle, which the system may draw after this
    // by inverting pixels. The face is read inside both, left of a centred caption.
    RECT ring = draw.rc;
    COLORREF face = GetPixel(draw.hdc, ring.left + thickness * 3, (ring.top + ring.bottom) / 2);
    if (face == CLR_INVALID) {
        face = GetSysColor(COLOR_BTNFACE);
    }
    const HBRUSH brush
        = CreateSolidBrush(colourRef(frontend::readableOn(rgbOf(face), rgbOf(GetSysColor(COLOR_BTNTEXT)))));
    for (int i = 0; i < thickness; ++i) {
        FrameRect(draw.hdc, &ring, brush);
        InflateRect(&ring, -1, -1);
    }
    DeleteObject(brush);
    return CDRF_DODEFAULT;
}
