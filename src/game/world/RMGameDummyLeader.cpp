// RMGame: the dummy brigade that leads a group the game scene or the computer player forms.
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "vx5/Entities/VX5EntityManager.h"

// Builds a fresh brigade from the land or water dummy type, as the given brigade requires, and
// copies both its faction fields before icons and mode are refreshed. Returns null when the type,
// the entity manager or a real brigade is lacking.
RMBrigade* RMGame::CreateDummyLeader(const RMBrigade& brigade)
{
    RMBrigadeType* type = brigade.IsWaterborne() ? m_waterDummyBrigadeType : m_dummyBrigadeType;
    VX5EntityManager* entities = m_app->GetEntityManager();
    if (type == nullptr || entities == nullptr)
        return nullptr;
    VX5EntityBase* entity = entities->CreateFromType(type);
    auto* leader = dynamic_cast<RMBrigade*>(entity);
    if (leader == nullptr)
    {
        // Nothing else holds the entity yet; a null one is fine here too.
        delete entity;
        return nullptr;
    }
    leader->dummy = true;
    leader->AssignID(0xFFFF, 0x10000);
    leader->faction = brigade.faction;
    leader->captorFaction = brigade.captorFaction;
    leader->RefreshStatusIcons();
    leader->UpdateMode();
    return leader;
}
