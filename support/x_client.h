#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the tests and benchmarks ask of an X server about the program's window, and how they
// close it: the way a window manager sees and treats top-level windows.
class XClient final {
public:
    // Connects to the display named by DISPLAY.
    XClient();
    ~XClient();

    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    [[nodiscard]] bool connected() const;

    // The root's children that are mapped and managed (not override-redirect).
    [[nodiscard]] std::vector<xcb_window_t> viewableTopLevels();
    // _NET_WM_NAME, in UTF-8.
    [[nodiscard]] std::string title(xcb_window_t window);
    // The sizes in _NET_WM_ICON, as "WxH" separated by spaces.
    [[nodiscard]] std::string iconSizes(xcb_window_t window);
    // The window's width, 0 if it is gone.
    [[nodiscard]] int width(xcb_window_t window);
    // Where the window lies on the screen, and the screen's size, in the screen's pixels.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    [[nodiscard]] std::optional<Area> onScreen(xcb_window_t window);
    [[nodiscard]] Area screen();
    // The red, green and blue of one pixel of the window's contents.
    [[nodiscard]] std::optional<std::uint32_t> pixel(xcb_window_t window, std::int16_t x, std::int16_t y);
    // Sends WM_DELETE_WINDOW and waits until the server has taken it: a message merely flushed
    // before a disconnect was seen to be lost on a loaded machine.
    bool close(xcb_window_t window);

private:
    xcb_atom_t atom(const char* name);

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};
