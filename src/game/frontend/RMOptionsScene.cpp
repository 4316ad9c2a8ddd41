// RMOptionsScene: construction, the set-up, the header and footer links, the trial display mode and the commit.
#include "game/frontend/RMOptionsScene.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMFrontEndSupport.h"
#include "game/frontend/RMOptionsSceneType.h"
#include "game/frontend/RMTitleSceneWindow.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <string>

namespace
{
// GUI sound "buttondefault".
constexpr int32_t ClickSound = 0;

// The restart-bound choices: texture, shader, shadow, water and ground-cover detail.
struct ChoiceAccess
{
    int32_t (RMSettings::*get)() const;
    void (RMSettings::*set)(int32_t);
};
// Used in both directions: the constructor copies these from the saved settings into the edited
// copy, and CommitChanges puts the running values back into the live settings. Model detail is not
// among them, so it goes live with the commit.
constexpr ChoiceAccess RestartChoices[] = {
    {&RMSettings::GetTextureDetailChoice, &RMSettings::SetTextureDetailChoice},
    {&RMSettings::GetShaderDetailChoice, &RMSettings::SetShaderDetailChoice},
    {&RMSettings::GetShadowChoice, &RMSettings::SetShadowChoice},
    {&RMSettings::GetWaterChoice, &RMSettings::SetWaterChoice},
    {&RMSettings::GetGroundCoverChoice, &RMSettings::SetGroundCoverChoice},
};
// Kept apart because only the constructor copies it; CommitChanges does not hold the sound choice
// back.
constexpr ChoiceAccess SoundChoice{&RMSettings::GetSoundDetailChoice, &RMSettings::SetSoundDetailChoice};

// Copies a choice by its list index; an index of -1 (no entry matches) copies nothing.
void CopyChoice(const ChoiceAccess& choice, const RMSettings& from, RMSettings& to)
{
    const int32_t index = (from.*choice.get)();
    if (index >= 0)
        (to.*choice.set)(index);
}

// The flag tells a link without an id from one whose id is empty, which the returned string alone
// could not.
std::wstring AnchorId(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor, bool& present)
{
    const VX5XMLDataAny* id = anchor.anchor != nullptr ? anchor.anchor->GetAttribute(L"id") : nullptr;
    present = id != nullptr;
    return present ? *id->GetText() : std::wstring();
}

// Used for the first message and again for each second counted down, so both have the same
// wording.
std::wstring ConfirmText(int32_t seconds)
{
    std::wstring text = RMFrontEndText("MenuOptionsResolutionChanged");
    VX5StringReplaceAll(text, L"%SECONDS%", std::to_wstring(seconds));
    return text;
}
} // namespace

// Fills the edited copy: first all live settings, then, over them, the choices read from the saved
// file. Without an application the fields keep their defaults.
RMOptionsScene::RMOptionsScene(RMOptionsSceneType* type) : VX5GUIDialog(type)
{
    RMApp* application = App();
    if (application == nullptr)
        return;
    if (RMGame* game = application->GetGame())
        m_difficulty = static_cast<int32_t>(game->GetDifficulty());
    m_settings = application->GetSettings();
    // The page shows what was last saved of the choices that wait for a restart.
    RMSettings saved;
    // Only a complete load counts; with any other result the live values taken above remain.
    if (application->GetFileManager() != nullptr &&
        saved.Load(*application->GetFileManager()) == RMSettings::LoadResult::Loaded)
    {
        for (const ChoiceAccess& choice : RestartChoices)
            CopyChoice(choice, saved, m_settings);
        CopyChoice(SoundChoice, saved, m_settings);
    }
}

RMOptionsScene::~RMOptionsScene() = default;

// Null when there is no application or it is of another class, so callers test the result before
// using it.
RMApp* RMOptionsScene::App() const
{
    return dynamic_cast<RMApp*>(GetApplication());
}

