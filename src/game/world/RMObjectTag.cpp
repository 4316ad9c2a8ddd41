// RMObjectTag: following the object, the gears and the parts of an object tag.
#include "game/world/RMObjectTag.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObject.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5Language.h"
#include "vx5/types/VX5MacroString.h"

#include <cmath>
#include <numbers>

namespace
{
// Each Update lets the followed object fill in the tag and give its screen anchor, turns the gears
// by game time, runs the base update, and then lays out the parts around the resulting position.
// When the object is gone, the tag is marked done, and the layout still runs at the position it
// last had. The static helpers choose which command a tag tells of and look up that command type's
// strings by its article.
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// The gears' light: (-1, 2, -1, 0) normalised, turned about the y axis by the angle as a row
// vector times the rotation matrix (x' = x cos a + z sin a, z' = z cos a - x sin a).
RMTagBase::Vector4 GearLight(float angle)
{
    // The length of (-1, 2, -1) is the root of 1 + 4 + 1. At a quarter turn the light goes from
    // about (-0.41, 0.82, -0.41) to (-0.41, 0.82, 0.41); y never changes.
    const float length = std::sqrt(6.0f);
    const float x = -1.0f / length;
    const float y = 2.0f / length;
    const float z = -1.0f / length;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {x * c + z * s, y, z * c - x * s, 0.0f};
}
} // namespace

RMObjectTag::RMObjectTag(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& object, VX5EntityGUIWindow* window)
    : RMTagBase(ObjectTagKind, window), m_object(object)
{
    SetSizes(0.05f, 0.04375f, 0.21875f);
}

RMObjectTag::~RMObjectTag()
{
    m_object.Reset();
}

// A pending command that shows the target tag wins even while the current one is progressing.
// Unlike ShownCommandOf, a current command without recent progress yields null here.
RMEntityCommand* RMObjectTag::ProgressCommandOf(const RMCmdObject& object)
{
    RMEntityCommand* pending = object.pendingCommand;
    if (pending != nullptr && pending->GetType()->ShowsTargetTag())
        return pending;
    RMEntityCommand* current = object.currentCommand;
    if (current != nullptr && current->GetType()->ShowsActiveTag() && current->IsProgressRecent())
        return current;
    return nullptr;
}

const RMEntityCommand* RMObjectTag::HoldingWorkCommandOf(RMCmdObject& holding, RMObjectTag& tag)
{
    const RMEntityCommand* command = ProgressCommandOf(holding);
    if (command == nullptr)
        return nullptr;
    using Command = RMEntityCommandType::RMCommand;
    const Command kind = command->GetCommand();
    if (kind != Command::CommandConstruct && kind != Command::CommandDestruct && kind != Command::CommandSiege)
    {
        // The qualified name picks RMCmdObject's own version directly, so no override in a derived
        // class is entered from here.
        holding.RMCmdObject::BuildProgressTooltip(tag);
        return nullptr;
    }
    tag.SetMaskSlot(0);
    tag.SetPortraitSlot(static_cast<uint32_t>(holding.GetPortraitSlot()));
    return command;
}

