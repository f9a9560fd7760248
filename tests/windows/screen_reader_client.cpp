// A screen reader's view of the Windows program: a client in a process of its own that starts
// the program, listens to the accessibility events that a Windows screen reader speaks from
// (WinEvents, out of context), reads the objects' names and descriptions through the program's
// accessible objects, and plays a round with the keyboard only.
//
//     screen_reader_client PROGRAM [GTEST_OPTION...]

#include "frontend/field_summary.h"
#include "frontend/spoken.h"
#include "utf8_text.h"
#include "wide_text.h"

#include <gtest/gtest.h>

#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::wstring programPath;
// Where the system has UI Automation's notifications and says a client of it listens, the program
// announces through them, which this client cannot hear; it then reads each announcement from
// the text that the program gives its live region, which it sets for every announcement.
bool announcesThroughUia = false;
// An announcement read that way, as the events are kept.
constexpr DWORD regionTextChanged = 0;

// Windows 8's live-region event, which the headers for Windows 7 lack.
constexpr DWORD liveRegionChanged = 0x8019;

constexpr auto pause = static_cast<DWORD>(frontend::stepAnnouncementPause.count());

std::wstring classOf(HWND window)
{
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

VARIANT self()
{
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

// What an accessible object says of itself.
struct Facts {
    bool found = false;
    std::string name;
    std::string description;
    LONG role = 0;
};

Facts factsOf(IAccessible* accessible, VARIANT child)
{
    Facts facts;
    facts.found = true;
    BSTR text = nullptr;
    if (accessible->get_accName(child, &text) == S_OK && text != nullptr) {
        facts.name = utf8(text);
    }
    SysFreeString(text);
    text = nullptr;
    if (accessible->get_accDescription(child, &text) == S_OK && text != nullptr) {
        facts.description = utf8(text);
    }
    SysFreeString(text);
    VARIANT role{};
    if (accessible->get_accRole(child, &role) == S_OK && role.vt == VT_I4) {
        facts.role = role.lVal;
    }
    return facts;
}

// The window's object, as a client asks for it by its handle.
Facts factsOfWindow(HWND window)
{
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible)))) {
        return {};
    }
    Facts facts = factsOf(accessible, self());
    accessible->Release();
    return facts;
}

// One event as the hook got it, with what the object said right then.
struct Event {
    DWORD type;
    HWND window;
    DWORD tick;
    std::string text; // the name, or for a description change the description
};

const char* nameOf(DWORD type)
{
    switch (type) {
    case EVENT_OBJECT_NAMECHANGE:
        return "EVENT_OBJECT_NAMECHANGE";
    case EVENT_OBJECT_DESCRIPTIONCHANGE:
        return "EVENT_OBJECT_DESCRIPTIONCHANGE";
    case liveRegionChanged:
        return "EVENT_OBJECT_LIVEREGIONCHANGED";
    case regionTextChanged:
        return "the live region's new text";
    default:
        return "?";
    }
}

std::vector<Event>* heard = nullptr;

void CALLBACK onEvent(HWINEVENTHOOK /*hook*/, DWORD type, HWND window, LONG object, LONG child,
                      DWORD /*thread*/, DWORD /*time*/)
{
    if (heard == nullptr || object != OBJID_CLIENT) {
        return;
    }
    Event event{type, window, GetTickCount(), {}};
    IAccessible* accessible = nullptr;
    VARIANT which{};
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                                            &accessible, &which))) {
        const Facts facts = factsOf(accessible, which);
        event.text = type == EVENT_OBJECT_DESCRIPTIONCHANGE ? facts.description : facts.name;
        accessible->Release();
        VariantClear(&which);
    }
    heard->push_back(event);
}

// The program, started afresh for each test, and the client's hooks on its events.
class ScreenReaderClient : public testing::Test {
protected:
    void SetUp() override
    {
        heard = &events_;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + programPath + L"\"";
        ASSERT_TRUE(CreateProcessW(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &program_))
            << "cannot start " << utf8(programPath);
        WaitForInputIdle(program_.hProcess, 10000);
        ASSERT_TRUE(waitFor(
            [&] { return (window_ = programWindow()) != nullptr && IsWindowVisible(window_); }, 20000))
            << "the program shows no window";
        for (const DWORD type : std::array<DWORD, 3>{EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE,
                                                     liveRegionChanged}) {
            hooks_.push_back(SetWinEventHook(type, type, nullptr, &onEvent, program_.dwProcessId, 0,
                                             WINEVENT_OUTOFCONTEXT));
            ASSERT_NE(hooks_.back(), nullptr);
        }
        findControls();
        SetForegroundWindow(window_);
        ASSERT_TRUE(waitFor([&] { return GetForegroundWindow() == window_; }, 5000));
        listen(300);
        events_.clear();
        start_ = GetTickCount();
    }

