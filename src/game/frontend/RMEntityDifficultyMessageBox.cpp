// RMEntityDifficultyMessageBox: its set-up, the choice of a difficulty and the start of a new campaign.
#include "game/frontend/RMEntityDifficultyMessageBox.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMEntityDifficultyMessageBoxType.h"
#include "game/frontend/RMFrontEndSupport.h"
#include "game/world/RMGame.h"
#include "game/world/ScenarioLoadItem.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <sstream>

namespace
{
constexpr const char* MessageString = "DifficultyMsgBox";
constexpr const char* TitleString = "DifficultyMsgBoxTitle";
constexpr const char* MessageControl = "Message";

struct Choice
{
    const wchar_t* id;
    int32_t difficulty;
};
constexpr Choice Choices[] = {{L"casual", 0}, {L"normal", 1}, {L"expert", 2}};

// The pictures beside each choice: the checked one is seen for its own difficulty, the
// unchecked one for any other.
struct Picture
{
    const wchar_t* id;
    int32_t difficulty;
    bool checked;
};
constexpr Picture Pictures[] = {
    {L"casualchecked", 0, true},  {L"casualunchecked", 0, false}, {L"normalchecked", 1, true},
    {L"normalunchecked", 1, false}, {L"expertchecked", 2, true},  {L"expertunchecked", 2, false},
};
} // namespace

RMEntityDifficultyMessageBox::RMEntityDifficultyMessageBox(RMEntityDifficultyMessageBoxType* type)
    : VX5EntityGUIMessageBox(type)
{
}

// The scene's destructor releases the resources; the action goes first.
RMEntityDifficultyMessageBox::~RMEntityDifficultyMessageBox()
{
    m_completion = nullptr;
}

uint32_t RMEntityDifficultyMessageBox::Initialize()
{
    m_difficulty = 1;
    SetContent(BuildMessageText(), RMFrontEndText(TitleString), Flags);
    if (VX5EntityGUIMessageBox::Initialize() != 1)
        return 0;
    RMFrontEndPage(*this, MessageControl, false)
        .SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor) { OnAnchor(anchor); });
    SetCallback(static_cast<uint32_t>(MsgBox::OK), [this]() { StartNewCampaign(); });
    return 1;
}

void RMEntityDifficultyMessageBox::OnAnchor(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor)
{
    const VX5XMLDataAny* id = anchor.anchor != nullptr ? anchor.anchor->GetAttribute(L"id") : nullptr;
    if (id != nullptr)
    {
        const std::wstring text = *id->GetText();
        for (const Choice& choice : Choices)
            if (text == choice.id)
                m_difficulty = choice.difficulty;
    }
    RMFrontEndPage(*this, MessageControl, false).SetText(BuildMessageText(), true);
}

std::wstring RMEntityDifficultyMessageBox::BuildMessageText() const
{
    const std::unique_ptr<VX5XMLTree> tree = RMFrontEndMarkup(MessageString);
    for (const Picture& picture : Pictures)
        if (VX5XMLTree* element = tree->FindChildByAttribute(picture.id, true))
            element->SetName((m_difficulty == picture.difficulty) == picture.checked ? L"img" : L"img-placeholder");
    // The string's root only holds the mark-up: its content is the message.
    std::ostringstream text;
    for (const VX5XMLElement* child : tree->GetChildren())
        child->WriteContent(*text.rdbuf());
    return VX5ToWide(text.str());
}

void RMEntityDifficultyMessageBox::StartNewCampaign()
{
    VX5Profiler::Instance().AddSectionNote("StartNewCampaign");
    auto* application = dynamic_cast<RMApp*>(GetApplication());
    RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    if (game == nullptr)
        return;
    try
    {
        ScenarioLoadItem scenario(application, game->ChooseCampaignPath());
        scenario.Run(nullptr);
    }
    catch (const VX5Exception& error)
    {
        // The box closes with its answer; the error is shown by the window that opened it.
        VX5EntityGUIWindow* owner = GetParent() != nullptr ? GetParent() : this;
        RMShowErrorBox(*owner, error.GetMessage());
        return;
    }
    game->SetDifficulty(static_cast<RMGame::Difficulty>(m_difficulty));
    if (m_completion)
        m_completion();
}
