// RMTagBase: creating the parts, the icon's common update, the hit test and the parts' release.
#include "game/world/RMTagBase.h"

#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUIElementType.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUISpriteType.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5UTF8Strings.h"

namespace
{
// Builds a scene label out of GUI windows and keeps its icon, text and shader values current.
// Construction only stores pointers; Create then finds the container and fills the part array that
// the other methods index. A null slot there is a normal state, so each use tests for null before
// touching the window. Update handles the icon alone, and derived kinds drive the other parts
// through the protected helpers.
constexpr float AtlasCell = 0.125f;
constexpr uint32_t AtlasColumns = 8;

// A part whose type is missing stays out; the tag works with the others.
VX5EntityBase* MakePart(VX5EntityManager& entities, const VX5EntitySpec& spec)
{
    try
    {
        return entities.AddEntityFromSpec(spec, VX5EntityGUIElementType::ClassId);
    }
    catch (const VX5Exception& error)
    {
        // Only engine exceptions are absorbed; the null answer makes Create skip this slot and go
        // on with the next.
        VX5WriteLog("A tag part is left out: " + VX5ToNarrow(error.GetMessage()));
        return nullptr;
    }
}

RMTagBase::Vector4 AtlasRect(uint32_t slot)
{
    // Slot 10 is column 2 of row 1 and gives {0.25, 0.125, 0.125, 0.125}. The row does not wrap,
    // so slots above 63 start at 1.0 or beyond.
    return {static_cast<float>(slot % AtlasColumns) * AtlasCell,
            static_cast<float>(slot / AtlasColumns) * AtlasCell, AtlasCell, AtlasCell};
}
} // namespace

// The application is null for a null window or one of another application class; Create then makes
// no parts. The initialiser reads the parameter, not m_window, because m_application is declared
// earlier and so is set first.
RMTagBase::RMTagBase(uint32_t kind, VX5EntityGUIWindow* window)
    : m_application(window != nullptr ? dynamic_cast<RMApp*>(window->GetApplication()) : nullptr),
      m_window(window), m_kind(kind)
{
}

// The container found by Create must still exist here, because the parts are destroyed through it.
RMTagBase::~RMTagBase()
{
    for (VX5EntityGUIWindow*& part : m_parts)
    {
        // Destroying the window lets its type's resources go.
        if (part != nullptr && m_items != nullptr)
            m_items->DestroyChild(part);
        part = nullptr;
    }
}

RMGame* RMTagBase::GetGame() const
{
    return m_application != nullptr ? m_application->GetGame() : nullptr;
}

RMEntityGameScene* RMTagBase::GetGameScene() const
{
    const RMGame* game = GetGame();
    return game != nullptr ? game->GetGameScene() : nullptr;
}

// Only stores the numbers. Create reads them for the first rectangles, so a kind that wants other
// sizes sets them before calling it.
void RMTagBase::SetSizes(float iconSize, float textHeight, float textWidth)
{
    m_iconSize = iconSize;
    m_textHeight = textHeight;
    m_textWidth = textWidth;
}

uint32_t RMTagBase::Create()
{
    m_items = m_window != nullptr ? m_window->FindChild("Items", VX5EntityBaseType::ClassId, false) : nullptr;
    const RMGame* game = GetGame();
    VX5EntityManager* entities = m_application != nullptr ? m_application->GetEntityManager() : nullptr;
    if (m_items == nullptr || game == nullptr || entities == nullptr)
        return 1;
    // Drawn once per tag so that the parts keep their order among themselves: a remainder of 500
    // gives 0.945, with the background at 0.946, the icon at 0.944 and the arrow at 0.9435.
    const float depth = 0.9f + static_cast<float>(VX5Rand() % 1000) / 1000.0f * 0.09f;
    const float s = m_iconSize;
    for (uint32_t k = 0; k < PartCount; ++k)
    {
        VX5EntityBase* entity = MakePart(*entities, game->GetTagSpecs()[k]);
        auto* part = dynamic_cast<VX5EntityGUIWindow*>(entity);
        if (part == nullptr)
        {
            // Not yet added to the container, an entity that is no window has no other owner; for
            // a null entity the delete does nothing.
            delete entity;
            continue;
        }
        const float offset = k == Background ? 0.001f : k == Icon ? -0.001f : k == Arrow ? -0.0015f : 0.0f;
        m_items->AddChild(part, "Tag", depth + offset);
        m_parts[k] = part;
        part->SetDisabled(true);
        part->SetVisible(false);
        if (k == Icon || k == Arrow)
            part->SetRect(0.0f, 0.0f, s, s);
        else if (k == Background)
        {
            // With the default sizes this is 0.0375 + 0.15 + 0.01875 = 0.20625 wide and 0.06875
            // high.
            part->SetRect(0.0f, 0.0f, s / 2.0f + m_textWidth + 0.01875f, s - 0.00625f);
            part->SetDisabled(false);
            SetPartVector(Background, "WindowColour", m_colour);
        }
        else if (k == Text)
            part->SetRect(0.0f, 0.0f, m_textWidth, m_textHeight);
    }
    return 1;
}