    void TearDown() override
    {
        for (HWINEVENTHOOK hook : hooks_) {
            UnhookWinEvent(hook);
        }
        heard = nullptr;
        if (program_.hProcess != nullptr) {
            if (IsWindow(window_)) {
                PostMessageW(window_, WM_CLOSE, 0, 0);
            }
            if (WaitForSingleObject(program_.hProcess, 10000) != WAIT_OBJECT_0) {
                TerminateProcess(program_.hProcess, 1);
                ADD_FAILURE() << "the program did not end when its window was closed";
            }
            CloseHandle(program_.hThread);
            CloseHandle(program_.hProcess);
        }
    }

    // Takes the events for the time given, as a screen reader's message loop does.
    void listen(DWORD milliseconds)
    {
        const DWORD start = GetTickCount();
        for (;;) {
            MSG message{};
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            if (announcesThroughUia) {
                readRegion();
            }
            const DWORD passed = GetTickCount() - start;
            if (passed >= milliseconds) {
                return;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - passed, QS_ALLINPUT);
        }
    }

    // The program's live region: the zero-sized static it makes for its first announcement.
    void readRegion()
    {
        if (region_ == nullptr) {
            for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                RECT box{};
                GetClientRect(child, &box);
                if (classOf(child) == L"Static" && box.right == 0 && box.bottom == 0) {
                    region_ = child;
                }
            }
        }
        if (region_ == nullptr) {
            return;
        }
        wchar_t text[256]{};
        GetWindowTextW(region_, text, 256);
        if (text != regionText_) {
            regionText_ = text;
            events_.push_back(Event{regionTextChanged, region_, GetTickCount(), utf8(regionText_)});
        }
    }

    template <typename Done>
    bool waitFor(Done done, DWORD milliseconds)
    {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > milliseconds) {
                return false;
            }
            listen(10);
        }
        return true;
    }

    void key(WORD virtualKey, bool down)
    {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        SendInput(1, &input, sizeof input);
    }
    void tap(WORD virtualKey)
    {
        key(virtualKey, true);
        key(virtualKey, false);
    }

    // The events heard since the index, of one type.
    std::vector<Event> heardSince(std::size_t first, DWORD type) const
    {
        std::vector<Event> found;
        for (std::size_t i = first; i < events_.size(); ++i) {
            if (events_[i].type == type) {
                found.push_back(events_[i]);
            }
        }
        return found;
    }
    std::vector<Event> announcementsSince(std::size_t first) const
    {
        if (announcesThroughUia) {
            // Said through UI Automation alone, never twice.
            EXPECT_TRUE(heardSince(first, liveRegionChanged).empty()) << "an announcement raised both ways";
            return heardSince(first, regionTextChanged);
        }
        return heardSince(first, liveRegionChanged);
    }

    // The focused control of the program's window, as any process may ask.
    HWND focused() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info);
        return info.hwndFocus;
    }

    void printEvents() const
    {
        // In the order they were raised: a hook reading one object may be handed the next event.
        std::vector<Event> inOrder = events_;
        std::stable_sort(inOrder.begin(), inOrder.end(),
                         [](const Event& a, const Event& b) { return a.tick < b.tick; });
        std::printf("Events heard (milliseconds from the first key):\n");
        for (const Event& event : inOrder) {
            std::printf("  %6lu %-30s %-18s \"%s\"\n", static_cast<unsigned long>(event.tick - start_),
                        nameOf(event.type), utf8(classOf(event.window)).c_str(), event.text.c_str());
        }
        std::fflush(stdout);
    }

    PROCESS_INFORMATION program_{};
    HWND window_ = nullptr;
    HWND region_ = nullptr;
    std::wstring regionText_;
    HWND field_ = nullptr;
    std::vector<HWND> buttons_;
    HWND xCaption_ = nullptr;
    HWND xReadOut_ = nullptr;
    HWND yCaption_ = nullptr;
    HWND yReadOut_ = nullptr;
    std::vector<Event> events_;
    DWORD start_ = 0;

