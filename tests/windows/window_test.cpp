// The Windows program's window, created and driven as a user would: clicks on its buttons, keys
// through the system's input queue, and what the screen shows, read back and set against the
// exercise's own field after the same commands.
//
//     window_test [--dpi DPI] [CASE...]
//
// With --dpi, the screen must have that scale, or no case runs: a run on a screen of another scale
// would pass without testing what it is meant to.

#include "check.h"
#include "exercise/commands.h"
#include "exercise/position.h"
#include "exercise/tick_count.h"
#include "frontend/field_edge.h"
#include "frontend/spoken.h"
#include "screen.h"
#include "unit1.h"

#include <commctrl.h>
#include <oleacc.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using exercise::Colour;
using exercise::Direction;
using exercise::Field;
using exercise::X1;
using exercise::Y1;

namespace {

// The scale that the window is told it moved to, if it was; 0 while it has the screen's.
int movedToDpi = 0;

// The window's scale: the screen's, worked out here rather than taken from the program.
int dpi()
{
    if (movedToDpi != 0) {
        return movedToDpi;
    }
    const HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return value;
}

int scaled(int layoutPixels)
{
    return MulDiv(layoutPixels, dpi(), 96);
}

RECT scaled(const RECT& r)
{
    return {scaled(r.left), scaled(r.top), scaled(r.right), scaled(r.bottom)};
}

// The field's box as the layout gives it, and on this screen.
constexpr RECT fieldLayoutBox{15, 81, 15 + 200, 81 + 200};
RECT fieldBox()
{
    return scaled(fieldLayoutBox);
}

// Each field pixel is a block of the largest whole number of screen pixels not above the scale,
// where a scale within 1/64 below a whole number counts as that number.
int fieldBlock()
{
    const double scale = dpi() / 96.0;
    const int block = static_cast<int>(scale + 1.0 / 64);
    return block > 1 ? block : 1;
}

// Where the square of field pixels starts in the field's box: centred, rounded down.
POINT fieldOrigin()
{
    const RECT box = fieldBox();
    return {(box.right - box.left - 200 * fieldBlock()) / 2, (box.bottom - box.top - 200 * fieldBlock()) / 2};
}

// What shows in the block around the field's square: a frame where the window is nearly as light
// as the field, in the window's text colour kept readable, and otherwise the window.
Colour fieldFrame()
{
    const auto rgb = [](const Colour& c) { return frontend::Rgb{c.red, c.green, c.blue}; };
    const Colour window = systemColour(COLOR_BTNFACE);
    if (!frontend::fieldNeedsEdge(rgb(window))) {
        return window;
    }
    const frontend::Rgb edge = frontend::fieldEdgeColour(rgb(window), rgb(systemColour(COLOR_WINDOWTEXT)));
    return {edge.red, edge.green, edge.blue};
}

std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A control's box in its parent's client area.
RECT placeOf(HWND control)
{
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    return box;
}

SIZE sizeOf(HWND window)
{
    RECT box{};
    GetWindowRect(window, &box);
    return {box.right - box.left, box.bottom - box.top};
}

// The size of a text in the system's message font: the window's default font.
SIZE textExtent(const std::wstring& text)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW textMetrics{};
    GetTextMetricsW(dc, &textMetrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return {size.cx, textMetrics.tmHeight};
}

// The core's own field after the same commands as the window's. The commands work on the
// program-wide position, so each replayed command swaps the replay's own position in and out.
class Replay final {
public:
    void setUp(std::uint64_t tick)
    {
        run([&] { exercise::setUp(field_, tick); });
    }
    void step(Direction direction)
    {
        run([&] { changed_ = exercise::step(field_, direction).changed; });
    }
    void result()
    {
        run([&] { exercise::result(field_); });
    }
    [[nodiscard]] const Field& field() const { return field_; }
    [[nodiscard]] std::int32_t x() const { return x_; }
    [[nodiscard]] std::int32_t y() const { return y_; }
    // The box of field pixels that the last step wrote.
    [[nodiscard]] const exercise::Rect& changed() const { return changed_; }

private:
    template <typename Command>
    void run(Command command)
    {
        std::swap(x_, X1);
        std::swap(y_, Y1);
        command();
        std::swap(x_, X1);
        std::swap(y_, Y1);
    }

