// RMEntityLoadingScene: the set-up, the per-frame state machine, the hand-over and the load-time statistics.
#include "game/frontend/RMEntityLoadingScene.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMEntityLoadingSceneType.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/NullLoadItem.h"
#include "game/world/RMGame.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformComputerName.h"
#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformDebugger.h"
#include "platform/PlatformFileVersion.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Expression.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace
{
constexpr const char* Logo = "AmbervaleLogo";
constexpr const char* Background = "Background";
constexpr const char* Title = "Title";
constexpr const char* Shield = "LoadingShield";
constexpr const char* ProgressBar = "ProgressBar";
constexpr const char* Status = "Status";
constexpr const char* ImportantStatus = "ImportantStatus";
constexpr const char* StatsFolder = "../stats";
constexpr uint32_t AnyClass = VX5EntityBaseType::ClassId;
constexpr uint32_t SceneClass = VX5FourCC("SCNE");

// The item's texts that are not empty, each once, joined by " | ".
std::string TextsOf(const LoadItem& item)
{
    std::string line;
    std::vector<std::wstring> shown;
    for (const std::wstring& text : {item.GetTitle(), item.GetDetail(), item.GetStatus(), item.GetProgressText()})
    {
        if (text.empty() || std::find(shown.begin(), shown.end(), text) != shown.end())
            continue;
        shown.push_back(text);
        if (!line.empty())
            line += " | ";
        line += VX5ToNarrow(text);
    }
    return line;
}

// How the log names an item: its place in the queue and its texts.
std::string NameOf(const LoadItem& item, size_t position)
{
    const std::string texts = TextsOf(item);
    return "the load item at " + std::to_string(position) + (texts.empty() ? "" : " (" + texts + ")");
}

std::string LocalDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%d", &local);
    return text;
}

std::string SecondsText(float seconds)
{
    std::ostringstream text;
    text << seconds;
    return text.str();
}
} // namespace

RMEntityLoadingScene::RMEntityLoadingScene(RMEntityLoadingSceneType* type)
    : VX5GUIDialog(type), m_application(dynamic_cast<RMApp*>(type->GetApplication())), m_loadingType(type),
      m_clock(&PlatformSystemClock())
{
}

RMEntityLoadingScene::~RMEntityLoadingScene()
{
    RMEntityLoadingScene::ReleaseResources();
}

uint32_t RMEntityLoadingScene::ReleaseResources()
{
    m_queue.clear();
    return VX5GUIDialog::ReleaseResources();
}

uint32_t RMEntityLoadingScene::Initialize()
{
    return SetUp();
}

uint32_t RMEntityLoadingScene::SetUp()
{
    VX5Display* display = m_application != nullptr ? m_application->GetDisplay() : nullptr;
    VX5ScreenResource* screen = display != nullptr ? display->GetPrimaryScreen() : nullptr;
    if (screen == nullptr)
        return 0;
    SetScreenResource(screen);
    if (VX5GUIDialog::Initialize() != 1)
        return 0;
    // A layout without one of its controls would leave the scene showing nothing it promises.
    for (const char* name : {Logo, Background, Title, Shield})
        Control(name);
    for (const char* name : {Status, ImportantStatus})
        PageControl(name);

    m_queue.push_front(std::make_unique<NullLoadItem>(m_application, std::wstring(), std::wstring()));
    m_queue.push_back(
        std::make_unique<NullLoadItem>(m_application, LoadItem::GameString("Strings::LoadingDone"), std::wstring()));
    for (const char* name : {Logo, Background, Title, Shield, Status})
        Control(name)->SetAlpha(0.0f);
    if (m_application != nullptr)
    {
        VX5CursorManager& cursors = m_application->GetCursorManager();
        cursors.SetSpritesVisible(false, -1);
        cursors.SetCursor(BusyCursor);
    }
    m_itemProgress = 0.0f;
    return 1;
}

VX5EntityGUIWindow* RMEntityLoadingScene::Control(const char* name) const
{
    VX5EntityGUIWindow* window = FindChild(name, AnyClass, false);
    if (window == nullptr)
        VX5_THROW(VX5Exception, std::string("Loading scene control not found: ") + name);
    return window;
}

VX5EntityGUIPageLayout* RMEntityLoadingScene::PageControl(const char* name) const
{
    auto* page = dynamic_cast<VX5EntityGUIPageLayout*>(FindChild(name, VX5EntityGUIPageLayoutType::ClassId, false));
    if (page == nullptr)
        VX5_THROW(VX5Exception, std::string("Loading scene control not found: ") + name);
    return page;
}

void RMEntityLoadingScene::SetNextScene(const std::string& className, const std::string& typeName)
{
    m_nextSceneClass = className;
    m_nextSceneType = typeName;
}

void RMEntityLoadingScene::AddItem(std::unique_ptr<LoadItem> item)
{
    if (item != nullptr)
        m_queue.push_back(std::move(item));
}