// Depends on the menu that opened the scene; with no opener set the difficulty can be changed.
bool RMOptionsScene::IsDifficultyLocked() const
{
    return m_opener != nullptr && m_opener->IsStartMenu();
}

uint32_t RMOptionsScene::Initialize()
{
    if (VX5GUIDialog::Initialize() != 1)
        return 0;
    m_closing = false;
    VX5EntityGUIPageLayout& header = RMFrontEndPage(*this, "Header", true);
    VX5EntityGUIPageLayout& footer = RMFrontEndPage(*this, "Footer", true);
    VX5EntityGUIPageLayout& list = RMFrontEndPage(*this, "OptionsList", true);
    header.SetString(*RMFrontEndMarkup("MenuOptionsHeader"), true);
    footer.SetString(*RMFrontEndMarkup("MenuOptionsFooter"), true);
    // Gives the list a first text; RefreshOptionsList at the end replaces it with the filled page.
    list.SetString(*RMFrontEndMarkup("MenuOptionsGraphicsSimple"), true);
    header.SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor) { OnHeaderLink(anchor); });
    footer.SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor) { OnFooterLink(anchor); });
    list.SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor) { OnOptionsLink(anchor); });
    // The fade must start from fully transparent, so the alpha is set before FadeIn.
    SetAlpha(0.0f);
    FadeIn(FadeTime);
    RefreshOptionsList();
    return 1;
}

void RMOptionsScene::OnHeaderLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor)
{
    bool present = false;
    const std::wstring id = AnchorId(anchor, present);
    if (!present)
        return;
    if (id == L"graphics")
        m_page = GraphicsPage;
    else if (id == L"sound")
        m_page = SoundPage;
    else if (id == L"gameplay")
        m_page = GameplayPage;
    // An unknown id leaves the page number alone but still redraws and clicks.
    RefreshOptionsList();
    PlaySound(ClickSound);
}

// Cancel closes without touching the live settings, detect overwrites the edited copy and redraws,
// and apply either commits at once or starts a trial of the new display mode.
void RMOptionsScene::OnFooterLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor)
{
    bool present = false;
    const std::wstring id = AnchorId(anchor, present);
    if (!present)
        return;
    RMApp* application = App();
    if (id == L"cancel")
        Close();
    else if (id == L"detect" && application != nullptr)
    {
        m_settings.LoadAutodetect(*application->GetExpressionManager(), application->GetGraphicsHardware());
        RefreshOptionsList();
    }
    else if (id == L"apply" && application != nullptr)
    {
        const RMSettings& live = application->GetSettings();
        // Only size and window mode call for a trial. Going from 1280x720 to 1920x1080 asks for
        // confirmation, while a changed volume alone is committed directly.
        if (m_settings.resolution.x == live.resolution.x && m_settings.resolution.y == live.resolution.y &&
            m_settings.windowed == live.windowed)
            CommitChanges();
        else
        {
            // The trial changes the display only; settings are saved and made live when Think sees
            // a yes. The countdown is in milliseconds, hence the division for the text.
            m_countdownMs = ConfirmTime;
            RequestMode(m_settings);
            m_confirmBox = ShowMessageBox(ConfirmText(static_cast<int32_t>(ConfirmTime / 1000.0f)), std::wstring(),
                                          ConfirmFlags);
            // Without a box nobody could confirm the trial: the live mode comes back at once.
            if (m_confirmBox == nullptr)
            {
                m_countdownMs = -1.0f;
                RequestMode(live);
            }
        }
    }
    PlaySound(ClickSound);
}

