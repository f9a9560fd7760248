// Waits for a top-level window with the given title to be mapped on the X display, prints the
// sizes of the icons it offers the window manager, then asks it to close as a window manager
// would: a WM_DELETE_WINDOW client message.
//
//     close_window TITLE [SECONDS]
//
// Exit status 0 once the message is sent, 1 if no such window appeared in time, 2 on bad use.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* raw)
{
    return {raw, &std::free};
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto answer = reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return answer ? answer->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string title(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t netWmName, xcb_atom_t utf8)
{
    const auto answer = reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, netWmName, utf8, 0, 1024), nullptr));
    if (!answer) {
        return {};
    }
    const auto* text = static_cast<const char*>(xcb_get_property_value(answer.get()));
    return {text, static_cast<std::size_t>(xcb_get_property_value_length(answer.get()))};
}

// _NET_WM_ICON holds, for each icon, its width and height followed by its pixels.
std::string iconSizes(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t netWmIcon)
{
    const auto answer = reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, netWmIcon, XCB_ATOM_CARDINAL, 0, 1U << 24),
        nullptr));
    if (!answer || answer->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get()));
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(answer.get())) / 4;
    std::string sizes;
    for (std::size_t i = 0; i + 2 <= count;) {
        const std::uint64_t width = values[i];
        const std::uint64_t height = values[i + 1];
        sizes += (sizes.empty() ? "" : " ") + std::to_string(width) + "x" + std::to_string(height);
        i += 2 + static_cast<std::size_t>(width * height);
    }
    return sizes;
}

bool viewable(xcb_connection_t* connection, xcb_window_t window)
{
    const auto answer = reply(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return answer && answer->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: close_window TITLE [SECONDS]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    const auto deadline
        = std::chrono::steady_clock::now() + std::chrono::seconds(argc == 3 ? std::atoi(argv[2]) : 20);

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "close_window: cannot connect to the X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(connection, "WM_DELETE_WINDOW");
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const xcb_atom_t netWmIcon = atom(connection, "_NET_WM_ICON");

    while (std::chrono::steady_clock::now() < deadline) {
        const auto tree = reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
        const xcb_window_t* children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
        const int count = tree ? xcb_query_tree_children_length(tree.get()) : 0;
        for (int i = 0; i < count; ++i) {
            const xcb_window_t window = children[i];
            if (!viewable(connection, window) || title(connection, window, netWmName, utf8) != wanted) {
                continue;
            }
            std::printf("icon sizes: %s\n", iconSizes(connection, window, netWmIcon).c_str());
            std::fflush(stdout);

            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = window;
            message.type = protocols;
            message.data.data32[0] = deleteWindow;
            message.data.data32[1] = XCB_CURRENT_TIME;
            // Wait for the server to take the request: a message merely flushed before the
            // disconnect was seen to be lost on a loaded machine.
            const auto error = reply(
                xcb_request_check(connection,
                                  xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                         reinterpret_cast<const char*>(&message))));
            xcb_disconnect(connection);
            if (error) {
                std::fprintf(stderr, "close_window: the X server refused the message\n");
                return 1;
            }
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fprintf(stderr, "close_window: no window titled \"%s\" appeared\n", wanted.c_str());
    xcb_disconnect(connection);
    return 1;
}
