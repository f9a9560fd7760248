// The window in each colour scheme of the table that every edition's tests read
// (tests/colour_schemes.txt), as the screen shows it under Wine: the read-outs' text keeps its
// contrast on their backgrounds, and the field's edge is framed in the window's text colour just
// outside the field wherever the table says, the field's own pixels untouched. The schemes are set
// as a high-contrast theme sets them, through the system's colours, and put back afterwards.
//
//     colour_scheme_test TABLE [FOLDER]      (FOLDER: where to leave a screenshot of each, as PPM)

#include "colour_schemes.h"
#include "exercise/position.h"
#include "focus_indicator.h"
#include "frontend/field_edge.h"
#include "read_out_ink.h"
#include "screen.h"
#include "unit1.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using exercise::Colour;

namespace {

const std::map<std::string, int> systemColours{
    {"BTNFACE", COLOR_BTNFACE},       {"BTNTEXT", COLOR_BTNTEXT},     {"WINDOW", COLOR_WINDOW},
    {"WINDOWTEXT", COLOR_WINDOWTEXT}, {"HIGHLIGHT", COLOR_HIGHLIGHT}, {"HIGHLIGHTTEXT", COLOR_HIGHLIGHTTEXT},
};

std::string hex(const Colour& colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// The system's colours as a scheme sets them, for as long as this lives; then those from before.
class SystemColours final {
public:
    explicit SystemColours(const std::map<std::string, std::string>& setUp)
    {
        for (const auto& [name, value] : setUp) {
            const int index = systemColours.at(name);
            const unsigned long colour = colourValue(value);
            indices_.push_back(index);
            before_.push_back(GetSysColor(index));
            wanted_.push_back(RGB((colour >> 16) & 0xff, (colour >> 8) & 0xff, colour & 0xff));
        }
        set(wanted_);
    }
    ~SystemColours() { set(before_); }
    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;

private:
    void set(const std::vector<COLORREF>& colours) const
    {
        if (!indices_.empty()) {
            EXPECT_NE(SetSysColors(static_cast<int>(indices_.size()), indices_.data(), colours.data()), 0);
        }
    }

    std::vector<int> indices_;
    std::vector<COLORREF> before_;
    std::vector<COLORREF> wanted_;
};

void pump()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

template <typename Done>
bool pumpUntil(Done done)
{
    const DWORD start = GetTickCount();
    for (;;) {
        pump();
        if (done()) {
            return true;
        }
        if (GetTickCount() - start > 5000) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// A control's box in its parent's client area.
RECT placeOf(HWND control)
{
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    return box;
}

// A read-out's box of the grab, measured as every edition's tests measure it.
ShownReadOut shownReadOut(const ScreenGrab& shown, const RECT& box)
{
    std::vector<Colour> pixels;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            pixels.push_back(shown.at(x, y));
        }
    }
    return ::shownReadOut(pixels);
}

void saveScreenshot(const ScreenGrab& shown, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", shown.width(), shown.height());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const Colour c = shown.at(x, y);
            const unsigned char bytes[] = {c.red, c.green, c.blue};
            std::fwrite(bytes, 1, 3, file);
        }
    }
    std::fclose(file);
}

