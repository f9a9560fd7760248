#include "frontend/field_edge.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using frontend::fieldEdgeColour;
using frontend::fieldNeedsEdge;
using frontend::Rgb;

struct Window {
    const char* name;
    Rgb background;
    bool needsEdge;
};

void PrintTo(const Window& window, std::ostream* out)
{
    *out << window.name;
}

class FieldEdge : public testing::TestWithParam<Window> { };

TEST_P(FieldEdge, IsDrawnWhereTheWindowIsAlmostAsLightAsTheField)
{
    EXPECT_EQ(fieldNeedsEdge(GetParam().background), GetParam().needsEdge);
}

INSTANTIATE_TEST_SUITE_P(
    WindowBackgrounds, FieldEdge,
    testing::Values(
        // A white window, as high-contrast and forced light schemes have it: nothing shows the edge.
        Window{"White", Rgb{255, 255, 255}, true},
        // Wine's default window, #f5f5f5, is all but white too.
        Window{"NearWhite", Rgb{0xf5, 0xf5, 0xf5}, true},
        // #f4f4f4 on white is just under 1.1, #f3f3f3 just over.
        Window{"JustUnderTheMinimum", Rgb{0xf4, 0xf4, 0xf4}, true},
        Window{"JustOverTheMinimum", Rgb{0xf3, 0xf3, 0xf3}, false},
        // The usual light greys, such as Windows' #f0f0f0, show the field's edge themselves.
        Window{"LightGrey", Rgb{0xf0, 0xf0, 0xf0}, false},
        // Dark schemes set the field off by themselves.
        Window{"DarkGrey", Rgb{32, 35, 38}, false}, Window{"Black", Rgb{0, 0, 0}, false}),
    [](const testing::TestParamInfo<Window>& row) { return row.param.name; });

TEST(FieldEdgeColour, IsTheWindowsTextColourKeptReadableOnTheWindow)
{
    // Black text on a white window stays black.
    EXPECT_EQ(fieldEdgeColour(Rgb{255, 255, 255}, Rgb{0, 0, 0}), (Rgb{0, 0, 0}));
    // HighContrast's inactive window dims its text to #929595 on #f6f5f4: darkened to the minimum.
    const Rgb dimmed{0x92, 0x95, 0x95};
    const Rgb window{0xf6, 0xf5, 0xf4};
    EXPECT_EQ(fieldEdgeColour(window, dimmed), frontend::readableOn(window, dimmed));
    EXPECT_GE(frontend::contrastRatio(fieldEdgeColour(window, dimmed), window),
              frontend::minimumReadOutContrast);
}

} // namespace
