// DrawingOnDisplay: the display check and the rasteriser choice made before each drawing test.
#include "support/DrawingOnDisplay.h"

#include "support/VirtualDisplay.h"

void DrawingOnDisplay::SetUp()
{
    if (!HasDisplay())
        GTEST_SKIP() << "No display here; the virtual-display test runs these.";
    environment.Set("GALLIUM_DRIVER", "softpipe");
}
