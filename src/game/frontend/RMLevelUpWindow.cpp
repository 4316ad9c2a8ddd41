// RMLevelUpWindow: the set-up, following the selection, the clicks and the sheet's content.
#include "game/frontend/RMLevelUpWindow.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/brigades/RMSkillCosts.h"
#include "game/frontend/RMDialogManager.h"
#include "game/frontend/RMLevelUpSheet.h"
#include "game/frontend/RMLevelUpWindowType.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <array>

namespace
{
// The GUI sound of a bought level, or of a click that bought none ("buttonsmall").
constexpr int32_t SoundSmallButton = 1;
// The experience a followed brigade must gain before its sheet is built again.
constexpr float ExperienceStep = 1.0f;
// The position of a name is the skill index into skillLevels, so the order must match the
// brigade's. The "stat" attribute has to equal a name exactly, including case.
constexpr std::array<const wchar_t*, RMBrigade::SkillCount> StatNames = {L"initiative", L"logistics",
                                                                         L"heroics", L"engineering"};

std::wstring Text(const char* name)
{
    return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(name));
}
} // namespace

RMLevelUpWindow::RMLevelUpWindow(RMLevelUpWindowType* type) : RMDialogBase(type) {}

RMApp* RMLevelUpWindow::App() const
{
    // Gives null when there is no application or it is of another class; callers test for that.
    return dynamic_cast<RMApp*>(GetApplication());
}

RMGame* RMLevelUpWindow::Game() const
{
    RMApp* application = App();
    return application != nullptr ? application->GetGame() : nullptr;
}

uint32_t RMLevelUpWindow::Initialize()
{
    RMDialogBase::Initialize();
    SetTitle(Text("LevelUp::TITLE"));
    // The static_cast is unchecked and relies on the class id passed to FindChild.
    m_stats =
        static_cast<VX5EntityGUIPageLayout*>(FindChild("Stats", VX5EntityGUIPageLayoutType::ClassId, false));
    // The handler captures this window, so it may be called only while the window exists.
    if (m_stats != nullptr)
        m_stats->SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
                                   { AnchorCallback(link); });
    // Linked before Refresh, so the first content shown is already that of the selected brigade.
    if (RMBrigade* selected = SingleSelectedBrigade())
        Link(*selected);
    Refresh();
    return 1;
}

RMBrigade* RMLevelUpWindow::SingleSelectedBrigade() const
{
    RMGame* game = Game();
    // Counts brigades alone, so objects of other kinds selected with the one brigade don't matter.
    if (game == nullptr || game->CountSelected(RMWorldObject::KindBrigade) != 1)
        return nullptr;
    return dynamic_cast<RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindBrigade));
}

// Takes a tracked link from the game by ID instead of keeping the reference, and sets the
// experience from which Think measures the next gain. Without a game the link becomes empty.
void RMLevelUpWindow::Link(RMBrigade& brigade)
{
    RMGame* game = Game();
    m_brigade = game != nullptr ? game->FindBrigadeLink(brigade.GetID())
                                : VX5PtrListIterTypes::tracked_iterator<RMBrigade>();
    m_rememberedExperience = brigade.xp;
}

void RMLevelUpWindow::Think(float frameTime)
{
    RMBrigade* linked = m_brigade.Get();
    RMBrigade* selected = SingleSelectedBrigade();
    // Compares the link with the selection each frame but rebuilds the sheet only on a change.
    // When both are null nothing happens, and the last branch can use selected because the first
    // has already dealt with null.
    if (linked != nullptr && selected == nullptr)
    {
        m_brigade = {};
        Refresh();
    }
    else if (linked == nullptr && selected != nullptr)
    {
        Link(*selected);
        Refresh();
    }
    else if (linked != nullptr &&
             (selected->GetID() != linked->GetID() || selected->xp > m_rememberedExperience + ExperienceStep))
    {
        // Linking again moves the baseline: remembered at 50, the sheet stays at 51, is rebuilt at
        // 51.5, and then waits until the experience exceeds 52.5.
        Link(*selected);
        Refresh();
    }
    RMDialogBase::Think(frameTime);
}

