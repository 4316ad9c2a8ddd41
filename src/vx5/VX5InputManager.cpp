// VX5InputManager: the per-frame update.
#include "vx5/VX5InputManager.h"

void VX5InputManager::Update(float frameTime)
{
    ++m_updateCount;
    m_lastFrameTime = frameTime;
    m_lastUpdateTime = VX5MsecTime::Now();
}
