// RMNewsTag: the column of news, the three inputs and the tooltip of a news tag.
#include "game/world/RMNewsTag.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMEventNotice.h"
#include "game/world/RMGameStringFormat.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5InputBinding.h"
#include "vx5/VX5InputCallbackSpec.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Random.h"

#include <algorithm>
#include <cmath>

namespace
{
// Shows a notice as a tag in a column at the left edge of the scene and lets the player act on it.
// Create ties each input name to the handler at the same index, so the two arrays must keep the
// same order. Each Update finds the tag's place from its stack index, lets Settle move it there
// under a simple fall and bounce, and then lays out text and background around the new position.
// The handlers run the notice's scripts and end the tag, and BuildTooltip describes the same
// inputs in a shared record.
constexpr const char* InputNames[3] = {"NewsPrimary", "NewsSecondary", "NewsHide"};
// Scene units per second, and per second squared downwards.
constexpr float RiseSpeed = 0.6f;
constexpr float Fall = 1.5f;
// At or below this speed a bounce is cut off, which lets a tag come to rest.
constexpr float RestSpeed = 0.02f;

// Every message box below the window.
void MarkMessageBoxes(VX5EntityGUIWindow& window)
{
    for (VX5EntityGUIWindow* child : window.GetChildren())
    {
        if (auto* box = dynamic_cast<VX5EntityGUIMessageBox*>(child))
            box->MarkForDestruction();
        MarkMessageBoxes(*child);
    }
}
} // namespace

// The tag holds an iterator into the notice list, so the notice must stay in the list for as long
// as the tag uses it.
RMNewsTag::RMNewsTag(RMGame::NoticeList::iterator notice, float lifetime, bool closeOnUse, bool userMayHide,
                     VX5EntityGUIWindow* window)
    : RMTagBase(NewsTagKind, window), m_notice(notice), m_lifetime(lifetime), m_closeOnUse(closeOnUse),
      m_userMayHide(userMayHide)
{
    SetSizes(0.05f, 0.03125f, 0.375f);
    SetDisplayState(0);
    const RMEventNotice& source = GetNotice();
    SetColour(source.GetColour());
    SetPortraitSlot(source.GetPortraitSlot());
    SetMaskSlot(source.GetMaskSlot());
    RMFormatGameString(GetTitle(), "Formatting::tagevent")
        .SetStringArgument(L"%TEXT%", source.GetHeadlineId(), VX5LanguageGameTable);
}

RMNewsTag::~RMNewsTag()
{
    // The callbacks capture this tag, so they are released before its members go.
    for (int32_t k = 2; k >= 0; --k)
        m_inputs[k].Release();
}

// The base comes first because InputOwner looks for the background part. Without an application
// the tag still counts as created, but has no inputs.
uint32_t RMNewsTag::Create()
{
    if (RMTagBase::Create() == 0)
        return 0;
    RMApp* application = GetApplication();
    if (application == nullptr)
        return 1;
    using Handler = void (RMNewsTag::*)(const VX5InputCallbackBinding&, VX5InputCallbackSpec&);
    const Handler handlers[3] = {&RMNewsTag::OnPrimary, &RMNewsTag::OnSecondary, &RMNewsTag::OnHide};
    for (uint32_t k = 0; k < 3; ++k)
    {
        VX5InputCallbackSpec spec(InputOwner());
        // The handler is copied into the callback, since the local array is gone once Create
        // returns.
        spec.onBegin = [this, handler = handlers[k]](const VX5InputCallbackBinding& binding,
                                                     VX5InputCallbackSpec& called)
        {
            (this->*handler)(binding, called);
            return true;
        };
        m_inputs[k].Bind(application->GetInputManager(), InputNames[k], spec);
    }
    return 1;
}

uintptr_t RMNewsTag::InputOwner() const
{
    // The window walk offers the inputs at the background. A tag without one still needs an owner
    // of its own: two tags under one owner would register the same callbacks twice.
    if (const VX5EntityGUIWindow* background = GetPart(Background))
        return VX5InputOwnerId(background);
    return reinterpret_cast<uintptr_t>(this);
}