uint32_t RMEntityLoadingScene::Now() const
{
    return m_clock->GetMilliseconds();
}

void RMEntityLoadingScene::Think(float frameTime)
{
    UpdateProgressBar();
    switch (m_state)
    {
    case LoadingState::Begin:
        if (m_application != nullptr)
            m_application->GetCursorManager().SetSpritesVisible(false, -1);
        m_itemProgress = 0.0f;
        m_initPosition = 0;
        m_totalItems = static_cast<uint32_t>(m_queue.size());
        m_state = LoadingState::ShowLogo;
        m_startTime = Now();
        break;
    case LoadingState::ShowLogo:
        if (VX5EntityGUIWindow* logo = Control(Logo); logo->GetAlpha() < 1.0f)
        {
            const float alpha = std::min(logo->GetAlpha() + frameTime / FadeTime, 1.0f);
            logo->SetAlpha(alpha);
            Control(Status)->SetAlpha(alpha);
        }
        else
            m_state = LoadingState::InitItems;
        break;
    case LoadingState::InitItems:
        InitItems();
        break;
    case LoadingState::LoadWithLogo:
    case LoadingState::LoadWithTips:
        LoadFrame(frameTime);
        break;
    case LoadingState::HideLogo:
        if (VX5EntityGUIWindow* logo = Control(Logo); logo->GetAlpha() > 0.0f)
        {
            const float alpha = std::max(logo->GetAlpha() - frameTime / FadeTime, 0.0f);
            logo->SetAlpha(alpha);
            Control(Status)->SetAlpha(alpha);
        }
        else
        {
            SetStatusText(Status, BuildTipText());
            m_state = LoadingState::ShowBackdrop;
        }
        break;
    case LoadingState::ShowBackdrop:
        if (VX5EntityGUIWindow* background = Control(Background); background->GetAlpha() < 1.0f)
        {
            const float alpha = std::min(background->GetAlpha() + frameTime / FadeTime, 1.0f);
            for (const char* name : {Background, Title, Shield, Status})
                Control(name)->SetAlpha(alpha);
        }
        else
            m_state = LoadingState::LoadWithTips;
        break;
    case LoadingState::Finish:
        if (m_application != nullptr && m_application->GetEntityManager() != nullptr)
            m_application->GetEntityManager()->DeleteRetainedObjects();
        WriteLoadStats("TotalLoad", m_startTime, Now());
        m_state = LoadingState::HandOver;
        break;
    case LoadingState::HandOver:
        HandOver(frameTime);
        break;
    }
    VX5GUIDialog::Think(frameTime);
}

void RMEntityLoadingScene::UpdateProgressBar()
{
    m_overallProgress =
        m_totalItems == 0 ? 0.0f
                          : (static_cast<float>(m_doneItems) + m_itemProgress) / static_cast<float>(m_totalItems);
    VX5EntityGUIWindow* bar = FindChild(ProgressBar, AnyClass, false);
    const VX5EntityGUISceneType::ElementRecord* definition = m_loadingType->FindElementDefinition(ProgressBar);
    if (bar == nullptr || definition == nullptr)
        return;
    const float fullWidth = definition->width != nullptr ? definition->width->Evaluate(bar, nullptr) : 0.0f;
    bar->SetSize(fullWidth * m_overallProgress, bar->GetSize().y);
}

void RMEntityLoadingScene::InitItems()
{
    if (m_initPosition >= m_queue.size())
    {
        WriteLoadStats("InitLoad", m_startTime, Now());
        m_itemProgress = 0.0f;
        m_state = LoadingState::LoadWithLogo;
        m_startTime = Now();
        return;
    }
    uint32_t falseAnswers = 0;
    while (m_initPosition < m_queue.size())
    {
        if (m_queue[m_initPosition]->Init())
        {
            PlatformDebugOutput("Init load item...\n");
            ++m_initPosition;
            m_initFrames = 0;
            continue;
        }
        if (++falseAnswers >= MaxInitAnswersPerFrame)
            break;
    }
    if (falseAnswers < MaxInitAnswersPerFrame || ++m_initFrames < MaxInitFrames)
        return;
    // An item that is never ready would keep the game from ever starting.
    VX5WriteLog("Loading: " + NameOf(*m_queue[m_initPosition], m_initPosition) + " was not ready after " +
                std::to_string(MaxInitFrames) + " frames and is skipped.");
    m_queue.erase(m_queue.begin() + static_cast<std::ptrdiff_t>(m_initPosition));
    --m_totalItems;
    m_initFrames = 0;
}