private:
    static BOOL CALLBACK findWindow(HWND window, LPARAM data)
    {
        auto* client = reinterpret_cast<ScreenReaderClient*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == client->program_.dwProcessId && classOf(window) == L"TForm1") {
            client->found_ = window;
            return FALSE;
        }
        return TRUE;
    }
    HWND programWindow()
    {
        found_ = nullptr;
        EnumWindows(&findWindow, reinterpret_cast<LPARAM>(this));
        return found_;
    }

    static BOOL CALLBACK sortChild(HWND child, LPARAM data)
    {
        auto* client = reinterpret_cast<ScreenReaderClient*>(data);
        const std::wstring className = classOf(child);
        const std::wstring text = textOf(child);
        if (className == L"Button") {
            client->buttons_.push_back(child);
        } else if (className == L"Project1FieldView") {
            client->field_ = child;
        } else if (text == L"X=  ") {
            client->xCaption_ = child;
        } else if (text == L"Label2") {
            client->xReadOut_ = child;
        } else if (text == L"Y=  ") {
            client->yCaption_ = child;
        } else if (text == L"Label4") {
            client->yReadOut_ = child;
        }
        return TRUE;
    }
    void findControls()
    {
        EnumChildWindows(window_, &sortChild, reinterpret_cast<LPARAM>(this));
        ASSERT_NE(field_, nullptr);
        ASSERT_NE(xReadOut_, nullptr);
        ASSERT_NE(yReadOut_, nullptr);
        ASSERT_EQ(buttons_.size(), 6U);
    }

    std::vector<HWINEVENTHOOK> hooks_;
    HWND found_ = nullptr;
};

// The first two whole numbers in the text, which are the position in every announcement.
bool positionIn(const std::string& text, std::int32_t& x, std::int32_t& y)
{
    const std::size_t at = text.find("X ");
    return at != std::string::npos && std::sscanf(text.c_str() + at, "X %d, Y %d", &x, &y) == 2;
}

TEST_F(ScreenReaderClient, FieldAndReadOutsSayWhatTheyShow)
{
    // The window by its caption. (Wine's object for the frame itself, OBJID_WINDOW, has neither
    // name nor role; the client area's object is what names the window there.)
    const Facts window = factsOfWindow(window_);
    EXPECT_EQ(window.name, "Управление без обратной связи");
    EXPECT_EQ(window.role, ROLE_SYSTEM_CLIENT);
    const Facts field = factsOfWindow(field_);
    ASSERT_TRUE(field.found);
    EXPECT_EQ(field.name, "Поле");
    EXPECT_EQ(field.role, ROLE_SYSTEM_GRAPHIC);
    frontend::FieldSummary empty;
    empty.nameWhereKey("F2");
    EXPECT_EQ(field.description, empty.description());
    // Each read-out is named by its text, and its caption, named without the padding that
    // shows on screen, comes just before it.
    EXPECT_EQ(factsOfWindow(xCaption_).name, "X=");
    EXPECT_EQ(factsOfWindow(yCaption_).name, "Y=");
    EXPECT_EQ(GetWindow(xReadOut_, GW_HWNDPREV), xCaption_);
    EXPECT_EQ(GetWindow(yReadOut_, GW_HWNDPREV), yCaption_);
    tap(VK_RIGHT);
    EXPECT_TRUE(waitFor([&] { return factsOfWindow(xReadOut_).name == "1"; }, 3000));
    EXPECT_EQ(factsOfWindow(yReadOut_).name, "0");
}

