#include "frontend/interaction.h"

#include "exercise/position.h"
#include "frontend/spoken.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using frontend::ArrowKey;
using frontend::Command;
using frontend::Reaction;
using frontend::stepAnnouncementPause;
using frontend::Timer;
using namespace std::chrono_literals;
using Time = std::chrono::milliseconds;

// One event of a timeline: a button's press, an arrow key down or up, or the window losing the
// focus. The timer's firings are not listed: the window below fires the timer when the Reactions
// have armed it.
struct Event {
    enum class Kind { Press, Down, Up, FocusLost, Where };
    Time at;
    Kind kind;
    Command command = Command::SetUp;
    ArrowKey key = ArrowKey::Up;
};

Event press(Time at, Command command)
{
    return {at, Event::Kind::Press, command};
}

Event down(Time at, ArrowKey key)
{
    return {at, Event::Kind::Down, Command::SetUp, key};
}

Event up(Time at, ArrowKey key)
{
    return {at, Event::Kind::Up, Command::SetUp, key};
}

Event focusLost(Time at)
{
    return {at, Event::Kind::FocusLost};
}

// The key that asks where the object is now.
Event where(Time at)
{
    return {at, Event::Kind::Where};
}

// A burst of the same event every 30 ms, as a keyboard repeats a held key.
std::vector<Event> every30ms(Time from, int count, Event (*make)(Time, ArrowKey), ArrowKey key)
{
    std::vector<Event> events;
    for (int i = 0; i < count; ++i) {
        events.push_back(make(from + i * 30ms, key));
    }
    return events;
}