// An empty link is accepted: it clears the current one, leaves the selection alone and shows the
// text for no selection.
void RMLevelUpWindow::SetObject(const VX5PtrListIterTypes::tracked_iterator<RMBrigade>& brigade)
{
    m_brigade = brigade;
    if (RMBrigade* linked = m_brigade.Get())
    {
        m_rememberedExperience = linked->xp;
        // The selection has to follow the link, because Think drops or replaces a link that
        // differs from the single selected brigade.
        if (RMGame* game = Game())
            game->Select(RMGame::CmdLinkList{game->FindCmdObjectById(linked->GetID())}, false, false);
    }
    Refresh();
}

void RMLevelUpWindow::AnchorCallback(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
{
    RMBrigade* brigade = m_brigade.Get();
    if (brigade == nullptr || link.anchor == nullptr)
        return;
    // "stat" and "href" are tested separately, so one anchor can buy a level and open an article.
    if (const VX5XMLDataAny* stat = link.anchor->GetAttribute(L"stat"))
    {
        const std::wstring name = *stat->GetText();
        for (uint32_t skill = 0; skill < StatNames.size(); ++skill)
        {
            if (name != StatNames[skill])
                continue;
            // A reference, so the increment below changes the brigade itself.
            uint32_t& level = brigade->skillLevels[skill];
            const int32_t cost = RMSkillRaiseCost(skill, level);
            // Both tests are repeated here because the sheet may be older than the brigade's
            // state. The cost test also keeps the unsigned points from wrapping: 5 points and a
            // cost of 3 leave 2, while 2 points buy nothing.
            if (level < RMTopSkillLevel && cost <= static_cast<int32_t>(brigade->skillPoints))
            {
                brigade->skillPoints -= static_cast<uint32_t>(cost);
                ++level;
            }
            break;
        }
        RMApp* application = App();
        if (RMSoundDesigner* sounds = application != nullptr ? application->GetSoundDesigner() : nullptr)
            sounds->PlayGUISound(SoundSmallButton);
        // Must come after the level change, so that the recomputed skills include the bought
        // level.
        brigade->UpdateGeneralSkills();
    }
    if (const VX5XMLDataAny* article = link.anchor->GetAttribute(L"href"))
        if (RMDialogManager* dialogs = RMDialogManager::GetCurrent())
            dialogs->OpenPediaArticle(*article->GetText());
    // Needed after a purchase because Think looks at the brigade's ID and experience, and spending
    // points changes neither.
    Refresh();
}

std::wstring RMLevelUpWindow::BuildContent() const
{
    RMBrigade* brigade = m_brigade.Get();
    RMGame* game = Game();
    // Tested first, since the checks below dereference the brigade.
    if (brigade == nullptr)
        return Text("LevelUp::NoneSelected");
    if (game != nullptr && game->CountSelected(RMWorldObject::KindBrigade) > 1)
        return Text("LevelUp::TooManySelected");
    // Without a game the brigade counts as not controlled by the player, so no sheet is offered.
    const bool playerControls =
        game != nullptr && brigade->GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
    // The sheet also needs a brigade type that earns experience and a brigade that is not held by
    // a captor.
    if (!playerControls || !brigade->GetType()->earnxp || brigade->captorFaction != RMCmdObject::NoFaction)
        return Text("LevelUp::NotSupported");
    return RMLevelUpSheet::Build(*brigade);
}

void RMLevelUpWindow::Refresh()
{
    const std::wstring content = BuildContent();
    if (m_stats == nullptr)
        return;
    std::string markup;
    // The XML reader takes UTF-8 bytes, so the wide sheet text is encoded before parsing.
    VX5EncodeUTF8(content, markup);
    // Read first, so that a sheet that is not well-formed leaves the page as it was.
    const VX5XMLTree read(markup, true);
    SetControlMarkup("Stats", read);
}
