// RMUnitDrawState: resetting the unit draw state and its counters.
#include "game/units/RMUnitDrawState.h"

#include "game/world/RMProcessWideObjects.h"
#include "vx5/VX5StringUtils.h"

// Holds the one record that unit drawing compares against and counts into; Reset forgets the
// previous unit while ResetCounters clears just the counters, so neither disturbs the other or the
// scene values.
RMUnitDrawState g_unitDrawState;

void RMUnitDrawState::Reset()
{
    g_unitIterator.Reset();
    // A squared distance is never negative, so -1 matches no real one.
    lastDistance = -1.0f;
    lastFace = -1;
    lastFade = -1.0f;
    lastOpacity = -1.0f;
    lastBrigadeValue = 0.0f;
}

void RMUnitDrawState::ResetCounters()
{
    unitsDrawn = 0;
    skeletonsUpdated = 0;
    skeletonsUploaded = 0;
}

std::string RMUnitDrawState::CounterText() const
{
    return VX5FormatString("\nUnits Drawn: %d, Skeletons Updated: %d, Skeletons Uploaded: %d\n",
                           static_cast<int>(unitsDrawn), static_cast<int>(skeletonsUpdated),
                           static_cast<int>(skeletonsUploaded));
}