std::vector<Event> operator+(std::vector<Event> a, const std::vector<Event>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What is said, and when: a set-up's and the result's words, or a burst's position.
struct Said {
    Time at;
    std::string text;

    bool operator==(const Said&) const = default;
};

void PrintTo(const Said& said, std::ostream* out)
{
    *out << said.at.count() << "ms \"" << said.text << '"';
}

struct Case {
    const char* name;
    std::vector<Event> events;
    std::vector<Said> said;
    // Where the read-outs stand at the end; nothing when no step wrote them.
    std::optional<std::pair<std::int32_t, std::int32_t>> readOuts;
    // How many times the window is asked to arm its timer over the whole timeline.
    int arms;
};

void PrintTo(const Case& timeline, std::ostream* out)
{
    *out << timeline.name;
}

std::string at(std::int32_t x, std::int32_t y)
{
    return frontend::stepAnnouncement(x, y);
}

constexpr Time pause = stepAnnouncementPause;

// Every timeline starts with the object at (57, 140), from no set-up.
const std::vector<Case> timelines = {
    {"a single step is said once the steps pause",
     {press(0ms, Command::StepRight)},
     {{pause, at(58, 140)}},
     {{58, 140}},
     1},
    {"clicks in quick succession are one burst, on one timer",
     {press(0ms, Command::StepRight), press(100ms, Command::StepRight), press(200ms, Command::StepDown)},
     // The timer armed at the first click fires at 300 ms, early, and is armed for the rest.
     {{200ms + pause, at(59, 141)}},
     {{59, 141}},
     2},
    {"steps a pause apart are said one by one",
     {press(0ms, Command::StepLeft), press(pause + 50ms, Command::StepLeft)},
     {{pause, at(56, 140)}, {2 * pause + 50ms, at(55, 140)}},
     {{55, 140}},
     2},
    {"the result is said at once and drops the steps that wait",
     {press(0ms, Command::StepUp), press(100ms, Command::Result)},
     {{100ms, frontend::resultAnnouncement(57, 139)}},
     {{57, 139}},
     1},
    {"the result changes no read-out",
     {press(0ms, Command::Result), press(10ms, Command::Result)},
     {{0ms, frontend::resultAnnouncement(57, 140)}, {10ms, frontend::resultAnnouncement(57, 140)}},
     std::nullopt,
     0},
    {"a held key is one burst however long the keyboard waits to repeat it",
     // The first press, then the keyboard's delay of 600 ms, longer than the pause, then repeats.
     std::vector{down(0ms, ArrowKey::Down)} + every30ms(600ms, 5, down, ArrowKey::Down) + std::vector{up(750ms, ArrowKey::Down)},
     {{750ms + pause, at(57, 146)}},
     {{57, 146}},
     1},
    {"two keys held together are one burst until the last comes up",
     {down(0ms, ArrowKey::Left), down(50ms, ArrowKey::Up), up(100ms, ArrowKey::Left), down(700ms, ArrowKey::Up),
      up(800ms, ArrowKey::Up)},
     {{800ms + pause, at(56, 138)}},
     {{56, 138}},
     1},
    {"a key that comes up in another window counts no longer as held",
     {down(0ms, ArrowKey::Right), focusLost(100ms)},
     {{100ms + pause, at(58, 140)}},
     {{58, 140}},
     1},
    {"a repeat that comes back after the focus is a burst of its own",
     std::vector{down(0ms, ArrowKey::Right), focusLost(100ms)} + every30ms(1000ms, 3, down, ArrowKey::Right)
         + std::vector{up(2000ms, ArrowKey::Right)},
     {{100ms + pause, at(58, 140)}, {2000ms + pause, at(61, 140)}},
     {{61, 140}},
     2},
    {"where the object is, before anything is drawn, says that nothing is",
     {where(0ms), where(10ms)},
     {{0ms, frontend::nothingPlacedAnnouncement()}, {10ms, frontend::nothingPlacedAnnouncement()}},
     std::nullopt,
     0},
    {"where the object is is said at once, and the burst's position then no longer waits",
     {press(0ms, Command::StepRight), where(100ms)},
     {{100ms, "Объект X 58, Y 140."}},
     {{58, 140}},
     1},
    {"where the object is while a key is held, and the burst is still said at its end",
     std::vector{down(0ms, ArrowKey::Up), where(50ms)} + every30ms(600ms, 2, down, ArrowKey::Up)
         + std::vector{up(700ms, ArrowKey::Up)},
     {{50ms, "Объект X 57, Y 139."}, {700ms + pause, at(57, 137)}},
     {{57, 137}},
     1},
    {"releases of keys no longer held change nothing",
     {down(0ms, ArrowKey::Up), focusLost(10ms), up(20ms, ArrowKey::Up), up(30ms, ArrowKey::Up)},
     {{10ms + pause, at(57, 139)}},
     {{57, 139}},
     1},
};

// The test's clock: the time since the start of a timeline.
const frontend::Narration::Clock::time_point testStart = frontend::Narration::Clock::now();
Time testNow{};

// The window as an edition is: it does what each Reaction says, with one single-shot timer.
class Window {
public:
    explicit Window(std::int32_t x, std::int32_t y)
    {
        testNow = {};
        exercise::X1 = x;
        exercise::Y1 = y;
        for (const auto& [key, command] : {std::pair{ArrowKey::Up, Command::StepUp},
                                           std::pair{ArrowKey::Down, Command::StepDown},
                                           std::pair{ArrowKey::Left, Command::StepLeft},
                                           std::pair{ArrowKey::Right, Command::StepRight}}) {
            interaction_.bindKey(key, command);
        }
        interaction_.bindWhereKey("F2");
    }

    // Plays the events in order, and the timer's firings that fall between them and after them.
    void play(const std::vector<Event>& events)
    {
        for (const Event& event : events) {
            fireTimerUntil(event.at);
            testNow = event.at;
            switch (event.kind) {
            case Event::Kind::Press:
                show(interaction_.press(event.command));
                break;
            case Event::Kind::Down:
                show(interaction_.keyDown(event.key));
                break;
            case Event::Kind::Up:
                show(interaction_.keyUp(event.key));
                break;
            case Event::Kind::FocusLost:
                show(interaction_.focusLost());
                break;
            case Event::Kind::Where:
                show(interaction_.where());
                break;
            }
        }
        fireTimerUntil(testNow + 1h);
    }

    std::vector<Said> said;
    std::optional<std::pair<std::int32_t, std::int32_t>> readOuts;
    int arms = 0;
    int reactions = 0;
    // When the screen reader was told of the read-outs and the description.
    std::vector<Time> told;
    std::optional<Time> timer;
    frontend::Interaction interaction_{field_, {[] { return testStart + testNow; }, [] { return std::uint64_t{1}; }}};

private:
    void fireTimerUntil(Time until)
    {
        while (timer && *timer <= until) {
            testNow = *timer;
            timer.reset();
            show(interaction_.timerFired());
        }
    }

    void show(const Reaction& reaction)
    {
        ++reactions;
        if (reaction.readOutsChanged) {
            readOuts = {reaction.x, reaction.y};
        }
        if (!reaction.say.empty()) {
            said.push_back({testNow, reaction.say});
        }
        if (reaction.tellScreenReader) {
            told.push_back(testNow);
        }
        switch (reaction.timer) {
        case Timer::Keep:
            break;
        case Timer::Arm:
            ++arms;
            timer = testNow + reaction.callBackIn;
            break;
        case Timer::Stop:
            EXPECT_TRUE(timer) << "a timer stopped that is not armed";
            timer.reset();
            break;
        }
    }

    exercise::Field field_;
};

class Timelines : public testing::TestWithParam<Case> {};

TEST_P(Timelines, SayAndShowWhatTheWindowMustAndOnlyThat)
{
    const Case& timeline = GetParam();
    Window window(57, 140);
    window.play(timeline.events);
    EXPECT_EQ(window.said, timeline.said);
    EXPECT_EQ(window.readOuts, timeline.readOuts);
    EXPECT_EQ(window.arms, timeline.arms) << "one timer for each burst, and for the rest of a pause cut short";
    EXPECT_FALSE(window.timer) << "the timer is left armed with nothing to say";
}

std::string caseName(const testing::TestParamInfo<Case>& tested)
{
    std::string name;
    for (const char* c = tested.param.name; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Interaction, Timelines, testing::ValuesIn(timelines), caseName);

TEST(Interaction, EveryCommandRepaintsItsBoxAndChangesTheFieldsDescription)
{
    Window window(57, 140);
    EXPECT_EQ(window.interaction_.fieldDescription(), "Поле пусто. Где объект — клавиша F2.");
    EXPECT_EQ(window.interaction_.place(), frontend::nothingPlacedAnnouncement());
    for (const Command command : {Command::SetUp, Command::StepUp, Command::StepDown, Command::StepLeft,
                                  Command::StepRight, Command::Result}) {
        const std::string before = window.interaction_.fieldDescription();
        const Reaction reaction = window.interaction_.press(command);
        EXPECT_FALSE(reaction.repaint.isEmpty()) << frontend::nameOf(command);
        EXPECT_NE(window.interaction_.fieldDescription(), before) << frontend::nameOf(command);
    }
}

TEST(Interaction, ASetUpIsSaidAtOnceWhereTheTickPlacesTheObject)
{
    Window window(57, 140);
    const Reaction reaction = window.interaction_.press(Command::SetUp);
    EXPECT_EQ(reaction.say, frontend::setUpAnnouncement(exercise::X1, exercise::Y1, "F2"));
    EXPECT_FALSE(reaction.readOutsChanged) << "a set-up leaves the read-outs as they are";
    EXPECT_EQ(reaction.repaint, (exercise::Rect{0, 0, 200, 200}));
}

TEST(Interaction, KeysAndFocusAloneChangeNothingShown)
{
    Window window(57, 140);
    for (const Reaction& reaction : {window.interaction_.keyUp(ArrowKey::Left), window.interaction_.focusLost()}) {
        EXPECT_TRUE(reaction.repaint.isEmpty());
        EXPECT_FALSE(reaction.readOutsChanged);
        EXPECT_FALSE(reaction.tellScreenReader);
        EXPECT_EQ(reaction.say, "");
        EXPECT_EQ(reaction.timer, Timer::Keep);
    }
}

TEST(Interaction, AnUnboundKeyPressesNothing)
{
    exercise::Field field;
    frontend::Interaction interaction(field);
    exercise::X1 = 5;
    const Reaction reaction = interaction.keyDown(ArrowKey::Right);
    EXPECT_TRUE(reaction.repaint.isEmpty());
    EXPECT_EQ(exercise::X1, 5);
}

} // namespace

TEST(Interaction, WhereTheObjectIsSaysWhenItIsPastTheEdge)
{
    Window window(0, 5);
    window.play({press(0ms, Command::StepLeft), where(10ms), press(20ms, Command::StepRight), where(30ms)});
    EXPECT_EQ(window.said, (std::vector<Said>{{10ms, "Объект X -1, Y 5, за краем поля."},
                                              {30ms, "Объект X 0, Y 5."}}));
}

TEST(Interaction, WhereTheObjectIsChangesNothingOnTheField)
{
    Window window(57, 140);
    static_cast<void>(window.interaction_.press(Command::SetUp));
    const std::string before = window.interaction_.fieldDescription();
    const Reaction reaction = window.interaction_.where();
    EXPECT_TRUE(reaction.repaint.isEmpty());
    EXPECT_FALSE(reaction.readOutsChanged);
    EXPECT_FALSE(reaction.tellScreenReader) << "no step since the set-up, which was told";
    EXPECT_EQ(window.interaction_.fieldDescription(), before);
    // The description's first sentence, with the target: in it or not.
    EXPECT_EQ(before.substr(0, reaction.say.size()), reaction.say);
    EXPECT_TRUE(reaction.say.ends_with(", в мишени.") || reaction.say.ends_with(", вне мишени.")) << reaction.say;
}
TEST(Interaction, TheScreenReaderIsToldOfAFloodOnceItPauses)
{
    struct Told {
        const char* name;
        std::vector<Event> events;
        std::vector<Time> told;
    };
    const Told cases[] = {
        {"a flood of a thousand steps, told with its position",
         std::vector{down(0ms, ArrowKey::Left)} + std::vector<Event>(999, down(1ms, ArrowKey::Left))
             + std::vector{up(2ms, ArrowKey::Left)},
         {2ms + stepAnnouncementPause}},
        {"a set-up and the result at once, and the steps between at their pause",
         {press(0ms, Command::SetUp), press(10ms, Command::StepUp), press(20ms, Command::StepUp),
          press(20ms + stepAnnouncementPause, Command::Result)},
         {0ms, 20ms + stepAnnouncementPause, 20ms + stepAnnouncementPause}},
        {"the result ends a burst before its pause",
         {press(0ms, Command::StepUp), press(10ms, Command::Result)},
         {10ms}},
        {"where the object is ends the burst's wait, and tells of it",
         {press(0ms, Command::StepUp), where(10ms), where(20ms)},
         {10ms}},
    };
    for (const Told& timeline : cases) {
        Window window(57, 140);
        window.play(timeline.events);
        EXPECT_EQ(window.told, timeline.told) << timeline.name;
    }
}

