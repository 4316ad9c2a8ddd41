// RMCmdObject: its entries in the game's preview list and the pointer test of its screen box.
#include "game/objects/RMCmdObject.h"

#include "game/world/RMGame.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Vector3D.h"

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

bool RMCmdObject::HitTestScreenBox(const VX5Vector& ground, float halfSize, float lowHeight, float highHeight,
                                   const VX5Vector& screenPoint, const VX5Vector& first,
                                   const VX5Vector& second, const VX5Matrix& viewProjection, float& depth)
{
    const VX5Vector a(ground.x - halfSize * first.x + halfSize * second.x,
                      ground.y - halfSize * first.y + halfSize * second.y);
    const VX5Vector b(ground.x + halfSize * first.x - halfSize * second.x,
                      ground.y + halfSize * first.y - halfSize * second.y);
    const VX5Vector3D firstCorner =
        VX5Matrix::TransformCoord(VX5Vector3D(a.y, lowHeight, a.x), viewProjection);
    const VX5Vector3D secondCorner =
        VX5Matrix::TransformCoord(VX5Vector3D(b.y, highHeight, b.x), viewProjection);
    if (!(secondCorner.x <= screenPoint.x && screenPoint.x <= firstCorner.x &&
          secondCorner.y <= screenPoint.y && screenPoint.y <= firstCorner.y))
        return false;
    depth = (firstCorner.z + secondCorner.z) / 2.0f;
    return true;
}