void RMObjectTag::Update(float frameTime)
{
    // Read before the object's hook runs below, so a state the hook sets in this call affects the
    // text and background only from the next Update.
    const uint32_t state = GetDisplayState();
    const RMEntityGameScene* scene = GetGameScene();
    const float alpha = scene != nullptr ? scene->GetTagAlpha() : 1.0f;
    const float s = GetIconSize();
    const float textHeight = GetTextHeight();
    const float textWidth = GetTextWidth();
    if (RMCmdObject* object = m_object.Get())
    {
        object->BuildProgressTooltip(*this);
        VX5Vector at;
        if (GetWindow() != nullptr)
            object->GetScreenAnchor(at, *GetWindow(), false, false, VX5Vector(s / 2.0f + textWidth, s), nullptr);
        // The anchor is a corner of the tag and the position is the icon's centre: with an icon
        // size of 0.05, an anchor at (0.30, 0.40) gives (0.325, 0.425).
        SetPosition(VX5Vector(at.x + s / 2.0f, at.y + s / 2.0f));
    }
    else
        SetDone(true);

    const RMGame* game = GetGame();
    // Milliseconds to seconds; without a game the step is 0 and the gears keep their angles.
    const float t = game != nullptr ? game->GetGameTime().GetScaledFrameTime() / 1000.0f : 0.0f;
    // An eighth of a turn per second, so one turn takes 8 seconds. The small gear turns the other
    // way at three times that rate, and since fmod keeps the sign, its angle runs from 0 down
    // towards -2 pi.
    m_largeGearAngle = std::fmod(m_largeGearAngle + t * std::numbers::pi_v<float> / 4.0f, TwoPi);
    m_smallGearAngle = std::fmod(m_smallGearAngle - t * 3.0f * std::numbers::pi_v<float> / 4.0f, TwoPi);

    RMTagBase::Update(frameTime);
    // Taken after the base update, so that the parts are laid out around the position it leaves.
    const VX5Vector& p = GetPosition();

    if (state == 0)
    {
        RefreshText();
        Show(Text, true, true, alpha);
        if (VX5EntityGUIWindow* text = GetPart(Text))
            text->SetPosition(p.x + s / 2.0f + 0.0125f, p.y - textHeight / 2.0f + 0.003125f);
    }
    else if (VX5EntityGUIWindow* text = GetPart(Text))
        text->SetVisible(false);

    if (VX5EntityGUIWindow* icon = GetPart(Icon))
        icon->SetAlpha(alpha);

    if (state == 0)
    {
        Show(Background, true, false, alpha);
        // The left edge lies at the icon's centre, so the background starts underneath the icon's
        // area and not beside it.
        if (VX5EntityGUIWindow* background = GetPart(Background))
            background->SetPosition(p.x, p.y - textHeight / 2.0f);
    }
    else if (VX5EntityGUIWindow* background = GetPart(Background))
        background->SetVisible(false);

    Show(ProgressBar, true, true, alpha);
    // The width grows with progress: a text width of 0.21875 at progress 0.5 gives 0.109375. The
    // bar is shown in every display state.
    if (VX5EntityGUIWindow* bar = GetPart(ProgressBar))
        bar->SetRect(p.x + s / 2.0f + 0.0125f, p.y + s / 2.0f - 0.01875f, textWidth * GetProgress(), 0.009375f);

    Show(LargeGear, true, true, alpha);
    if (VX5EntityGUIWindow* gear = GetPart(LargeGear))
    {
        gear->SetRotation(m_largeGearAngle);
        // Half of 0.075 is 0.0375, which centres this gear on the icon.
        gear->SetRect(p.x - 0.0375f, p.y - 0.0375f, 0.075f, 0.075f);
        SetPartVector(LargeGear, "GUILight", GearLight(m_largeGearAngle));
    }
    Show(SmallGear, true, true, alpha);
    if (VX5EntityGUIWindow* gear = GetPart(SmallGear))
    {
        gear->SetRotation(m_smallGearAngle);
        // Puts the small gear's centre 0.028125 to the right of the icon's centre and as far above
        // it.
        gear->SetRect(p.x + 0.015625f, p.y - 0.040625f, 0.025f, 0.025f);
        SetPartVector(SmallGear, "GUILight", GearLight(-m_smallGearAngle));
    }
}

RMEntityCommand* RMObjectTag::ShownCommandOf(const RMCmdObject& object)
{
    RMEntityCommand* pending = object.pendingCommand;
    if (pending != nullptr && pending->GetType()->ShowsTargetTag())
        return pending;
    RMEntityCommand* current = object.currentCommand;
    if (current != nullptr && current->GetType()->ShowsActiveTag())
        return current;
    return nullptr;
}

uint32_t RMObjectTag::CommandStatusIndex(const RMEntityCommand& command)
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    return strings.FindIndex(strings.GetName(command.GetType()->GetArticle()) + "::STATUS");
}

void RMObjectTag::SetCommandTitle(VX5MacroString& text, const RMEntityCommand& command)
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    uint32_t title = 0;
    // An index of 0 counts as no title, and the argument is still set, to empty text.
    if (strings.TryFindIndex(strings.GetName(command.GetType()->GetArticle()) + "::TITLE", title) && title != 0)
        text.SetStringArgument(L"%COMMAND%", title, VX5LanguageGameTable);
    else
        text.SetArgument(L"%COMMAND%", std::wstring());
}