void RMTagBase::Update(float)
{
    VX5EntityGUIWindow* icon = m_parts[Icon];
    if (icon == nullptr)
        return;
    // Written on every update, so a slot changed through its setter shows from the next one.
    SetPartVector(Icon, "PortraitSlot", AtlasRect(m_portraitSlot));
    SetPartVector(Icon, "MaskSlot", AtlasRect(m_maskSlot));
    Show(Icon, true, true, 1.0f);
    // Turns the centre into a corner: a centre at 0.5 with icon size 0.075 puts the corner at
    // 0.4625.
    icon->SetPosition(m_position.x - m_iconSize / 2.0f, m_position.y - m_iconSize / 2.0f);
}

// The record is shared, so the next call on any tag using this version clears the text a caller
// still holds by reference.
RMTooltipRecord& RMTagBase::BuildTooltip()
{
    g_newsTagTooltip.text.Reset();
    return g_newsTagTooltip;
}

bool RMTagBase::HitTest(const VX5Vector& screenPoint) const
{
    const auto holds = [&screenPoint](VX5EntityGUIWindow* part)
    { return part != nullptr && part->ContainsPoint(part->ScreenToLocal(screenPoint)); };
    VX5EntityGUIWindow* icon = m_parts[Icon];
    // A missing icon, or one without a type, counts as no sprite and leaves the background to
    // decide.
    const bool iconIsSprite = icon != nullptr && icon->GetType() != nullptr &&
                              icon->GetType()->IsKindOf(VX5EntityGUISpriteType::ClassId);
    return (iconIsSprite && holds(icon)) || holds(m_parts[Background]);
}

const RMTagBase::Vector4* RMTagBase::GetPartVector(Part part, const std::string& name) const
{
    auto* element = dynamic_cast<VX5EntityGUIElement*>(m_parts[part]);
    auto* vector =
        element != nullptr ? dynamic_cast<VX5ShaderVectorParam*>(element->GetParams().Find(name)) : nullptr;
    // Points into the parameter itself, so a later SetPartVector of the same name changes what the
    // caller sees.
    return vector != nullptr ? &vector->GetValue() : nullptr;
}

void RMTagBase::SetPartVector(Part part, const std::string& name, const Vector4& value)
{
    auto* element = dynamic_cast<VX5EntityGUIElement*>(m_parts[part]);
    if (element == nullptr)
        return;
    // If the name yields a parameter that is not a vector, the value is dropped without a message.
    if (auto* vector = dynamic_cast<VX5ShaderVectorParam*>(
            VX5ShaderManager::RegisterParam(name, VX5ShaderParamType::Vector, element->GetParams())))
        vector->AccessValue() = value;
}

bool RMTagBase::RefreshText()
{
    if (!m_title.NotEquals(m_shownText))
        return false;
    if (auto* page = dynamic_cast<VX5EntityGUIPageLayout*>(m_parts[Text]))
        page->SetText(m_title.Expand());
    // Keeps the title itself, not its expansion, for the next comparison. It is recorded even when
    // there is no text part, so the answer is still true once per change.
    m_shownText = m_title;
    return true;
}

void RMTagBase::Show(Part part, bool visible, bool disabled, float alpha)
{
    VX5EntityGUIWindow* window = m_parts[part];
    if (window == nullptr)
        return;
    window->SetVisible(visible);
    window->SetDisabled(disabled);
    window->SetAlpha(alpha);
}