void RMEntityLoadingScene::LoadFrame(float frameTime)
{
    if (!m_queue.empty())
        StepFrontItem();

    m_shieldTimer += frameTime;
    if (m_shieldTimer > ShieldPeriod)
    {
        VX5EntityGUIWindow* shield = Control(Shield);
        shield->SetRotation(std::fmod(shield->GetRotation() + ShieldStep, FullTurn));
        m_shieldTimer = std::fmod(m_shieldTimer, ShieldPeriod);
    }
    if (m_state == LoadingState::LoadWithTips)
    {
        m_tipTimer += frameTime;
        if (m_tipTimer > TipPeriod)
        {
            SetStatusText(Status, BuildTipText());
            m_tipTimer = 0.0f;
        }
    }
    if (m_queue.empty())
    {
        m_state = LoadingState::Finish;
        return;
    }
    const LoadItem& front = *m_queue.front();
    SetStatusText(ImportantStatus,
                  L"<p align='centre'>" + front.GetStatus() + L"<br/>" + front.GetProgressText() + L"</p>");
}

void RMEntityLoadingScene::StepFrontItem()
{
    LoadItem& item = *m_queue.front();
    // The texts of the work being done, then the progress it made.
    const std::string texts = TextsOf(item);
    item.Step(&m_itemProgress);
    const int32_t percent = static_cast<int32_t>(std::lround(m_itemProgress * 100.0f));
    VX5WriteLog("Loading: " + texts + (texts.empty() ? "" : " ") + "(" + std::to_string(percent) + "%)");
    if (!item.IsDone())
        return;
    ++m_doneItems;
    m_itemProgress = 0.0f;
    m_queue.pop_front();
    RMSoundDesigner* designer = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr;
    if (m_state == LoadingState::LoadWithLogo && designer != nullptr &&
        static_cast<double>(Now() - m_startTime) / 1000.0 > LogoSeconds)
    {
        designer->SetMusicMode(0);
        m_state = LoadingState::HideLogo;
    }
}

void RMEntityLoadingScene::HandOver(float frameTime)
{
    if (GetAlpha() > 0.0f)
    {
        SetAlpha(std::max(GetAlpha() - frameTime / HandOverFadeTime, 0.0f));
        return;
    }
    if (RMSoundDesigner* designer = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr)
    {
        designer->SetMusicMode(2);
        designer->SetBackgroundCaching(true);
    }
    VX5EntityManager* entities = m_application != nullptr ? m_application->GetEntityManager() : nullptr;
    VX5EntityGUIWindow* root = GetRoot();
    if (entities != nullptr && root != nullptr)
    {
        VX5EntityBase* made = entities->AddEntityFromSpec({.className = m_nextSceneClass, .typeName = m_nextSceneType},
                                                          SceneClass);
        auto* next = dynamic_cast<VX5EntityGUIWindow*>(made);
        if (next == nullptr)
        {
            delete made;
            VX5_THROW(VX5Exception, "The scene " + m_nextSceneType + " that follows the loading could not be made.");
        }
        const VX5EntityGUIWindow* parent = GetParent() != nullptr ? GetParent() : root;
        if (parent->GetSize().y > 0.0f)
            next->SetSize(parent->GetSize().x / parent->GetSize().y, 1.0f);
        root->AddChild(next, std::string(), NextSceneDepth);
        next->Activate();
    }
    if (m_application != nullptr)
    {
        VX5CursorManager& cursors = m_application->GetCursorManager();
        cursors.SetSpritesVisible(true, -1);
        cursors.SetCursor(NormalCursor);
    }
    VX5WriteLog("Loading done: the game is loaded and " + m_nextSceneType + " takes over.");
    MarkForDestruction();
}

void RMEntityLoadingScene::SetStatusText(const char* control, const std::wstring& text) const
{
    PageControl(control)->SetText(text, true);
}

std::wstring RMEntityLoadingScene::BuildTipText() const
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    std::wstring tip;
    if (game != nullptr)
        game->GetTips().GetNextLoadingTip().ToWString(tip);
    return L"<p align=\"center\">" + tip + L"</p>";
}

std::string RMEntityLoadingScene::FormatLoadStats(const std::string& computer, const std::string& date,
                                                  const std::string& version, bool debugger, const std::string& name,
                                                  float seconds)
{
    return computer + "," + date + "," + version + ",Release," + (debugger ? "true" : "false") + "," + name + "," +
           SecondsText(seconds);
}

void RMEntityLoadingScene::WriteLoadStats(const std::string& name, uint32_t start, uint32_t end)
{
    const float seconds = static_cast<float>(static_cast<double>(end - start) / 1000.0);
    std::error_code error;
    // The statistics are the developers' own: only a machine that keeps the folder collects them.
    if (std::filesystem::is_directory(StatsFolder, error))
    {
        std::string computer = PlatformGetComputerName();
        if (computer.empty())
            computer = "unknown";
        const std::string date = LocalDate();
        std::ofstream file(std::string(StatsFolder) + "/" + date + ".csv", std::ios::app);
        if (file)
        {
            file << FormatLoadStats(computer, date, VX5ToNarrow(VX5App::FileVersionText(PlatformGetFileVersion())),
                                    PlatformIsDebuggerPresent(), name, seconds)
                 << "\n";
            file.flush();
        }
    }
    PlatformDebugOutput(name + ": " + SecondsText(seconds) + " seconds\n");
}
