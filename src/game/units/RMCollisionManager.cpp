// RMCollisionManager: creating systems, the per-frame update and the debug lines of the watched brigade.
#include "game/units/RMCollisionManager.h"

#include "game/brigades/RMBrigade.h"
#include "game/world/RMProcessWideObjects.h"

RMCollisionManager::SystemLink RMCollisionManager::CreateSystem()
{
    return SystemLink(m_systems.push_back(new RMCollisionSystem(this)));
}

void RMCollisionManager::Update()
{
    ++m_updateCount;
    for (auto entry = m_systems.begin(); entry != m_systems.end();)
    {
        RMCollisionSystem* system = *entry;
        // A system released before this frame still gets this call, which does nothing, since only
        // the active state relaxes. The state is read afterwards, so the system is erased in the
        // same frame. erase answers the next entry, which is why only the other branch steps on.
        system->Update();
        if (system->GetState() == RMCollisionSystem::StateReleased)
            entry = m_systems.erase(entry);
        else
            ++entry;
    }
}

void RMCollisionManager::AddDebugLines(uint32_t*& cursor, uint32_t& count, uint32_t limit) const
{
    const RMBrigade* brigade = g_brigadeWalkIterator.Get();
    if (brigade == nullptr)
        return;
    if (const RMCollisionSystem* system = brigade->collisionObject.Get(); system != nullptr)
        system->AddDebugLines(cursor, count, limit);
}