// A round by the keyboard alone: Enter on the focused set-up button, single steps with pauses, a
// quick burst, a key held for two seconds, and Enter on "Результат". Every command changes the
// field's description; every burst of steps is announced once, after it, in the read-outs' terms.
TEST_F(ScreenReaderClient, ARoundIsAnnouncedOncePerCommandOrBurst)
{
    frontend::FieldSummary summary;
    // The key that the layout gives the field, as the student presses it.
    constexpr WORD whereKey = VK_F2;
    summary.nameWhereKey("F2");
    std::int32_t x = 0;
    std::int32_t y = 0;
    // One description change for each command, the last with the description the field now has.
    const auto descriptionIsTold = [&](std::size_t since, std::size_t commands, const std::string& after) {
        const std::vector<Event> changes = heardSince(since, EVENT_OBJECT_DESCRIPTIONCHANGE);
        ASSERT_EQ(changes.size(), commands) << "description changes after " << after;
        EXPECT_EQ(changes.back().window, field_) << after;
        EXPECT_EQ(changes.back().text, summary.description()) << after;
        EXPECT_EQ(factsOfWindow(field_).description, summary.description()) << after;
    };
    const auto readOutsShow = [&](const std::string& after) {
        EXPECT_EQ(factsOfWindow(xReadOut_).name, std::to_string(x)) << after;
        EXPECT_EQ(factsOfWindow(yReadOut_).name, std::to_string(y)) << after;
    };

    // Enter on the set-up button, which has the focus from the start.
    ASSERT_EQ(classOf(focused()), L"Button");
    ASSERT_EQ(focused(), buttons_.front());
    std::size_t since = events_.size();
    tap(VK_RETURN);
    ASSERT_TRUE(waitFor([&] { return !announcementsSince(since).empty(); }, 3000)) << "Enter set nothing up";
    listen(pause * 2);
    std::vector<Event> said = announcementsSince(since);
    ASSERT_EQ(said.size(), 1U);
    ASSERT_TRUE(positionIn(said.front().text, x, y)) << said.front().text;
    EXPECT_EQ(said.front().text, frontend::setUpAnnouncement(x, y, "F2"));
    summary.setUp(x, y);
    descriptionIsTold(since, 1, "the set-up");

    // The key says where the object is, at once, and changes nothing on the field.
    since = events_.size();
    tap(whereKey);
    ASSERT_TRUE(waitFor([&] { return !announcementsSince(since).empty(); }, 3000)) << "F2 said nothing";
    listen(pause * 2);
    said = announcementsSince(since);
    ASSERT_EQ(said.size(), 1U);
    EXPECT_EQ(said.front().text, summary.place());

    struct Burst {
        const char* name;
        WORD key;
        int presses;
        DWORD gap; // between presses, in milliseconds
        bool held; // the key stays down, repeating, until the last press
        DWORD firstGap; // before the first repeat, if longer than the gap: the keyboard's delay
        std::int32_t dx;
        std::int32_t dy;
    };
    const Burst bursts[] = {
        {"one step right", VK_RIGHT, 1, 0, false, 0, 1, 0},
        {"one step up", VK_UP, 1, 0, false, 0, 0, -1},
        {"one step left", VK_LEFT, 1, 0, false, 0, -1, 0},
        {"one step down", VK_DOWN, 1, 0, false, 0, 0, 1},
        {"five quick steps right", VK_RIGHT, 5, 60, false, 0, 1, 0},
        {"down held for two seconds", VK_DOWN, 60, 33, true, 0, 0, 1},
        // Longer than the pause before the key repeats: still one burst, said once it comes up.
        {"left held, repeating after 700 ms", VK_LEFT, 10, 33, true, 700, -1, 0},
    };
    for (const Burst& burst : bursts) {
        since = events_.size();
        for (int press = 0; press < burst.presses; ++press) {
            if (press > 0) {
                listen(press == 1 && burst.firstGap > burst.gap ? burst.firstGap : burst.gap);
            }
            key(burst.key, true);
            if (!burst.held) {
                key(burst.key, false);
            }
        }
        if (burst.held) {
            key(burst.key, false);
        }
        const DWORD released = GetTickCount();
        // Nothing is said while the steps go on.
        EXPECT_EQ(announcementsSince(since).size(), 0U) << burst.name;
        x += burst.dx * burst.presses;
        y += burst.dy * burst.presses;
        summary.stepped(x, y);
        const bool spoken = waitFor([&] { return !announcementsSince(since).empty(); }, 3000);
        ASSERT_TRUE(spoken) << "nothing said after " << burst.name;
        const DWORD delay = announcementsSince(since).front().tick - released;
        std::printf("%s: said %lu ms after the last key\n", burst.name, static_cast<unsigned long>(delay));
        EXPECT_LE(delay, 1000U) << burst.name;
        // Long enough for a second announcement, which must not come.
        listen(pause * 3);
        said = announcementsSince(since);
        ASSERT_EQ(said.size(), 1U) << burst.name;
        EXPECT_EQ(said.front().text, frontend::stepAnnouncement(x, y)) << burst.name;
        readOutsShow(burst.name);
        // Once for the whole burst, however many steps it made: the screen reader is told once
        // the steps pause.
        descriptionIsTold(since, 1, burst.name);
    }

    // Shift+Tab goes back from the set-up button to "Результат", and Enter presses it.
    key(VK_SHIFT, true);
    tap(VK_TAB);
    key(VK_SHIFT, false);
    ASSERT_TRUE(waitFor([&] { return focused() == buttons_.back(); }, 3000));
    ASSERT_EQ(textOf(focused()), L"Результат");
    since = events_.size();
    tap(VK_RETURN);
    ASSERT_TRUE(waitFor([&] { return !announcementsSince(since).empty(); }, 3000)) << "Enter marked nothing";
    listen(pause * 2);
    said = announcementsSince(since);
    ASSERT_EQ(said.size(), 1U);
    EXPECT_EQ(said.front().text, frontend::resultAnnouncement(x, y));
    summary.markedResult(x, y);
    descriptionIsTold(since, 1, "the result");
    readOutsShow("the result");
    printEvents();
}