void RMNewsTag::Update(float frameTime)
{
    VX5EntityGUIWindow* scene = GetWindow();
    const float height = scene != nullptr ? scene->GetSize().y : 0.0f;
    const VX5EntityGUIWindow* log =
        scene != nullptr ? scene->FindChild("MessageLogBackground", VX5EntityBaseType::ClassId, true)
                         : nullptr;
    // Without a message log the column stands on the scene's bottom edge.
    const float base = log != nullptr ? log->GetPosition().y : height;
    const float s = GetIconSize();
    VX5Vector p(s / 2.0f + 0.0125f, GetPosition().y);
    // A tag not yet placed starts below the scene with only its top 0.0125 showing, and Settle is
    // not run for it.
    if (!m_placed)
        p.y = height + s / 2.0f - 0.0125f;
    else
    {
        // With s = 0.05 and base = 0.9, index 0 stands at 0.85625 and index 1 at 0.79375, one icon
        // and a 0.0125 gap higher.
        const float place = base - static_cast<float>(m_stackIndex) * (s + 0.0125f) - s / 2.0f - 0.01875f;
        // When the base moves up, the tag is lifted with it, so that at least 0.0125 of the icon
        // stays above the base.
        p.y = std::min(p.y, base + s / 2.0f - 0.0125f);
        // Settle works on the stored position, so p is stored before the call and read back after
        // it.
        SetPosition(p);
        Settle(frameTime, place);
        p = GetPosition();
    }
    SetPosition(p);
    RMTagBase::Update(frameTime);

    const float textHeight = GetTextHeight();
    // A new title is measured as the page lays it out, and the tag widens or narrows to it.
    if (RefreshText())
        if (auto* page = dynamic_cast<VX5EntityGUIPageLayout*>(GetPart(Text)))
            SetTextWidth(page->GetTextSize().x + 0.01875f);
    Show(Text, true, true, 1.0f);
    if (VX5EntityGUIWindow* text = GetPart(Text))
        text->SetRect(p.x + s / 2.0f + 0.00625f, p.y - textHeight / 2.0f - 0.00625f, GetTextWidth(),
                      textHeight + 0.00625f);
    Show(Background, true, false, 1.0f);
    // p.x is s / 2 + 0.0125, so the background's left edge falls on x = 0 and its width covers
    // icon and text.
    if (VX5EntityGUIWindow* background = GetPart(Background))
        background->SetRect(p.x - s / 2.0f - 0.0125f, p.y - textHeight / 2.0f, GetTextWidth() + s + 0.0125f,
                            textHeight);
}

// y grows downwards, so a negative velocity is a rise. A tag below its place is given a push only
// if its present speed would not carry it there; a tag above it simply falls and bounces on it,
// losing half its speed each time.
void RMNewsTag::Settle(float frameTime, float place)
{
    VX5Vector p = GetPosition();
    if (place < p.y)
    {
        // With the constant fall the tag would never reach its place: it gets the full rise.
        const float d = place - p.y;
        // Discriminant of place = y + v * t + Fall / 2 * t * t, where 3 is twice Fall and must
        // change with it. At rest 0.0625 below the place it is -0.1875, so the tag gets the full
        // rise; at -0.6 it is 0.1725 and the speed is kept.
        const float discriminant = m_velocity * m_velocity + 3.0f * d;
        if (discriminant < 0.0f)
            m_velocity = -RiseSpeed;
        else
        {
            const float r = std::sqrt(discriminant);
            // Both times lie in the past when the tag is moving down, away from its place.
            if ((r - m_velocity) / Fall < 0.0f && (-m_velocity - r) / Fall < 0.0f)
                m_velocity = -RiseSpeed;
        }
    }
    // A tag on its place and slower than RestSpeed is left alone, which also ends the bouncing.
    if (!(p.y < place || std::fabs(m_velocity) > RestSpeed))
        return;
    const float dt = frameTime / 1000.0f;
    const float u = static_cast<float>(VX5Rand() % 2000 - 1000) / 1000.0f;
    // Varies the fall by up to a fifth, so tags do not move in step: a remainder of 1500 gives u =
    // 0.5 and a = 1.65.
    const float a = Fall * (1.0f + 0.2f * u);
    m_velocity = std::clamp(m_velocity + a * dt, -RiseSpeed, RiseSpeed);
    // Tested before the move, as it asks whether this step crosses the place from above.
    const bool bounce = m_velocity > 0.0f && p.y <= place && p.y + m_velocity * dt >= place;
    p.y += m_velocity * dt;
    if (bounce)
    {
        m_velocity = -std::fabs(m_velocity) * 0.5f;
        // Put exactly on the place, so the tag does not sink past it and the rest test can hold. A
        // hit at 0.4 leaves at -0.2; one at 0.03 would leave at 0.015 and stops.
        p.y = place;
        if (std::fabs(m_velocity) <= RestSpeed)
            m_velocity = 0.0f;
    }
    SetPosition(p);
}

