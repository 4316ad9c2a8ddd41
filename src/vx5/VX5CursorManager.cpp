// VX5CursorManager: the cursor registry, its ids and the per-frame update.
#include "vx5/VX5CursorManager.h"

#include "vx5/VX5CursorSerializer.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5SznMap.h"
#include "vx5/xml/VX5XMLTree.h"

void VX5CursorManager::Update(float frameTime)
{
    ++m_updateCount;
    m_lastFrameTime = frameTime;
}

void VX5CursorManager::LoadRegistry(const VX5XMLTree& root)
{
    m_ids.clear();
    VX5SznMap registry(m_cursors, L"name");
    VX5Serializer<decltype(registry)>().Bind(registry)->LoadChildren(L"cursor", root);
}

void VX5CursorManager::RegisterCursorId(const std::string& name, uint32_t id)
{
    const auto found = m_cursors.find(name);
    if (found == m_cursors.end())
        VX5_THROW(VX5Exception, "Could not find cursor named '" + name + "'");
    if (m_ids.size() <= id)
        m_ids.resize(static_cast<size_t>(id) + 1, nullptr);
    m_ids[id] = &found->second;
}

int32_t VX5CursorManager::GetCursorId(const std::string& name) const
{
    const auto found = m_cursors.find(name);
    if (found == m_cursors.end())
        VX5_THROW(VX5Exception, "Cursor named '" + name + "' not found.");
    for (size_t id = 0; id < m_ids.size(); ++id)
    {
        if (m_ids[id] == &found->second)
            return static_cast<int32_t>(id);
    }
    VX5_THROW(VX5Exception, "Cursor named '" + name + "' does not have a mapping.");
}

const VX5Cursor* VX5CursorManager::GetCursor(uint32_t id) const
{
    return id < m_ids.size() ? m_ids[id] : nullptr;
}