    Field field_;
    exercise::Rect changed_;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

// Each test gets a new window, shown and in front, at the start of the program's life.
class Fixture final {
public:
    Fixture()
        : form_(newForm())
    {
        form_->show(SW_SHOWNORMAL);
        SetForegroundWindow(form_->handle());
        pumpUntil(
            [&] { return GetForegroundWindow() == form_->handle() && IsWindowVisible(form_->handle()); });
        pump();
    }
    ~Fixture()
    {
        form_.reset();
        pump();
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    TForm1& form() { return *form_; }

    // Hands the queued messages to the window, as its message loop does.
    void pump()
    {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                continue;
            }
            if (!form_ || !form_->translateKeys(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

    template <typename Done>
    bool pumpUntil(Done done, DWORD milliseconds = 5000)
    {
        const DWORD start = GetTickCount();
        for (;;) {
            pump();
            if (done()) {
                return true;
            }
            if (GetTickCount() - start > milliseconds) {
                return false;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }

    void click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

    // Presses and releases keys through the system's input queue; a key given several times in a
    // row before its release is held, and repeats.
    void keys(std::initializer_list<std::pair<WORD, bool>> strokes)
    {
        for (const auto& [key, down] : strokes) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
            SendInput(1, &input, sizeof input);
        }
    }

    // Whether the screen shows the field's box, within a few seconds: the field's raster, each
    // field pixel as a block, centred in the box, and the window's background around it. A
    // mismatch is reported with its first pixel.
    bool screenShows(const Field& field, const std::string& after)
    {
        const int block = fieldBlock();
        const POINT origin = fieldOrigin();
        const RECT box = fieldBox();
        const Colour background = systemColour(COLOR_BTNFACE);
        const Colour frame = fieldFrame();
        int mismatches = 0;
        std::string first;
        pumpUntil([&] {
            const ScreenGrab shown = ScreenGrab::ofClientArea(form_->Image1->handle());
            mismatches = 0;
            if (shown.width() != box.right - box.left || shown.height() != box.bottom - box.top) {
                first = "the field's box shows " + std::to_string(shown.width()) + " by "
                    + std::to_string(shown.height());
                mismatches = -1;
                return false;
            }
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const int fieldX = x - origin.x;
                    const int fieldY = y - origin.y;
                    const bool inField = fieldX >= 0 && fieldX < Field::Width * block && fieldY >= 0
                        && fieldY < Field::Height * block;
                    const bool inFrame = fieldX >= -block && fieldX < (Field::Width + 1) * block
                        && fieldY >= -block && fieldY < (Field::Height + 1) * block;
                    const Colour want = inField ? field.pixel(fieldX / block, fieldY / block)
                        : inFrame               ? frame
                                                : background;
                    const Colour got = shown.at(x, y);
                    if (!(want == got)) {
                        if (mismatches++ == 0) {
                            first = "screen pixel " + std::to_string(x) + "," + std::to_string(y) + " is "
                                + std::to_string(got.red) + "," + std::to_string(got.green) + ","
                                + std::to_string(got.blue);
                        }
                    }
                }
            }
            return mismatches == 0;
        });
        if (mismatches != 0) {
            check::fail(__FILE__, __LINE__,
                        "after " + after + " the field on screen differs from the exercise's in "
                            + std::to_string(mismatches) + " pixels; first: " + first);
        }
        return mismatches == 0;
    }

    // The part of the field's window that waits to be painted.
    RECT fieldToRepaint()
    {
        RECT invalid{};
        GetUpdateRect(form_->Image1->handle(), &invalid, FALSE);
        return invalid;
    }

    // The set-up, clicked; the replay is taken through the same set-up. The set-up seeds with the
    // tick count of its moment, which is read just before and just after the click: the one tick
    // between them whose set-up the window shows is the window's.
    bool clickSetUp(Replay& replay)
    {
        const std::uint64_t before = exercise::tickCount();
        click(form_->BitBtn1);
        const std::uint64_t after = exercise::tickCount();
        for (std::uint64_t tick = before; tick <= after; ++tick) {
            Replay candidate = replay;
            candidate.setUp(tick);
            if (candidate.x() == X1 && candidate.y() == Y1) {
                replay = candidate;
                return screenShows(replay.field(), "the set-up");
            }
        }
        check::fail(__FILE__, __LINE__,
                    "no tick between the click's start and end gives the window's set-up");
        return false;
    }

private:
    // At the start of the program's life: the position at the origin.
    static std::unique_ptr<TForm1> newForm()
    {
        X1 = 0;
        Y1 = 0;
        return std::make_unique<TForm1>(ScreenScale::ofScreen());
    }

    std::unique_ptr<TForm1> form_;
};

// A box of field pixels as the field's window shows it.
RECT onScreen(const exercise::Rect& box)
{
    const POINT origin = fieldOrigin();
    const auto shown
        = [](std::int64_t edge, LONG from) { return static_cast<LONG>(from + edge * fieldBlock()); };
    return {shown(box.left, origin.x), shown(box.top, origin.y), shown(box.right, origin.x),
            shown(box.bottom, origin.y)};
}

struct Arrow {
    HWND TForm1::*button;
    Direction direction;
    WORD key;
};

const std::array<Arrow, 4> arrows{{
    {&TForm1::BitBtn2, Direction::Up, VK_UP},
    {&TForm1::BitBtn3, Direction::Down, VK_DOWN},
    {&TForm1::BitBtn4, Direction::Left, VK_LEFT},
    {&TForm1::BitBtn5, Direction::Right, VK_RIGHT},
}};

void windowHasItsCaptionSizeAndPlace()
{
    Fixture fixture;
    const HWND window = fixture.form().handle();
    CHECK_EQ(textOf(window), std::wstring(L"Управление без обратной связи"));
    RECT client{};
    GetClientRect(window, &client);
    CHECK_EQ(client, scaled(RECT{0, 0, 540, 437}));
    RECT frame{};
    GetWindowRect(window, &frame);
    CHECK_EQ((POINT{frame.left, frame.top}), (POINT{scaled(234), scaled(157)}));
    // Aware of the screen's scale from the manifest alone, so that Windows never stretches it.
    CHECK(IsProcessDPIAware());
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    CHECK((style & WS_THICKFRAME) && (style & WS_MAXIMIZEBOX) && (style & WS_MINIMIZEBOX)
          && (style & WS_SYSMENU));
}

void controlsSitWhereTheLayoutPutsThem()
{
    Fixture fixture;
    TForm1& form = fixture.form();
    struct Expected {
        HWND control;
        RECT place;
        const wchar_t* caption;
    };
    const Expected buttons[] = {
        {form.BitBtn1, {242, 21, 242 + 264, 21 + 52}, L"Управляемый объект и мишень"},
        {form.BitBtn2, {334, 111, 334 + 41, 111 + 32}, L"^"},
        {form.BitBtn3, {335, 217, 335 + 42, 217 + 34}, L"V"},
        {form.BitBtn4, {275, 158, 275 + 33, 158 + 34}, L"<"},
        {form.BitBtn5, {394, 159, 394 + 34, 159 + 30}, L">"},
        {form.BitBtn6, {293, 306, 293 + 161, 306 + 39}, L"Результат"},
    };
    for (const Expected& button : buttons) {
        const std::string name = check::utf8(button.caption);
        CHECK_EQ_AT(GetParent(button.control), form.handle(), name);
        CHECK_EQ_AT(placeOf(button.control), scaled(button.place), name);
        CHECK_EQ_AT(textOf(button.control), std::wstring(button.caption), name);
        wchar_t className[32]{};
        GetClassNameW(button.control, className, 32);
        CHECK_EQ_AT(std::wstring(className), std::wstring(L"Button"), name);
        const LONG style = GetWindowLongW(button.control, GWL_STYLE);
        CHECK_EQ_AT(style & BS_TYPEMASK, BS_PUSHBUTTON, name);
        CHECK_EQ_AT((style & WS_TABSTOP) != 0, true, name);
    }
    // The field's box scales as the controls do, whatever the size of its blocks.
    CHECK_EQ(placeOf(form.Image1->handle()), fieldBox());
}

void labelsFitTheirTextAndHaveTheirBackgrounds()
{
    Fixture fixture;
    TForm1& form = fixture.form();
    struct Expected {
        HWND label;
        POINT place;
        const wchar_t* text;
        int background; // a system colour
    };
    const Expected labels[] = {
        {form.Label1, {16, 319}, L"X=  ", COLOR_BTNFACE},
        {form.Label2, {48, 320}, L"Label2", COLOR_WINDOW},
        {form.Label3, {13, 347}, L"Y=  ", COLOR_BTNFACE},
        {form.Label4, {49, 346}, L"Label4", COLOR_HIGHLIGHTTEXT},
    };
    fixture.pump();
    for (const Expected& expected : labels) {
        const std::string name = check::utf8(expected.text);
        const RECT place = placeOf(expected.label);
        CHECK_EQ_AT((POINT{place.left, place.top}),
                    (POINT{scaled(expected.place.x), scaled(expected.place.y)}), name);
        CHECK_EQ_AT(textOf(expected.label), std::wstring(expected.text), name);
        CHECK_EQ_AT(sizeOf(expected.label), textExtent(expected.text), name);
        // On screen: the background in the label's colour, and text in a colour that stands out
        // from it.
        const ScreenGrab shown = ScreenGrab::ofClientArea(expected.label);
        const Colour background = systemColour(expected.background);
        int backgroundPixels = 0;
        int farPixels = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const Colour c = shown.at(x, y);
                backgroundPixels += c == background ? 1 : 0;
                const int distance = std::abs(c.red - background.red) + std::abs(c.green - background.green)
                    + std::abs(c.blue - background.blue);
                farPixels += distance > 250 ? 1 : 0;
            }
        }
        CHECK_EQ_AT(backgroundPixels > shown.width() * shown.height() / 2, true, name + ": background");
        CHECK_EQ_AT(farPixels > 5, true, name + ": readable text");
    }
    // The window's background differs from the read-outs', so the opaque ones show as such.
    CHECK(!(systemColour(COLOR_BTNFACE) == systemColour(COLOR_WINDOW)));
}

BOOL CALLBACK findToolTips(HWND window, LPARAM found)
{
    wchar_t className[64]{};
    GetClassNameW(window, className, 64);
    if (std::wstring(className) == TOOLTIPS_CLASSW) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Whether the accessible object of the control has the name and the role (0: the system's own
// role for the control), and otherwise is the system's own object for the control.
void checkAccessibleName(HWND control, const wchar_t* expected, LONG expectedRole = 0)
{
    const std::string name = check::utf8(expected);
    IAccessible* accessible = nullptr;
    if (!CHECK(
            SUCCEEDED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&accessible))))) {
        return;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR accessibleName = nullptr;
    CHECK_EQ_AT(accessible->get_accName(self, &accessibleName), S_OK, name);
    CHECK_EQ_AT(std::wstring(accessibleName != nullptr ? accessibleName : L""), std::wstring(expected), name);
    SysFreeString(accessibleName);
    IAccessible* standard = nullptr;
    if (CHECK(SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                                  reinterpret_cast<void**>(&standard))))) {
        VARIANT role{};
        VARIANT standardRole{};
        CHECK_EQ_AT(accessible->get_accRole(self, &role), S_OK, name);
        standard->get_accRole(self, &standardRole);
        CHECK_EQ_AT(role.lVal, expectedRole != 0 ? expectedRole : standardRole.lVal, name);
        standard->Release();
    }
    accessible->Release();
}

