// DrawingOnDisplay: the base of the test fixtures that open a real window and draw on it with Mesa's
// software rasteriser.
#pragma once

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

/*
 SetUp skips the test when there is no display (a virtual-display test runs these in a child
 program) and picks Mesa's software rasteriser without a code generator (the generator's registered
 frames deadlock the sanitizer's full stack walks). It opens no window: a fixture that derives from
 this one calls SetUp first, returns when IsSkipped() or HasFatalFailure(), and then opens its own,
 titled WindowTitle.
*/
class DrawingOnDisplay : public testing::Test
{
protected:
    static constexpr const char* WindowTitle = "Quendral";

    void SetUp() override;

    ScopedEnvironment environment;
};
