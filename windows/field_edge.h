#pragma once

#include <windows.h>

#include <array>
#include <optional>

// Shows where the field ends where the window is nearly as light as the field
// (frontend/field_edge.h): a frame as thick as one field pixel's block, in the window's text
// colour kept readable, around the field's square of blocks, so that the field's own pixels stay
// as the exercise draws them. Where the field's box is larger than the square (at fractional
// scales) the field's window draws the frame in its margin; the part outside the field's window
// is a child window of the main window, shaped to that part alone, so that it covers nothing
// else. It shows once the field does.
class FieldEdge final {
public:
    explicit FieldEdge(HWND parent);
    ~FieldEdge();

    FieldEdge(const FieldEdge&) = delete;
    FieldEdge& operator=(const FieldEdge&) = delete;

    // Shows the part of the frame, given by its outer edges in the parent's client area, that lies
    // outside the field's window.
    void place(const RECT& fieldWindow, const RECT& frame);
    // The field has shown its first pixels, and with them its edge.
    void fieldShown();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    bool shown_ = false;
    bool outside_ = false;
};

// The frame's colour now, or none where the window's background needs no frame: worked out at
// each paint, so that a change of the system's colours takes the frame along with the repaint
// that it brings.
[[nodiscard]] std::optional<COLORREF> fieldEdgeColour();

// Fills the frame's sides with its colour, where one is needed.
void paintFieldEdge(HDC dc, const std::array<RECT, 4>& sides);