void controlsHaveAccessibleNamesAndToolTips()
{
    Fixture fixture;
    const TForm1& form = fixture.form();
    struct Expected {
        HWND control;
        const wchar_t* name;
        const wchar_t* toolTip;
        LONG role = 0; // 0: the control's standard role
    };
    const Expected controls[] = {
        {form.BitBtn2, L"Вверх", L"Вверх (клавиша ↑)"},
        {form.BitBtn3, L"Вниз", L"Вниз (клавиша ↓)"},
        {form.BitBtn4, L"Влево", L"Влево (клавиша ←)"},
        {form.BitBtn5, L"Вправо", L"Вправо (клавиша →)"},
        {form.Image1->handle(), L"Поле", nullptr, ROLE_SYSTEM_GRAPHIC},
        // Text: the captions without the spaces that pad them on screen; the read-outs are the
        // system's own objects, named by their text.
        {form.Label1, L"X=", nullptr, ROLE_SYSTEM_STATICTEXT},
        {form.Label3, L"Y=", nullptr, ROLE_SYSTEM_STATICTEXT},
        {form.Label2, L"Label2", nullptr},
        {form.Label4, L"Label4", nullptr},
    };
    HWND toolTips = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &findToolTips, reinterpret_cast<LPARAM>(&toolTips));
    if (!CHECK(toolTips != nullptr)) {
        return;
    }
    for (const Expected& expected : controls) {
        checkAccessibleName(expected.control, expected.name, expected.role);
        if (expected.toolTip == nullptr) {
            continue;
        }
        // The pointer rests on the button, and its tooltip shows.
        RECT box{};
        GetWindowRect(expected.control, &box);
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dx = MulDiv((box.left + box.right) / 2, 65536, GetSystemMetrics(SM_CXSCREEN));
        move.mi.dy = MulDiv((box.top + box.bottom) / 2, 65536, GetSystemMetrics(SM_CYSCREEN));
        move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &move, sizeof move);
        TTTOOLINFOW current{};
        current.cbSize = sizeof current;
        const bool shown = fixture.pumpUntil([&] {
            return IsWindowVisible(toolTips)
                && SendMessageW(toolTips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current))
                && current.uId == reinterpret_cast<UINT_PTR>(expected.control);
        });
        CHECK_EQ_AT(shown, true, check::utf8(expected.name) + ": tooltip shown");
        std::wstring text(256, L'\0');
        current.lpszText = text.data();
        SendMessageW(toolTips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&current));
        text.resize(text.find(L'\0'));
        CHECK_EQ_AT(text, std::wstring(expected.toolTip), check::utf8(expected.name));
        CHECK_EQ_AT(textOf(toolTips), std::wstring(expected.toolTip),
                    check::utf8(expected.name) + ": on screen");
    }
}

