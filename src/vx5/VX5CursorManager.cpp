// VX5CursorManager: the cursor registry, its ids, the position and overflow and the "Cursor" callback.
#include "vx5/VX5CursorManager.h"

#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5CursorSerializer.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5SznMap.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cmath>

void VX5CursorManager::Attach(VX5App* application)
{
    m_application = application;
    VX5InputCallbackSpec spec;
    spec.onAxis = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&, const VX5InputAxis& axis,
                         float amount) { OnCursorAxis(axis, amount); };
    m_cursorCallback.Bind(application->GetInputManager(), "Cursor", spec);
}

void VX5CursorManager::BeginFrame(float)
{
    m_overflow = VX5Vector(0.0f, 0.0f);
}

void VX5CursorManager::Think(float frameTime)
{
    ++m_updateCount;
    m_lastFrameTime = frameTime;
}

void VX5CursorManager::SetCursor(int32_t id)
{
    if (id == m_currentId)
        return;
    m_currentId = id;
    UpdateSprites();
}

const VX5Cursor* VX5CursorManager::GetCurrentCursor() const
{
    if (m_currentId < 0)
        return nullptr;
    // An id that names no cursor shows nothing, as the empty cursor does.
    static const VX5Cursor Empty;
    const VX5Cursor* cursor = GetCursor(static_cast<uint32_t>(m_currentId));
    return cursor != nullptr ? cursor : &Empty;
}

bool VX5CursorManager::GetScreenSize(float& width, float& height) const
{
    if (m_application == nullptr || m_application->GetDisplay() == nullptr ||
        m_application->GetDisplay()->GetPrimaryScreen() == nullptr)
        return false;
    const VX5ScreenResource& screen = *m_application->GetDisplay()->GetPrimaryScreen();
    width = static_cast<float>(screen.GetWidth());
    height = static_cast<float>(screen.GetHeight());
    return width > 0.0f && height > 0.0f;
}

VX5Vector VX5CursorManager::PixelToView(const VX5Vector& pixel, float width, float height) const
{
    const float x = std::trunc(pixel.x);
    const float y = std::trunc(pixel.y);
    return VX5Vector(2.0f * x / width - 1.0f, 2.0f * (height - y) / height - 1.0f);
}

VX5Vector VX5CursorManager::GetCursorPosition() const
{
    float width = 0.0f;
    float height = 0.0f;
    if (!GetScreenSize(width, height))
        return VX5Vector(0.0f, 0.0f);
    return PixelToView(m_position, width, height);
}

void VX5CursorManager::SetCursorPosition(const VX5Vector& view)
{
    float width = 0.0f;
    float height = 0.0f;
    if (!GetScreenSize(width, height))
    {
        SetPixelPosition(VX5Vector(0.0f, 0.0f));
        return;
    }
    SetPixelPosition(VX5Vector(std::trunc((view.x + 1.0f) * width / 2.0f),
                               std::trunc(height - (view.y + 1.0f) * height / 2.0f)));
}

void VX5CursorManager::SetPixelPosition(const VX5Vector& pixels)
{
    m_position = pixels;
    UpdateSprites();
}

void VX5CursorManager::MoveBy(const VX5Vector& delta)
{
    m_position.x += delta.x;
    m_position.y -= delta.y;
    UpdateSprites();
}

VX5Vector VX5CursorManager::GetOverflow() const
{
    float width = 0.0f;
    float height = 0.0f;
    if (!GetScreenSize(width, height))
        return VX5Vector(0.0f, 0.0f);
    VX5Vector view =
        PixelToView(VX5Vector(width / 2.0f + m_overflow.x, height / 2.0f + m_overflow.y), width, height);
    if (m_overflow.x == 0.0f)
        view.x = 0.0f;
    if (m_overflow.y == 0.0f)
        view.y = 0.0f;
    return view;
}

void VX5CursorManager::OnCursorAxis(const VX5InputAxis& axis, float amount)
{
    switch (axis.axisId)
    {
    case 1:
        MoveBy(VX5Vector(0.0f, -amount));
        break;
    case 2:
        MoveBy(VX5Vector(0.0f, amount));
        break;
    case 3:
        MoveBy(VX5Vector(-amount, 0.0f));
        break;
    case 4:
        MoveBy(VX5Vector(amount, 0.0f));
        break;
    default:
    {
        std::wstring text = L"The cursor cannot move along axis %NUM%.";
        VX5StringReplaceAll(text, L"%NUM%", std::to_wstring(axis.axisId));
        VX5_THROW(VX5Exception, text);
    }
    }
    if (m_application != nullptr)
        m_application->GetInputManager().NotifyCursorMoved(amount, MoveThreshold);
}

void VX5CursorManager::UpdateSprites()
{
    float width = 0.0f;
    float height = 0.0f;
    if (GetCurrentCursor() == nullptr || !GetScreenSize(width, height) || !m_clampToScreen)
        return;
    if (m_position.y < 0.0f)
    {
        m_overflow.y += m_position.y;
        m_position.y = 0.0f;
    }
    else if (m_position.y >= height)
    {
        m_overflow.y += m_position.y - height + 1.0f;
        m_position.y = height - 1.0f;
    }
    if (m_position.x < 0.0f)
    {
        m_overflow.x += m_position.x;
        m_position.x = 0.0f;
    }
    else if (m_position.x >= width)
    {
        m_overflow.x += m_position.x - width + 1.0f;
        m_position.x = width - 1.0f;
    }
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
