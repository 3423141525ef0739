#pragma once
// Whether the next board draw leaves the screen as one whole repaint of the same moment would. Both
// come from the same drawers over the same state, so the frames must be the same to the bit; on a
// difference both are written beside the tests with the cells where they differ in the message.

#include "harness/HeadlessLevel.h"
#include "platform/kit/FrameDump.h"
#include "tests/view/FrameCompare.h"

#include <gtest/gtest.h>

#include <string>

inline ::testing::AssertionResult DrawsWithoutTrail(HeadlessLevel& level, const std::string& label)
{
    KitSurface whole(level.Context());
    whole.Create(KIT_CREATE_SYSMEM, 640, 480);
    whole.SetClipRect(nullptr);
    level.DrawWhole(whole);
    level.Draw();
    const FrameDifference difference = CompareFrames(level.Screen(), whole, 0);
    if (difference.Same())
        return ::testing::AssertionSuccess();
    const std::string stem = std::string(QUORALITH_TEST_DIR) + "/trail-" + label;
    WriteSurfacePng(stem + "-drawn.png", level.Screen());
    WriteSurfacePng(stem + "-whole.png", whole);
    return ::testing::AssertionFailure() << label << ": " << difference.pixels << " pixels differ by up to "
                                         << difference.largest << ", in the cells\n"
                                         << difference.CellMap() << "frames written to " << stem << "-*.png";
}
