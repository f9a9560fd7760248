#pragma once

#include <windows.h>

// Shows where the field ends where the window is nearly as light as the field
// (frontend/field_edge.h): a frame as thick as one field pixel in the window's text colour (kept
// readable), just outside the field's window, so that the field's own pixels stay as the exercise draws them. The
// frame is a child window of the main window shaped to the frame alone, so it covers nothing
// else; where the rule asks for no edge it shows the window's background.
class FieldEdge final {
public:
    explicit FieldEdge(HWND parent);
    ~FieldEdge();

    FieldEdge(const FieldEdge&) = delete;
    FieldEdge& operator=(const FieldEdge&) = delete;

    // Frames the box, in the parent's client area, with a frame of the given thickness.
    void place(const RECT& box, int thickness);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
};
