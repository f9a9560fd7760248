#include "frontend/narration.h"

#include "frontend/spoken.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using frontend::Command;
using frontend::Narration;
using frontend::stepAnnouncementPause;
using namespace std::chrono_literals;

class Timeline : public testing::Test {
protected:
    // Runs a command at the given time after the start and returns what it says at once.
    std::string at(std::chrono::milliseconds time, Command command, std::int32_t x, std::int32_t y)
    {
        return narration_.commandRan(command, x, y, start_ + time);
    }

    [[nodiscard]] std::optional<std::chrono::milliseconds> dueAfterStart() const
    {
        const auto due = narration_.due();
        if (!due) {
            return std::nullopt;
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(*due - start_);
    }

    std::string takeAt(std::chrono::milliseconds time) { return narration_.takeDue(start_ + time); }

    Narration narration_;
    Narration::Clock::time_point start_ = Narration::Clock::now();
};

TEST_F(Timeline, SetUpAndResultAreSaidAtOnce)
{
    EXPECT_EQ(at(0ms, Command::SetUp, 57, 140), frontend::setUpAnnouncement(57, 140));
    EXPECT_EQ(dueAfterStart(), std::nullopt);
    EXPECT_EQ(at(10ms, Command::Result, 57, 140), frontend::resultAnnouncement(57, 140));
    EXPECT_EQ(dueAfterStart(), std::nullopt);
    EXPECT_EQ(narration_.fieldDescription(), "Объект X 57, Y 140, вне мишени. Результат отмечен.");
}

TEST_F(Timeline, ABurstOfStepsIsSaidOnceWhereItPauses)
{
    at(0ms, Command::SetUp, 57, 140);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(at(i * 30ms, Command::StepRight, 57 + i, 140), "") << "a step is never said at once";
        EXPECT_EQ(takeAt(i * 30ms + 29ms), "") << "the next step comes within the pause";
    }
    EXPECT_EQ(dueAfterStart(), 300ms + stepAnnouncementPause);
    EXPECT_EQ(takeAt(300ms + stepAnnouncementPause - 1ms), "");
    EXPECT_EQ(takeAt(300ms + stepAnnouncementPause), frontend::stepAnnouncement(67, 140));
    EXPECT_EQ(dueAfterStart(), std::nullopt) << "said once";
    EXPECT_EQ(takeAt(2s), "");
    EXPECT_EQ(narration_.fieldDescription(), "Объект X 67, Y 140, вне мишени. След нарисован.");
    EXPECT_EQ(narration_.place(), narration_.where()) << "the place is what the key says";
}

TEST_F(Timeline, ASetUpOrResultDropsTheStepsStillWaiting)
{
    for (const Command now : {Command::SetUp, Command::Result}) {
        at(0ms, Command::StepDown, 5, 6);
        at(100ms, now, 5, 6);
        EXPECT_EQ(dueAfterStart(), std::nullopt) << frontend::nameOf(now);
        EXPECT_EQ(takeAt(5s), "") << frontend::nameOf(now);
    }
}

TEST_F(Timeline, AHeldKeyIsOneBurstHoweverLongItWaitsToRepeat)
{
    narration_.arrowHeld(true, start_);
    at(0ms, Command::StepLeft, 9, 9);
    // The keyboard waits longer than the pause before it repeats the key.
    EXPECT_EQ(dueAfterStart(), std::nullopt);
    EXPECT_EQ(takeAt(600ms), "");
    at(600ms, Command::StepLeft, 8, 9);
    at(630ms, Command::StepLeft, 7, 9);
    narration_.arrowHeld(false, start_ + 640ms);
    EXPECT_EQ(dueAfterStart(), 640ms + stepAnnouncementPause) << "the pause counts from the release";
    EXPECT_EQ(takeAt(640ms + stepAnnouncementPause), frontend::stepAnnouncement(7, 9));
}

TEST_F(Timeline, AKeyPressWithoutAStepLeavesNothingToSay)
{
    narration_.arrowHeld(true, start_);
    narration_.arrowHeld(false, start_ + 50ms);
    EXPECT_EQ(dueAfterStart(), std::nullopt);
    EXPECT_EQ(takeAt(1s), "");
}

} // namespace
