// RMQuestSubTaskSettle: the settlement report.
#include "game/quests/RMQuestSubTaskSettle.h"

// Checks completion on request, and raises the recorded count only when a settlement is reported.
void RMQuestSubTaskSettle::Consider()
{
    if (GuardHolds())
        Complete();
}

void RMQuestSubTaskSettle::ConsiderSettlement()
{
    if (!GuardHolds())
        return;
    ++GetData().numcompleted;
    Complete();
    TrackStep();
}