void RMNewsTag::ExtendLifetime(float days)
{
    const RMGame* game = GetGame();
    if (m_lifetime <= 0.0f || game == nullptr)
        return;
    // The lifetime counts from the creation day and is never shortened. Created on day 10 with 5
    // days, a tag extended by 4 on day 13 gets 7; extended by 1 it keeps 5. Lifetimes of 0 or less
    // are not extended.
    m_lifetime = std::max(m_lifetime, game->GetGameTime().GetDay() + days - m_creationDay);
}

void RMNewsTag::OnPrimary(const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
{
    // Marked before the script runs, so a box the script opens is not among them.
    if (GetWindow() != nullptr)
        MarkMessageBoxes(*GetWindow());
    GetNotice().RunPrimaryScript();
    if (m_closeOnUse)
        SetDone(true);
}

// Unlike the primary input, this leaves open message boxes alone.
void RMNewsTag::OnSecondary(const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
{
    GetNotice().RunSecondaryScript();
    if (m_closeOnUse)
        SetDone(true);
}

void RMNewsTag::OnHide(const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
{
    if (!m_userMayHide)
        return;
    // Removal by the scene is the last step, so nothing of the tag is used after it.
    if (RMEntityGameScene* scene = GetGameScene())
        scene->RemoveTag(*this);
    else
        SetDone(true);
}

// The record and its line texts are globals, so the result holds only until the next tooltip is
// built.
RMTooltipRecord& RMNewsTag::BuildTooltip()
{
    const RMEventNotice& notice = GetNotice();
    const uint32_t command = notice.GetCommandId();
    VX5InputManager* input = GetApplication() != nullptr ? &GetApplication()->GetInputManager() : nullptr;
    const auto keyOf = [input](const char* name)
    { return input != nullptr ? input->DescribeBinding(name, 0, false) : std::wstring(); };
    uint32_t lines = 0;
    // lines++ takes the next free text, so the hide line moves into entry 0 when the notice has no
    // command.
    if (command != 0)
        RMFormatGameString(g_newsTooltipTexts[lines++], "Formatting::PressCommand")
            .SetStringArgument(L"%COMMAND%", command, VX5LanguageGameTable)
            .SetArgument(L"%KEY%", keyOf("NewsPrimary"));
    if (m_userMayHide)
        RMFormatGameString(g_newsTooltipTexts[lines++], "Formatting::PressCommand")
            .SetArgument(L"%KEY%", keyOf("NewsHide"))
            .SetStringArgument(L"%COMMAND%", RMGameStringIndex("CategoryEvent_Notices::DeleteCommand"),
                               VX5LanguageGameTable);
    VX5MacroString& text = g_newsTagTooltip.text;
    // With no command and no right to hide, the tooltip is empty, even if the notice has a title
    // and text.
    if (lines == 0)
        text.Reset();
    else
    {
        RMFormatGameString(text, "Formatting::NewsTooltip")
            .SetStringArgument(L"%TITLE%", notice.GetTitleId(), VX5LanguageGameTable)
            .SetArgument(L"%TOOLTIP%", notice.GetText())
            .SetStringArgument(
                L"%TIPCOMMAND%",
                RMGameStringIndex(lines == 2 ? "Formatting::DualTipCommand" : "Formatting::SingleTipCommand"),
                VX5LanguageGameTable)
            .SetArgument(L"%COMMAND1%", g_newsTooltipTexts[0]);
        // The second argument is set only for the two-line form, as entry 1 may still hold another
        // tag's text.
        if (lines == 2)
            text.SetArgument(L"%COMMAND2%", g_newsTooltipTexts[1]);
    }
    g_newsTagTooltip.value = 0;
    g_newsTagTooltip.flag = 1;
    return g_newsTagTooltip;
}
