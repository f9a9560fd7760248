#include "frontend/read_out_colours.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using frontend::contrastRatio;
using frontend::minimumReadOutContrast;
using frontend::readableOn;
using frontend::Rgb;
using frontend::shownContrast;

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

TEST(ShownContrast, IsThatOfTheColourOneStepTowardTheBackground)
{
    EXPECT_DOUBLE_EQ(shownContrast(white, black), contrastRatio(white, Rgb{1, 1, 1}));
    EXPECT_DOUBLE_EQ(shownContrast(black, white), contrastRatio(black, Rgb{254, 254, 254}));
    EXPECT_DOUBLE_EQ(shownContrast(Rgb{0x30, 0x30, 0x30}, Rgb{0x97, 0x97, 0x96}),
                     contrastRatio(Rgb{0x30, 0x30, 0x30}, Rgb{0x96, 0x96, 0x95}));
    EXPECT_DOUBLE_EQ(shownContrast(white, white), 1.0);
}

TEST(ContrastRatio, RunsFromOneForTheSameColourToTwentyOneForBlackOnWhite)
{
    EXPECT_DOUBLE_EQ(contrastRatio(white, white), 1.0);
    EXPECT_NEAR(contrastRatio(black, white), 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(contrastRatio(white, black), contrastRatio(black, white));
    // Mid grey #777 on white is the guidelines' well-known case just below 4.5.
    EXPECT_NEAR(contrastRatio(Rgb{0x77, 0x77, 0x77}, white), 4.48, 0.01);
}

struct Scheme {
    const char* name;
    Rgb background;
    Rgb text;
};

void PrintTo(const Scheme& scheme, std::ostream* out)
{
    *out << scheme.name;
}

class ReadableOn : public testing::TestWithParam<Scheme> { };

TEST_P(ReadableOn, KeepsReadableColoursAndMovesOthersJustFarEnough)
{
    const auto& [name, background, text] = GetParam();
    const Rgb shown = readableOn(background, text);
    EXPECT_GE(contrastRatio(shown, background), minimumReadOutContrast);
    EXPECT_GE(shownContrast(background, shown), minimumReadOutContrast);
    if (shownContrast(background, text) >= minimumReadOutContrast) {
        EXPECT_EQ(shown, text);
    } else {
        // Just far enough: one step less of the way would fall short.
        EXPECT_LT(contrastRatio(shown, background), minimumReadOutContrast + 0.2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, ReadableOn,
    testing::Values(
        // The light default: black on white stays as it is.
        Scheme{"WindowTextOnWindow", white, black},
        // Highlight blue on white, as some browsers and desktops give it: too faint, darkened.
        Scheme{"HighlightBlueOnWhite", white, Rgb{0x30, 0x8c, 0xc6}},
        Scheme{"FirefoxHighlightOnWhite", white, Rgb{0x00, 0x78, 0xd7}},
        // A dark scheme whose highlight is a deep blue on near-black: lightened.
        Scheme{"DeepBlueOnNearBlack", Rgb{0x1b, 0x1e, 0x20}, Rgb{0x3d, 0xae, 0xe9}},
        Scheme{"NavyOnBlack", black, Rgb{0x00, 0x00, 0x80}},
        // The same colour twice: the text must still show.
        Scheme{"GreyOnGrey", Rgb{0x80, 0x80, 0x80}, Rgb{0x80, 0x80, 0x80}},
        // High contrast: already readable, kept.
        Scheme{"YellowOnBlack", black, Rgb{0xff, 0xff, 0x00}},
        // Just over the minimum, 4.51, but a step short of the colour 4.46, as antialiased text
        // shows it (HighContrastInverse's inactive text, as first corrected): moved a little more.
        Scheme{"GreyOnDarkGreyJustOverTheMinimum", Rgb{0x30, 0x30, 0x30}, Rgb{0x97, 0x97, 0x96}}),
    [](const testing::TestParamInfo<Scheme>& row) { return std::string(row.param.name); });

} // namespace
