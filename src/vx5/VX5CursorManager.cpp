// VX5CursorManager: the per-frame update.
#include "vx5/VX5CursorManager.h"

void VX5CursorManager::Update(float frameTime)
{
    ++m_updateCount;
    m_lastFrameTime = frameTime;
}
