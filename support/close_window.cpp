// Waits for a top-level window with the given title to be mapped on the X display, prints the
// sizes of the icons it offers the window manager, then asks it to close as a window manager
// would: a WM_DELETE_WINDOW client message.
//
//     close_window TITLE [SECONDS]
//
// Exit status 0 once the message is sent, 1 if no such window appeared in time, 2 on bad use.

#include "x_client.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: close_window TITLE [SECONDS]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    const auto deadline
        = std::chrono::steady_clock::now() + std::chrono::seconds(argc == 3 ? std::atoi(argv[2]) : 20);

    XClient display;
    if (!display.connected()) {
        std::fprintf(stderr, "close_window: cannot connect to the X display\n");
        return 1;
    }
    while (std::chrono::steady_clock::now() < deadline) {
        for (const xcb_window_t window : display.viewableTopLevels()) {
            if (display.title(window) != wanted) {
                continue;
            }
            std::printf("icon sizes: %s\n", display.iconSizes(window).c_str());
            std::fflush(stdout);
            if (!display.close(window)) {
                std::fprintf(stderr, "close_window: the X server refused the message\n");
                return 1;
            }
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fprintf(stderr, "close_window: no window titled \"%s\" appeared\n", wanted.c_str());
    return 1;
}