void fieldIsEmptyUntilTheFirstCommand()
{
    Fixture fixture;
    const Colour background = systemColour(COLOR_BTNFACE);
    int others = -1;
    fixture.pumpUntil([&] {
        const ScreenGrab shown = ScreenGrab::ofClientArea(fixture.form().Image1->handle());
        others = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                others += shown.at(x, y) == background ? 0 : 1;
            }
        }
        return others == 0;
    });
    CHECK_EQ(others, 0);
    CHECK(!fixture.form().Image1->field().hasSurface());
}

void setUpStepsAndResultShowTheExercisesField()
{
    Fixture fixture;
    TForm1& form = fixture.form();
    Replay replay;
    if (!fixture.clickSetUp(replay)) {
        return;
    }
    CHECK(X1 >= 0 && X1 < 200 && Y1 >= 0 && Y1 < 200);
    CHECK_EQ(textOf(form.Label2), std::wstring(L"Label2"));
    CHECK_EQ(textOf(form.Label4), std::wstring(L"Label4"));

    // A track with every direction; each step repaints what it wrote and nothing else.
    const std::array<Direction, 12> track{Direction::Right, Direction::Right, Direction::Right,
                                          Direction::Up,    Direction::Up,    Direction::Left,
                                          Direction::Down,  Direction::Down,  Direction::Down,
                                          Direction::Left,  Direction::Left,  Direction::Up};
    for (const Direction direction : track) {
        const Arrow& arrow = arrows[static_cast<std::size_t>(direction)];
        fixture.pump();
        fixture.click(form.*arrow.button);
        replay.step(direction);
        CHECK_EQ(fixture.fieldToRepaint(), onScreen(replay.changed()));
        if (!fixture.screenShows(replay.field(), "a step")) {
            return;
        }
        CHECK_EQ(textOf(form.Label2), std::to_wstring(replay.x()));
        CHECK_EQ(textOf(form.Label4), std::to_wstring(replay.y()));
    }
    fixture.click(form.BitBtn6);
    replay.result();
    fixture.screenShows(replay.field(), "the result");
    CHECK_EQ(textOf(form.Label2), std::to_wstring(replay.x()));

    // Minimised and restored, the window shows the field as it was.
    ShowWindow(form.handle(), SW_MINIMIZE);
    fixture.pumpUntil([&] { return IsIconic(form.handle()) != 0; });
    ShowWindow(form.handle(), SW_RESTORE);
    fixture.pumpUntil([&] { return IsIconic(form.handle()) == 0; });
    fixture.screenShows(replay.field(), "minimising and restoring");
}