// A screen reader's "where am I" reads the focused button's description: every button gives the
// place, then its hint, as the screen reader was last told of the steps, and tells no client that
// it changed, which a screen reader would speak after the announcement of the same place.
TEST_F(ScreenReaderClient, EveryButtonDescribesThePlaceOnceTheStepsPause)
{
    const auto describe = [&](const std::string& place, const std::string& after) {
        for (HWND button : buttons_) {
            const std::string description = factsOfWindow(button).description;
            const std::wstring caption = textOf(button);
            if (caption == L"^") {
                EXPECT_EQ(description, place + " Вверх (клавиша ↑).") << after;
            } else if (caption == L"Результат") {
                EXPECT_EQ(description, place) << after;
            } else {
                EXPECT_EQ(description.substr(0, place.size()), place) << utf8(caption) << " after " << after;
            }
        }
    };
    describe(frontend::nothingPlacedAnnouncement(), "the start");

    ASSERT_EQ(focused(), buttons_.front());
    std::size_t since = events_.size();
    tap(VK_RETURN);
    ASSERT_TRUE(waitFor([&] { return !announcementsSince(since).empty(); }, 3000)) << "Enter set nothing up";
    std::int32_t x = 0;
    std::int32_t y = 0;
    ASSERT_TRUE(positionIn(announcementsSince(since).front().text, x, y));
    frontend::FieldSummary summary;
    summary.setUp(x, y);
    describe(summary.place(), "the set-up");

    // Right held: the read-outs follow its steps, the description waits for it to come up.
    constexpr int presses = 20;
    for (int press = 0; press < presses; ++press) {
        key(VK_RIGHT, true);
        listen(33);
    }
    EXPECT_TRUE(waitFor([&] { return factsOfWindow(xReadOut_).name == std::to_string(x + presses); }, 3000));
    describe(summary.place(), "steps with the key still held");
    since = events_.size();
    key(VK_RIGHT, false);
    ASSERT_TRUE(waitFor([&] { return !announcementsSince(since).empty(); }, 3000))
        << "the steps were not said";
    summary.stepped(x + presses, y);
    describe(summary.place(), "the key came up");

    for (const Event& change : heardSince(0, EVENT_OBJECT_DESCRIPTIONCHANGE)) {
        EXPECT_EQ(change.window, field_) << "a description change told of a " << utf8(classOf(change.window));
    }
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen_reader_client PROGRAM [GTEST_OPTION...]\n");
        return 2;
    }
    programPath = wideFromUtf8(argv[1]);
    // Wine shows the Unix file system as drive Z:, where a path from the build lies.
    if (!programPath.empty() && programPath.front() == L'/') {
        for (wchar_t& c : programPath) {
            c = c == L'/' ? L'\\' : c;
        }
        programPath = L"Z:" + programPath;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // What this system offers a program for announcements, and so which events a round raises.
    // The program uses UI Automation's notification only where the system has it and says that a
    // client of UI Automation listens; otherwise the live region, whose events are heard here.
    const HMODULE uia = LoadLibraryW(L"uiautomationcore.dll");
    using ClientsAreListening = BOOL(WINAPI*)();
    const auto listening = uia != nullptr ? reinterpret_cast<ClientsAreListening>(
                               reinterpret_cast<void (*)()>(GetProcAddress(uia, "UiaClientsAreListening")))
                                          : nullptr;
    const bool notifications = uia != nullptr && GetProcAddress(uia, "UiaRaiseNotificationEvent") != nullptr;
    announcesThroughUia = notifications && listening != nullptr && listening() != FALSE;
    std::printf("UI Automation notifications: %s; clients of UI Automation listening: %s\n",
                notifications ? "present" : "absent",
                listening == nullptr ? "cannot tell" : (listening() ? "yes" : "no"));
    if (announcesThroughUia) {
        std::printf("the program announces through UI Automation: its announcements are read from its "
                    "live region's text\n");
    }
    const int failed = RUN_ALL_TESTS();
    CoUninitialize();
    return failed;
}
