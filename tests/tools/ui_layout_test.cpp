// The layout generator's C++ output, compiled: texts survive quoting and every script, and the
// controls keep their order, kind, place and tab order.

#include "quoted_form_layout.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace std::literals;

TEST(UiLayout, TextsArriveExactlyWhateverTheyHold)
{
    EXPECT_EQ(layout::window.name, L"Quoted"sv);
    EXPECT_EQ(layout::window.caption, L"Окно \"в кавычках\" \\ с 𝄞"sv);
    EXPECT_EQ(layout::controls[0].caption, L"<a&b>"sv);
    EXPECT_EQ(layout::controls[2].toolTip, L"Вверх (клавиша ↑)"sv);
    EXPECT_EQ(layout::controls[2].caption, L""sv) << "a missing text is empty";
}

TEST(UiLayout, ControlsKeepTheirOrderKindPlaceAndTabOrder)
{
    ASSERT_EQ(layout::controls.size(), 3u);
    const layout::Control& note = layout::controls[0];
    EXPECT_EQ(note.kind, layout::Kind::Label);
    EXPECT_EQ(note.tabOrder, -1);
    EXPECT_EQ((std::array{note.left, note.top, note.width, note.height}), (std::array{1, 2, 3, 4}));
    EXPECT_EQ(layout::controls[1].kind, layout::Kind::Button);
    EXPECT_EQ(layout::controls[1].tabOrder, 1);
    EXPECT_EQ(layout::controls[2].tabOrder, 0);
    EXPECT_EQ(
        (std::array{layout::window.left, layout::window.top, layout::window.width, layout::window.height}),
        (std::array{0, 0, 300, 120}))
        << "without a position the window opens at the origin";
}

} // namespace
