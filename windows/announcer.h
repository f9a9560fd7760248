#pragma once

#include <windows.h>

#include <string>

// Has a screen reader say short texts, through what the system offers: UI Automation's
// notification where Windows has it and a client of UI Automation listens, otherwise a live
// region whose name is the text; never both, which would be said twice. The live region is a
// control of no size at the window's corner, made for the first announcement: nothing of it
// shows.
class Announcer final {
public:
    explicit Announcer(HWND parent);
    ~Announcer();

    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // The control that carries the announcements; null until the first.
    [[nodiscard]] HWND handle() const { return region_; }

    // Says the text now.
    void say(const std::string& utf8);

private:
    static LRESULT CALLBACK regionProc(HWND region, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR data);
    // Whether the live region is there, made now if need be.
    bool madeRegion();

    HWND parent_ = nullptr;
    HWND region_ = nullptr;
};
