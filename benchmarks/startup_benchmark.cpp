// Starts two programs in turn on the X display, each until its window is mapped and painted,
// then closes the window as a window manager would, and compares the median start-up time and
// peak resident memory of the second with the first.
//
//     startup_benchmark RUNS FLOOR_PROGRAM PROGRAM

#include <xcb/xcb.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
std::unique_ptr<T, decltype(&std::free)> reply(T* raw)
{
    return {raw, &std::free};
}

struct Sample {
    double milliseconds;
    long peakKilobytes;
};

class Display {
public:
    Display()
        : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_)) {
            std::fprintf(stderr, "startup_benchmark: cannot connect to the X display\n");
            std::exit(1);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        protocols_ = atom("WM_PROTOCOLS");
        deleteWindow_ = atom("WM_DELETE_WINDOW");
    }

    ~Display() { xcb_disconnect(connection_); }

    // A mapped top-level window whose pixel at (4, 4) is no longer the black of the empty screen:
    // Qt has painted it.
    std::optional<xcb_window_t> paintedWindow()
    {
        const auto tree
            = reply(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        if (!tree) {
            return std::nullopt;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const auto attributes = reply(xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, children[i]), nullptr));
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE
                || attributes->override_redirect) {
                continue;
            }
            const auto geometry = reply(
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, children[i]), nullptr));
            if (!geometry || geometry->width < 100) {
                continue;
            }
            const auto image = reply(xcb_get_image_reply(
                connection_,
                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, children[i], 4, 4, 1, 1, ~0U),
                nullptr));
            if (!image || xcb_get_image_data_length(image.get()) < 3) {
                continue;
            }
            const std::uint8_t* pixel = xcb_get_image_data(image.get());
            if (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0) {
                return children[i];
            }
        }
        return std::nullopt;
    }

    void close(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols_;
        message.data.data32[0] = deleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        std::free(xcb_request_check(connection_,
                                    xcb_send_event_checked(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                           reinterpret_cast<const char*>(&message))));
    }

private:
    xcb_atom_t atom(const char* name)
    {
        const auto answer = reply(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr));
        return answer ? answer->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_connection_t* connection_;
    xcb_window_t root_{};
    xcb_atom_t protocols_{};
    xcb_atom_t deleteWindow_{};
};

Sample startOnce(Display& display, const char* program)
{
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    pid_t child = 0;
    // The programs' own diagnostics would only clutter the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto started = Clock::now();
    const int spawned = posix_spawn(&child, program, &quiet, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "startup_benchmark: cannot start %s\n", program);
        std::exit(1);
    }
    std::optional<xcb_window_t> window;
    while (!(window = display.paintedWindow())) {
        if (Clock::now() - started > std::chrono::seconds(30)) {
            std::fprintf(stderr, "startup_benchmark: %s showed no painted window\n", program);
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto painted = Clock::now();
    display.close(*window);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_benchmark: %s did not end cleanly\n", program);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(painted - started).count(), usage.ru_maxrss};
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_benchmark RUNS FLOOR_PROGRAM PROGRAM\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const char* programs[] = {argv[2], argv[3]};
    Display display;
    std::vector<double> times[2];
    std::vector<long> memory[2];
    // One unmeasured start each warms the caches; then the two alternate, first one and then the
    // other going first, so that neither always runs right after the other.
    for (const char* program : programs) {
        startOnce(display, program);
    }
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < 2; ++k) {
            const int which = (run + k) % 2;
            const Sample sample = startOnce(display, programs[which]);
            times[which].push_back(sample.milliseconds);
            memory[which].push_back(sample.peakKilobytes);
        }
    }
    const double floorTime = median(times[0]);
    const double time = median(times[1]);
    const long floorMemory = median(memory[0]);
    const long peak = median(memory[1]);
    std::printf("%-34s %12s %12s %8s\n", "median over runs", "bare window", "project1", "ratio");
    std::printf("%-34s %12.1f %12.1f %8.3f\n", "start-up to painted window (ms)", floorTime, time,
                time / floorTime);
    std::printf("%-34s %12ld %12ld %8.3f\n", "peak resident memory (KiB)", floorMemory, peak,
                static_cast<double>(peak) / static_cast<double>(floorMemory));
    std::printf("(%d runs of each, alternated)\n", runs);
    return 0;
}
