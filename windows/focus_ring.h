#pragma once

#include <windows.h>

#include <commctrl.h>

// The focused button's ring, drawn over the system's own look: the dotted focus rectangle, every
// other pixel of a thin line, is too faint to find in some schemes. The ring is solid, on the
// button's edge, in the button's text colour kept readable on the face that the button was just
// painted with, which a visual style may draw in colours other than the system's. It shows only
// while the window shows the focus, as the dotted one does: once the keyboard has been used.
//
// The answer to the button's NM_CUSTOMDRAW notification, for its parent to return.
[[nodiscard]] LRESULT drawFocusRing(const NMCUSTOMDRAW& draw, int thickness);
