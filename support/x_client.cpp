#include "x_client.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <typename T>
std::unique_ptr<T, decltype(&std::free)> reply(T* raw)
{
    return {raw, &std::free};
}

} // namespace

XClient::XClient()
    : connection_(xcb_connect(nullptr, nullptr))
{
    if (connected()) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
}

XClient::~XClient()
{
    xcb_disconnect(connection_);
}

bool XClient::connected() const
{
    return xcb_connection_has_error(connection_) == 0;
}

xcb_atom_t XClient::atom(const char* name)
{
    const auto answer = reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return answer ? answer->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<xcb_window_t> XClient::viewableTopLevels()
{
    std::vector<xcb_window_t> windows;
    const auto tree = reply(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree) {
        return windows;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const auto attributes = reply(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, children[i]), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect) {
            windows.push_back(children[i]);
        }
    }
    return windows;
}

std::string XClient::title(xcb_window_t window)
{
    const auto answer = reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
        nullptr));
    if (!answer) {
        return {};
    }
    const auto* text = static_cast<const char*>(xcb_get_property_value(answer.get()));
    return {text, static_cast<std::size_t>(xcb_get_property_value_length(answer.get()))};
}

std::string XClient::iconSizes(xcb_window_t window)
{
    // _NET_WM_ICON holds, for each icon, its width and height followed by its pixels.
    const auto answer = reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 0, 1U << 24),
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
        if (!sizes.empty()) {
            sizes += ' ';
        }
        sizes += std::to_string(width);
        sizes += 'x';
        sizes += std::to_string(height);
        i += 2 + static_cast<std::size_t>(width * height);
    }
    return sizes;
}

int XClient::width(xcb_window_t window)
{
    const auto geometry
        = reply(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    return geometry ? geometry->width : 0;
}

std::optional<XClient::Area> XClient::onScreen(xcb_window_t window)
{
    const auto geometry
        = reply(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    // Relative to the root, whichever window manager's frame holds the window.
    const auto corner = reply(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !corner) {
        return std::nullopt;
    }
    return Area{corner->dst_x, corner->dst_y, geometry->width, geometry->height};
}

XClient::Area XClient::screen()
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    return {0, 0, screen->width_in_pixels, screen->height_in_pixels};
}

std::optional<std::uint32_t> XClient::pixel(xcb_window_t window, std::int16_t x, std::int16_t y)
{
    const auto image = reply(xcb_get_image_reply(
        connection_, xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 1, 1, ~0U),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 3) {
        return std::nullopt;
    }
    const std::uint8_t* bytes = xcb_get_image_data(image.get());
    return std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[1]} << 8 | bytes[0];
}

bool XClient::close(xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    const auto error
        = reply(xcb_request_check(connection_,
                                  xcb_send_event_checked(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                         reinterpret_cast<const char*>(&message))));
    return !error;
}
