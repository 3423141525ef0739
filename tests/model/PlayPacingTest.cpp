// The rule that paces play, as the frame dispatcher and the headless plays both apply it.

#include "model/PlayPacing.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// The draw is due from 35 ms after the stamp and the tick from 40 ms. A drawTicks of 0 makes the
// draw due at once, as 1 ms after the stamp, while the tick still waits.
struct PaceCase {
    const char* what;
    DWORD now;
    DWORD last;
    DWORD drawTicks;
    bool drawDue;
    bool tickDue;
};

class PlayPacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PlayPacing, DrawsAndTicksAreDueAtTheirPeriods)
{
    const PaceCase& c = GetParam();
    EXPECT_EQ(BoardDrawDue(c.now, c.last, c.drawTicks), c.drawDue) << c.what;
    EXPECT_EQ(GameTickDue(c.now, c.last), c.tickDue) << c.what;
}

// The stamps are unsigned, so an interval across the wrap still comes out right: 24 - 0xFFFFFFF0
// is 40, and 14 - 0xFFFFFFF0 is 30.
INSTANTIATE_TEST_SUITE_P(
    Stamps, PlayPacing,
    ::testing::Values(PaceCase{"nothing stamped yet", 3, 0, 5, true, true},
                      PaceCase{"a level's first draw, just after a tick", 1001, 1000, 0, true, false},
                      PaceCase{"34 ms on", 1034, 1000, 5, false, false},
                      PaceCase{"35 ms on", 1035, 1000, 5, true, false},
                      PaceCase{"39 ms on", 1039, 1000, 5, true, false}, PaceCase{"40 ms on", 1040, 1000, 5, true, true},
                      PaceCase{"40 ms on across the tick count's wrap", 24, 0xFFFFFFF0u, 5, true, true},
                      PaceCase{"30 ms on across the wrap", 14, 0xFFFFFFF0u, 5, false, false}),
    [](const ::testing::TestParamInfo<PaceCase>& info) {
        std::string name;
        // GoogleTest refuses spaces and punctuation in names, so "34 ms on" becomes "34MsOn". The
        // name.empty() test comes first and keeps c[-1] from reading before the string.
        for (const char* c = info.param.what; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += name.empty() || c[-1] != ' ' ? *c : static_cast<char>(std::toupper(*c));
        return name;
    });

}  // namespace
