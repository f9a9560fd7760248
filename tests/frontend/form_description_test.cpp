// The window's one description, the layout file that every edition renders, read as the editions
// read it: it must name only commands and keys that the front end runs, each exactly once.

#include "frontend/commands.h"
#include "frontend/control_description.h"
#include "frontend/read_out_colours.h"
#include "unit1_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace {

using frontend::ArrowKey;
using frontend::Command;

std::wstring_view name(const layout::Control& control)
{
    return control.name;
}

TEST(FormDescription, EveryButtonRunsACommandAndEveryCommandHasOneButton)
{
    std::map<Command, int> buttons;
    for (const layout::Control& control : layout::controls) {
        if (control.kind != layout::Kind::Button) {
            EXPECT_STREQ(control.command, "") << "only a button runs a command";
            continue;
        }
        const auto command = frontend::commandNamed(control.command);
        ASSERT_TRUE(command.has_value()) << "unknown command '" << control.command << "'";
        ++buttons[*command];
    }
    for (const Command command : {Command::SetUp, Command::StepUp, Command::StepDown, Command::StepLeft,
                                  Command::StepRight, Command::Result}) {
        EXPECT_EQ(buttons[command], 1) << frontend::nameOf(command);
    }
}

TEST(FormDescription, EachArrowKeyPressesTheStepOfItsDirection)
{
    const std::map<ArrowKey, Command> stepOf{{ArrowKey::Up, Command::StepUp},
                                             {ArrowKey::Down, Command::StepDown},
                                             {ArrowKey::Left, Command::StepLeft},
                                             {ArrowKey::Right, Command::StepRight}};
    std::set<ArrowKey> seen;
    for (const layout::Control& control : layout::controls) {
        if (*control.arrowKey == '\0') {
            continue;
        }
        const auto key = frontend::arrowKeyNamed(control.arrowKey);
        ASSERT_TRUE(key.has_value()) << "unknown key '" << control.arrowKey << "'";
        EXPECT_TRUE(seen.insert(*key).second) << control.arrowKey << " presses two buttons";
        EXPECT_EQ(frontend::commandNamed(control.command), stepOf.at(*key)) << control.arrowKey;
    }
    EXPECT_EQ(seen.size(), stepOf.size());
}

TEST(FormDescription, EachButtonIsATabStopInOneOrder)
{
    std::set<int> orders;
    for (const layout::Control& control : layout::controls) {
        if (control.kind == layout::Kind::Button) {
            EXPECT_GE(control.tabOrder, 0);
            orders.insert(control.tabOrder);
        } else {
            EXPECT_EQ(control.tabOrder, -1) << "only the buttons take the focus";
        }
    }
    EXPECT_EQ(orders.size(), 6u);
    EXPECT_EQ(*orders.rbegin(), 5);
}

// Wherever the focus is, a screen reader's "where am I" finds the place in the focused control's
// description; no other description is known to the editions.
TEST(FormDescription, EveryControlThatTakesTheFocusDescribesThePlace)
{
    for (const layout::Control& control : layout::controls) {
        const std::string_view told = control.description;
        if (control.tabOrder >= 0) {
            EXPECT_TRUE(frontend::describesPlace(told))
                << "tab stop " << control.tabOrder << ": '" << told << "'";
        } else {
            EXPECT_EQ(told, "") << "tab order " << control.tabOrder;
        }
    }
    // The place comes first, then the hint, each a sentence that a voice ends with a pause.
    EXPECT_EQ(frontend::placeDescription("Объект X 57, Y 140, вне мишени.", "Вверх (клавиша ↑)"),
              "Объект X 57, Y 140, вне мишени. Вверх (клавиша ↑).");
    EXPECT_EQ(frontend::placeDescription("Поле пусто: объекта ещё нет.", ""), "Поле пусто: объекта ещё нет.");
}

TEST(FormDescription, EachCaptionNamesAReadOutThatNoOtherNames)
{
    std::set<std::wstring_view> named;
    for (const layout::Control& control : layout::controls) {
        const std::wstring_view buddy = control.buddy;
        if (buddy.empty()) {
            continue;
        }
        const auto* readOut
            = std::find_if(layout::controls.begin(), layout::controls.end(),
                           [&](const layout::Control& other) { return name(other) == buddy; });
        ASSERT_NE(readOut, layout::controls.end());
        EXPECT_EQ(control.kind, layout::Kind::Label);
        EXPECT_EQ(readOut->kind, layout::Kind::Label);
        EXPECT_STREQ(readOut->buddy, L"") << "a read-out names nothing";
        EXPECT_TRUE(frontend::readOutBackgroundNamed(readOut->readOutBackground).has_value())
            << "a read-out is opaque in one of the system's colours: '" << readOut->readOutBackground << "'";
        EXPECT_STREQ(control.readOutBackground, "") << "a caption is transparent";
        EXPECT_TRUE(named.insert(buddy).second);
    }
    EXPECT_EQ(named, (std::set<std::wstring_view>{L"Label2", L"Label4"}));
}

} // namespace