void stepsBeforeAnySetUpStartAtTheOrigin()
{
    Fixture fixture;
    const TForm1& form = fixture.form();
    Replay replay;
    fixture.click(form.BitBtn2);
    replay.step(Direction::Up);
    CHECK_EQ(textOf(form.Label2), std::wstring(L"0"));
    CHECK_EQ(textOf(form.Label4), std::wstring(L"-1"));
    fixture.screenShows(replay.field(), "\"^\" right after start-up");

    // Above the field's corner the mark is cut on two sides, and so is what is repainted.
    fixture.pump();
    fixture.click(form.BitBtn5);
    replay.step(Direction::Right);
    CHECK_EQ(fixture.fieldToRepaint(), onScreen(exercise::Rect{0, 0, 3, 2}));
    fixture.screenShows(replay.field(), "\">\" above the corner");
}

void arrowKeysSteerFromAnyControlOneStepPerRepeat()
{
    Fixture fixture;
    const TForm1& form = fixture.form();
    for (HWND focus : {form.BitBtn1, form.BitBtn6, form.BitBtn2}) {
        SetFocus(focus);
        for (const Arrow& arrow : arrows) {
            const std::int32_t x = X1;
            const std::int32_t y = Y1;
            // One press and four auto-repeats, then the release: five steps.
            fixture.keys({{arrow.key, true},
                          {arrow.key, true},
                          {arrow.key, true},
                          {arrow.key, true},
                          {arrow.key, true},
                          {arrow.key, false}});
            const std::int32_t dx = arrow.direction == Direction::Left ? -5
                : arrow.direction == Direction::Right                  ? 5
                                                                       : 0;
            const std::int32_t dy = arrow.direction == Direction::Up ? -5
                : arrow.direction == Direction::Down                 ? 5
                                                                     : 0;
            CHECK_EQ(fixture.pumpUntil([&] { return X1 == x + dx && Y1 == y + dy; }), true);
            // Nothing queued may add a step more.
            fixture.pump();
            CHECK_EQ(X1, x + dx);
            CHECK_EQ(Y1, y + dy);
            CHECK_EQ(GetFocus(), focus);
        }
    }
    CHECK_EQ(textOf(form.Label2), std::to_wstring(X1));
    CHECK_EQ(textOf(form.Label4), std::to_wstring(Y1));
}