void checkScheme(const ColourScheme& scheme, const char* screenshots)
{
    const SystemColours colours(scheme.setUp);
    exercise::X1 = 0;
    exercise::Y1 = 0;
    TForm1 form(ScreenScale::ofScreen());
    form.show(SW_SHOWNORMAL);
    SetForegroundWindow(form.handle());
    // The read-outs as a step leaves them, both showing a number.
    SendMessageW(form.BitBtn1, BM_CLICK, 0, 0);
    SendMessageW(form.BitBtn5, BM_CLICK, 0, 0);
    const exercise::Field& field = form.Image1->field();
    const RECT box = placeOf(form.Image1->handle());
    const POINT origin = form.Image1->fieldOrigin();
    const int block = form.Image1->fieldBlock();
    // The screen shows the window once it has painted the field as the exercise drew it.
    const auto fieldShown = [&] {
        const ScreenGrab shown = ScreenGrab::ofClientArea(form.Image1->handle());
        for (int y = 0; y < exercise::Field::Height; ++y) {
            for (int x = 0; x < exercise::Field::Width; ++x) {
                if (!(shown.at(origin.x + x * block, origin.y + y * block) == field.pixel(x, y))) {
                    return false;
                }
            }
        }
        return true;
    };
    ASSERT_TRUE(pumpUntil(fieldShown)) << scheme.name << ": the field as the exercise drew it";
    const ScreenGrab shown = ScreenGrab::ofClientArea(form.handle());
    if (screenshots != nullptr) {
        saveScreenshot(shown, std::string(screenshots) + "/windows-" + scheme.name + ".ppm");
    }

    const Colour window = shown.at(4, 4);
    for (const auto& [name, label] : {std::pair{"Label2", form.Label2}, std::pair{"Label4", form.Label4}}) {
        const ShownReadOut read = shownReadOut(shown, placeOf(label));
        std::printf("%s, %s: text %s on %s, contrast %.2f\n", scheme.name.c_str(), name,
                    hex(read.ink).c_str(), hex(read.background).c_str(), read.contrast);
        EXPECT_GE(read.contrast, frontend::minimumReadOutContrast) << scheme.name << ", " << name;
    }

    // The frame, or the window's background, on every pixel of the ring a block thick around the
    // field's square, which at a fractional scale lies inside the field's box.
    EXPECT_EQ(frontend::fieldNeedsEdge(window), scheme.edge)
        << scheme.name << ": the rule, on " << hex(window);
    const Colour edge = frontend::fieldEdgeColour(window, systemColour(COLOR_WINDOWTEXT));
    const Colour ring = scheme.edge ? edge : window;
    const RECT square{box.left + origin.x, box.top + origin.y,
                      box.left + origin.x + exercise::Field::Width * block,
                      box.top + origin.y + exercise::Field::Height * block};
    int wrong = 0;
    for (int y = square.top - block; y < square.bottom + block; ++y) {
        for (int x = square.left - block; x < square.right + block; ++x) {
            const bool inField = x >= square.left && x < square.right && y >= square.top && y < square.bottom;
            wrong += !inField && !(shown.at(x, y) == ring) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << scheme.name << ": pixels beside the field not " << hex(ring);
    std::printf("%s: window %s, field's edge %s\n", scheme.name.c_str(), hex(window).c_str(),
                scheme.edge ? hex(ring).c_str() : "not drawn");
}

// The focused button's indicator, as the screen shows it, must reach 3:1 all round the button
// (focus_indicator.h), wherever the focus is.
void checkFocus(const ColourScheme& scheme, const char* screenshots)
{
    const SystemColours colours(scheme.setUp);
    TForm1 form(ScreenScale::ofScreen());
    form.show(SW_SHOWNORMAL);
    SetForegroundWindow(form.handle());
    // As the dialog manager does when Tab moves the focus: from then on the focus shows.
    SendMessageW(form.handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    for (const auto& [name, shown, other] : {std::tuple{"BitBtn1", form.BitBtn1, form.BitBtn6},
                                             std::tuple{"BitBtn2", form.BitBtn2, form.BitBtn1},
                                             std::tuple{"BitBtn6", form.BitBtn6, form.BitBtn1}}) {
        const RECT box = placeOf(shown);
        const auto grabbed = [&](HWND focus) {
            SetFocus(focus);
            // Once the screen has stopped changing.
            std::vector<Colour> last;
            for (int i = 0; i < 50; ++i) {
                pump();
                Sleep(40);
                pump();
                const ScreenGrab screen = ScreenGrab::ofClientArea(form.handle());
                std::vector<Colour> now;
                for (int y = box.top; y < box.bottom; ++y) {
                    for (int x = box.left; x < box.right; ++x) {
                        now.push_back(screen.at(x, y));
                    }
                }
                if (now == last) {
                    break;
                }
                last = std::move(now);
            }
            return last;
        };
        const std::vector<Colour> unfocused = grabbed(other);
        const std::vector<Colour> focused = grabbed(shown);
        ASSERT_EQ(GetFocus(), shown);
        const int width = box.right - box.left;
        const int height = box.bottom - box.top;
        const ShownFocus focus = shownFocus(focused, unfocused, width, height);
        std::printf("%s, %s: focus shows on %d sides of 4, at its weakest %.2f:1\n", scheme.name.c_str(),
                    name, focus.sides, focus.weakest);
        if (screenshots != nullptr) {
            FILE* file = std::fopen(
                (std::string(screenshots) + "/windows-" + scheme.name + "-focus-" + name + ".ppm").c_str(),
                "wb");
            if (file != nullptr) {
                std::fprintf(file, "P6\n%d %d\n255\n", width, height);
                for (const Colour& c : focused) {
                    const unsigned char bytes[] = {c.red, c.green, c.blue};
                    std::fwrite(bytes, 1, 3, file);
                }
                std::fclose(file);
            }
        }
        EXPECT_EQ(focus.sides, 4) << scheme.name << ", " << name
                                  << ": the focus does not show all round at 3:1";
    }
}

// A check of one scheme, as a test.
struct Shown final : testing::Test {
    using Check = void (*)(const ColourScheme&, const char*);
    Shown(Check check, ColourScheme scheme, const char* screenshots)
        : check_(check)
        , scheme_(std::move(scheme))
        , screenshots_(screenshots)
    {
    }
    void TestBody() override
    {
        check_(scheme_, screenshots_);
        pump();
    }
    Check check_;
    ColourScheme scheme_;
    const char* screenshots_;
};

} // namespace

// Two tests for each of the table's Windows schemes, named after it.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: colour_scheme_test TABLE [FOLDER]\n");
        return 2;
    }
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const std::vector<ColourScheme> schemes = colourSchemes(argv[1], "windows");
    if (schemes.empty()) {
        std::fprintf(stderr, "%s: no Windows scheme\n", argv[1]);
        return 1;
    }
    const char* screenshots = argc >= 3 ? argv[2] : nullptr;
    for (const ColourScheme& scheme : schemes) {
        testing::RegisterTest("ColourScheme", scheme.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [scheme, screenshots]() -> testing::Test* {
                                  return new Shown(checkScheme, scheme, screenshots);
                              });
        testing::RegisterTest(
            "FocusIndicator", scheme.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
            [scheme, screenshots]() -> testing::Test* { return new Shown(checkFocus, scheme, screenshots); });
    }
    return RUN_ALL_TESTS();
}
