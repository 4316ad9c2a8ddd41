// RMCmdObject: its entries in the game's preview list.
#include "game/objects/RMCmdObject.h"
#include "game/world/RMGame.h"

void RMCmdObject::AddToPreviewList()
{
    // No check for a second entry: a brigade's world flag keeps it from entering twice.
    if (RMGame* game = GetGame())
        game->GetPreviewList().push_back(GetGameListLink());
}

void RMCmdObject::RemoveFromPreviewList(bool unlist)
{
    RMGame* game = GetGame();
    if (!unlist || game == nullptr)
        return;
    const uint32_t id = GetID();
    std::erase_if(game->GetPreviewList(),
                  [id](const Link& entry)
                  {
                      const RMCmdObject* object = entry.Get();
                      return object == nullptr || object->GetID() == id;
                  });
}

void RMGame::ClearPreviewList()
{
    // Copied first: a member's removal may walk the list itself.
    const CmdLinkList members = m_previewList;
    for (const auto& entry : members)
        if (RMCmdObject* object = entry.Get())
            object->RemoveFromPreviewList(false);
    m_previewList.clear();
}
