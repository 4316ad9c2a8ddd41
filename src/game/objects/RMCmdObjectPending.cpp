// RMCmdObject: the base bodies that belong to the object's later topics (preview list, tag texts, panels, contents, generals), neutral, or the least of them, until those topics bring them.
#include "game/objects/RMCmdObject.h"

// Each answer below is the neutral one that lets the rest of the game run while the topic that
// owns the body is missing: nothing happens, nothing is taken, nothing is refused.

void RMCmdObject::BuildProgressTooltip(RMObjectTag&) {}

void RMCmdObject::FillRolloverPanel(RMEntityGameScene&) {}

void RMCmdObject::FillDetailsPanel(RMEntityGameScene&) {}

void RMCmdObject::TransferContents(int32_t) {}

bool RMCmdObject::HasDefenders() const
{
    return false;
}

void RMCmdObject::AddGeneral(RMCmdObject* general)
{
    // Only the containment links: what a general lends its container comes with the generals.
    if (general == nullptr)
        return;
    general->containerLink = GetGameListLink();
    contents.push_back(general->GetGameListLink());
}

void RMCmdObject::RemoveGeneral(uint32_t) {}