void RMOptionsScene::Think(float frameTime)
{
    if (m_closing && GetAlpha() <= 0.0f)
        MarkForDestruction();
    // The box is a child of the scene; whatever else closed it, it is not asked again.
    if (m_confirmBox != nullptr &&
        std::find(GetChildren().begin(), GetChildren().end(), m_confirmBox) == GetChildren().end())
        m_confirmBox = nullptr;
    // Until there is a yes or a no, the box stays and the countdown below goes on. EndTrial sets
    // the countdown to -1, so an answer also skips that block in this frame.
    if (m_confirmBox != nullptr)
    {
        const uint32_t answer = m_confirmBox->GetAnswer();
        if (answer == static_cast<uint32_t>(MsgBox::Yes))
            EndTrial(true);
        else if (answer == static_cast<uint32_t>(MsgBox::No))
            EndTrial(false);
    }
    // Runs even when the box has gone without an answer, so the old mode still returns when time
    // is up.
    if (m_countdownMs > 0.0f)
    {
        // The text is renewed only when a whole second passes: 10005 ms less a frame of 16 ms goes
        // from 10 to 9, while 10500 ms stays at 10. A long frame may pass zero, so the number
        // shown is held at 0.
        const int32_t before = static_cast<int32_t>(m_countdownMs / 1000.0f);
        const int32_t after = static_cast<int32_t>((m_countdownMs - frameTime) / 1000.0f);
        if (after < before && m_confirmBox != nullptr)
            m_confirmBox->SetMessage(ConfirmText(std::max(after, 0)));
        m_countdownMs -= frameTime;
        if (m_countdownMs <= 0.0f)
            EndTrial(false);
    }
    VX5GUIDialog::Think(frameTime);
}

// Ends the trial for yes, no and time-out alike. Without a commit the display goes back to the
// live settings, which the trial never changed; the edited copy keeps the user's choices and the
// scene stays open.
void RMOptionsScene::EndTrial(bool commit)
{
    m_countdownMs = -1.0f;
    if (m_confirmBox != nullptr)
        m_confirmBox->MarkForDestruction();
    m_confirmBox = nullptr;
    if (commit)
        CommitChanges();
    else if (RMApp* application = App())
        RequestMode(application->GetSettings());
}

// The display is asked for full screen while the settings store windowed, so the flag is inverted.
void RMOptionsScene::RequestMode(const RMSettings& settings) const
{
    RMApp* application = App();
    if (VX5Display* display = application != nullptr ? application->GetDisplay() : nullptr)
        display->RequestModeChange(settings.resolution.x, settings.resolution.y, settings.windowPos.x,
                                   settings.windowPos.y, !settings.windowed);
}

// Saves the edited copy, makes it live and closes the scene. Without a file manager nothing is
// saved or applied and the scene stays open.
void RMOptionsScene::CommitChanges()
{
    RMApp* application = App();
    if (application == nullptr || application->GetFileManager() == nullptr)
        return;
    // The file gets the new restart-bound choices, though the live settings below keep the old
    // ones; that is how they wait for the next start.
    m_settings.Save(*application->GetFileManager());
    RMSettings& live = application->GetSettings();
    // Must be a copy and not a reference, since the next line overwrites the live settings. With
    // shadow choice 1 running and 3 edited, the file holds 3 and the live settings return to 1.
    const RMSettings kept = live;
    live = m_settings;
    for (const ChoiceAccess& choice : RestartChoices)
        CopyChoice(choice, kept, live);
    application->GetInputManager().SetDoubleClickTime(m_settings.msecDoubleClick);
    if (RMGame* game = application->GetGame())
        game->SetDifficulty(static_cast<RMGame::Difficulty>(m_difficulty));
    Close();
}

// The shared end of cancel and commit. The scene is not destroyed here: Think does that once the
// fade-out has brought the alpha to 0.
void RMOptionsScene::Close()
{
    if (m_opener != nullptr)
        m_opener->ShowMenu();
    FadeOut(FadeTime);
    m_closing = true;
}

void RMOptionsScene::PlaySound(int32_t type) const
{
    if (RMApp* application = App())
        if (RMSoundDesigner* sounds = application->GetSoundDesigner())
            sounds->PlayGUISound(type);
}