void tabWalksTheButtonsAndSpacePressesTheFocusedOne()
{
    Fixture fixture;
    TForm1& form = fixture.form();
    CHECK_EQ(GetFocus(), form.BitBtn1);
    const HWND order[] = {form.BitBtn2, form.BitBtn3, form.BitBtn4, form.BitBtn5, form.BitBtn6, form.BitBtn1};
    for (const HWND next : order) {
        fixture.keys({{VK_TAB, true}, {VK_TAB, false}});
        CHECK_EQ(fixture.pumpUntil([&] { return GetFocus() == next; }), true);
    }
    // Shift+Tab goes back.
    fixture.keys({{VK_SHIFT, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_SHIFT, false}});
    CHECK_EQ(fixture.pumpUntil([&] { return GetFocus() == form.BitBtn6; }), true);

    Replay replay;
    SetFocus(form.BitBtn5);
    fixture.keys({{VK_SPACE, true}, {VK_SPACE, false}});
    replay.step(Direction::Right);
    CHECK_EQ(fixture.pumpUntil([&] { return X1 == 1; }), true);
    SetFocus(form.BitBtn6);
    fixture.keys({{VK_SPACE, true}, {VK_SPACE, false}});
    replay.result();
    fixture.screenShows(replay.field(), "Space on \">\" and on \"Результат\"");
    CHECK_EQ(X1, 1);
}

void spaceAndEnterPressTheFocusedButton()
{
    Fixture fixture;
    TForm1& form = fixture.form();
    struct Press {
        HWND TForm1::*button;
        std::int32_t dx;
        std::int32_t dy;
        // What the button's command announces at once, for the position after it; none for a step.
        std::string (*announced)(std::int32_t, std::int32_t);
    };
    const Press presses[] = {
        {&TForm1::BitBtn1, 0, 0, &frontend::setUpAnnouncement},
        {&TForm1::BitBtn2, 0, -1, nullptr},
        {&TForm1::BitBtn3, 0, 1, nullptr},
        {&TForm1::BitBtn4, -1, 0, nullptr},
        {&TForm1::BitBtn5, 1, 0, nullptr},
        {&TForm1::BitBtn6, 0, 0, &frontend::resultAnnouncement},
    };
    for (const WORD key : std::array<WORD, 2>{VK_SPACE, VK_RETURN}) {
        for (const Press& press : presses) {
            const HWND button = form.*press.button;
            const std::string name
                = check::utf8(textOf(button)) + (key == VK_SPACE ? " by Space" : " by Enter");
            SetFocus(button);
            fixture.pump();
            // The last announcement is forgotten; the control is there from the first on.
            if (form.spoken->announcements() != nullptr) {
                SetWindowTextW(form.spoken->announcements(), L"");
            }
            const auto announced = [&] {
                const HWND announcements = form.spoken->announcements();
                return announcements != nullptr ? textOf(announcements) : std::wstring();
            };
            const std::int32_t x = X1;
            const std::int32_t y = Y1;
            fixture.keys({{key, true}, {key, false}});
            if (press.announced != nullptr) {
                const bool said = fixture.pumpUntil([&] { return !announced().empty(); });
                CHECK_EQ_AT(said, true, name);
                CHECK_EQ_AT(check::utf8(announced()), press.announced(X1, Y1), name);
            } else {
                CHECK_EQ_AT(fixture.pumpUntil([&] { return X1 == x + press.dx && Y1 == y + press.dy; }), true,
                            name);
            }
            // Once: nothing queued presses it again.
            fixture.pumpUntil([] { return false; }, 100);
            if (press.announced == nullptr) {
                CHECK_EQ_AT((POINT{X1, Y1}), (POINT{x + press.dx, y + press.dy}), name);
            }
            CHECK_EQ_AT(GetFocus(), button, name);
        }
    }
}

void readOutsGrowWithTheirText()
{
    Fixture fixture;
    const TForm1& form = fixture.form();
    const SIZE before = sizeOf(form.Label2);
    X1 = INT_MIN + 1;
    Y1 = INT_MAX;
    fixture.click(form.BitBtn4);
    fixture.click(form.BitBtn3);
    fixture.pump();
    for (const HWND readOut : {form.Label2, form.Label4}) {
        CHECK_EQ(textOf(readOut), std::wstring(L"-2147483648"));
        CHECK_EQ(sizeOf(readOut), textExtent(L"-2147483648"));
        CHECK(sizeOf(readOut).cx > before.cx);
    }
    // Back to a short text, the label shrinks again and the window's background shows where the
    // long text was.
    const RECT wide = placeOf(form.Label2);
    X1 = 4;
    fixture.click(form.BitBtn5);
    CHECK_EQ(textOf(form.Label2), std::wstring(L"5"));
    CHECK_EQ(sizeOf(form.Label2), textExtent(L"5"));
    const Colour background = systemColour(COLOR_BTNFACE);
    const RECT place = placeOf(form.Label2);
    bool cleared = false;
    fixture.pumpUntil([&] {
        const ScreenGrab window = ScreenGrab::ofClientArea(form.handle());
        cleared = true;
        for (int x = place.right; x < wide.right; ++x) {
            for (int y = wide.top; y < wide.bottom; ++y) {
                cleared = cleared && window.at(x, y) == background;
            }
        }
        return cleared;
    });
    CHECK(cleared);
}

// Moved to a screen of another scale, the window lays itself out again there, and back.
void movingToAnotherScaleLaysTheWindowOut()
{
    Fixture fixture;
    TForm1& form = fixture.form();
    Replay replay;
    if (!fixture.clickSetUp(replay)) {
        return;
    }
    const int screenDpi = dpi();
    const SIZE readOut = sizeOf(form.Label2);
    for (const int newDpi : {screenDpi * 2, screenDpi * 3 / 2, screenDpi}) {
        const std::string at = std::to_string(newDpi) + " DPI";
        movedToDpi = newDpi;
        // As Windows does: the frame for the new scale, at the window's place.
        RECT frame{0, 0, scaled(540), scaled(437)};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(form.handle(), GWL_STYLE)), FALSE, 0);
        RECT place{};
        GetWindowRect(form.handle(), &place);
        OffsetRect(&frame, place.left - frame.left, place.top - frame.top);
        SendMessageW(form.handle(), 0x02E0, MAKEWPARAM(newDpi, newDpi), reinterpret_cast<LPARAM>(&frame));
        fixture.pump();
        RECT client{};
        GetClientRect(form.handle(), &client);
        CHECK_EQ_AT(client, scaled(RECT{0, 0, 540, 437}), at);
        CHECK_EQ_AT(placeOf(form.BitBtn1), scaled(RECT{242, 21, 242 + 264, 21 + 52}), at);
        CHECK_EQ_AT(placeOf(form.BitBtn6), scaled(RECT{293, 306, 293 + 161, 306 + 39}), at);
        CHECK_EQ_AT(placeOf(form.Image1->handle()), fieldBox(), at);
        const RECT label = placeOf(form.Label4);
        CHECK_EQ_AT((POINT{label.left, label.top}), (POINT{scaled(49), scaled(346)}), at);
        // The read-outs' font follows the scale, and the label its text.
        const SIZE grown = sizeOf(form.Label2);
        CHECK_EQ_AT(std::abs(grown.cy - MulDiv(readOut.cy, newDpi, screenDpi)) <= 2, true,
                    at + ": read-out " + check::show(grown));
        fixture.screenShows(replay.field(), "the move to " + at);
    }
    movedToDpi = 0;
    CHECK_EQ(sizeOf(form.Label2), readOut);
}

void resizingMovesNothing()
{
    Fixture fixture;
    TForm1& form = fixture.form();
    const RECT field = placeOf(form.Image1->handle());
    const RECT result = placeOf(form.BitBtn6);
    const RECT readOut = placeOf(form.Label4);
    for (const SIZE size : {SIZE{900, 700}, SIZE{300, 200}}) {
        SetWindowPos(form.handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        fixture.pump();
        CHECK_EQ(sizeOf(form.handle()), size);
        CHECK_EQ(placeOf(form.Image1->handle()), field);
        CHECK_EQ(placeOf(form.BitBtn6), result);
        CHECK_EQ(placeOf(form.Label4), readOut);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // DPI aware through the program's own manifest, which this test carries too.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (argc >= 3 && std::string_view(argv[1]) == "--dpi") {
        const int expected = std::atoi(argv[2]);
        if (!CHECK_EQ(dpi(), expected)) {
            CoUninitialize();
            return 1;
        }
        argc -= 2;
        argv += 2;
    }
    const int failed = check::runCases(
        {
            {"window", windowHasItsCaptionSizeAndPlace},
            {"controls", controlsSitWhereTheLayoutPutsThem},
            {"labels", labelsFitTheirTextAndHaveTheirBackgrounds},
            {"accessibility", controlsHaveAccessibleNamesAndToolTips},
            {"empty_field", fieldIsEmptyUntilTheFirstCommand},
            {"commands", setUpStepsAndResultShowTheExercisesField},
            {"steps_first", stepsBeforeAnySetUpStartAtTheOrigin},
            {"arrow_keys", arrowKeysSteerFromAnyControlOneStepPerRepeat},
            {"tab_and_space", tabWalksTheButtonsAndSpacePressesTheFocusedOne},
            {"space_and_enter", spaceAndEnterPressTheFocusedButton},
            {"label_growth", readOutsGrowWithTheirText},
            {"resizing", resizingMovesNothing},
            {"dpi_change", movingToAnotherScaleLaysTheWindowOut},
        },
        argc, argv);
    CoUninitialize();
    return failed;
}
