// RMPediaWindow: the set-up, the articles with their title, index, numbers and categories, and the buttons.
#include "game/frontend/RMPediaWindow.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/frontend/RMFrontEndSupport.h"
#include "game/frontend/RMPediaWindowType.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestTexts.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIButtonType.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <string>
#include <vector>

using RMQuestTexts::Append;
using RMQuestTexts::AppendText;
using RMQuestTexts::Element;

namespace
{
constexpr const char* HomeArticle = "Table_of_Contents";
// Added to an article's name to get the name of the string that holds its title, as in
// "Table_of_Contents::ARTICLETITLE".
constexpr const char* TitleSuffix = "::ARTICLETITLE";
// The size of the index and of the categories line, in ems.
constexpr float SmallPrint = 1.25f;
// The GUI sound of the history buttons ("buttonsmall").
constexpr int32_t SoundSmallButton = 1;

const VX5Language& Strings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

// The whole text of the string of that name as one text node.
std::wstring PlainText(const std::string& name)
{
    return RMFrontEndText(name.c_str());
}

std::unique_ptr<VX5XMLTree> SmallPrintElement()
{
    auto size = Element(L"size");
    size->SetAttribute(L"em", new VX5XMLFloat(SmallPrint));
    return size;
}

// A link to the article of that name, titled with its article title.
std::unique_ptr<VX5XMLTree> ArticleLink(const std::string& name)
{
    auto link = Element(L"a", {{L"href", VX5WidenBytes(name)}});
    AppendText(*link, PlainText(name + TitleSuffix));
    return link;
}

// The links to the strings of the category, one a line; an empty list for an empty category.
void FillIndex(VX5XMLTree& placeholder, const std::string& category)
{
    // The placeholder is not cleared first, unlike the ones for the stats and the critical tasks,
    // so mark-up it already holds is kept beside the list.
    auto size = SmallPrintElement();
    VX5XMLTree& list = Append(*size, Element(L"dl"));
    for (const std::string& member : Strings().GetCategoryMembers(category))
        Append(Append(list, Element(L"dd")), ArticleLink(member));
    Append(placeholder, std::move(size));
}

// The content of a tree built elsewhere, without the tree's own unnamed root.
void AppendContentOf(VX5XMLTree& placeholder, const VX5XMLTree& content)
{
    // Cloned because the source tree keeps its own children and the placeholder needs copies that
    // outlive it; the stats tree, for one, is destroyed when FillBrigadeStats returns.
    for (const VX5XMLElement* child : content.GetChildren())
        placeholder.AddChild(child->Clone());
}

void FillBrigadeStats(VX5XMLTree& placeholder, const std::string& article, const RMApp* application)
{
    const VX5XMLDataAny* attribute = placeholder.GetAttribute(L"brigadetype");
    const std::string typeName = attribute != nullptr ? VX5ToNarrow(*attribute->GetText()) : std::string();
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    // A missing attribute, a missing entity manager, an unknown name and a type of another class
    // all end as null here, and so in the one exception below. Without the attribute the message
    // shows an empty name in its first brackets.
    const auto* type = attribute != nullptr && entities != nullptr
                           ? dynamic_cast<const RMBrigadeType*>(entities->FindType(
                                 VX5EntitySpec{.className = "brigade", .typeName = typeName}, RMBrigadeType::ClassId))
                           : nullptr;
    if (type == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Unknown brigade stat reference (%s) in pedia article (%s).",
                                                typeName.c_str(), article.c_str()));
    RMQuestTexts::ClearChildren(placeholder);
    std::unique_ptr<VX5XMLTree> stats;
    type->BuildPediaStats(stats);
    AppendContentOf(placeholder, *stats);
}

// "Categories: " and a link to each category of the article, " | " between them.
std::unique_ptr<VX5XMLTree> CategoriesLine(const std::vector<std::string>& categories)
{
    auto size = SmallPrintElement();
    AppendText(Append(*size, Element(L"b")), L"Categories: ");
    for (size_t i = 0; i < categories.size(); ++i)
    {
        // The separator goes before every link but the first, so categories A, B and C read
        // "Categories: A | B | C" with nothing trailing.
        if (i > 0)
            AppendText(*size, L" | ");
        Append(*size, ArticleLink(categories[i]));
    }
    return size;
}

// Null when the window has no application or one of another class; the callers check for that and
// go without the game's data or sounds.
RMApp* ApplicationOf(const VX5EntityGUIWindow& window)
{
    return dynamic_cast<RMApp*>(window.GetApplication());
}
} // namespace

RMPediaWindow::RMPediaWindow(RMPediaWindowType* type) : RMDialogBase(type) {}

uint32_t RMPediaWindow::Initialize()
{
    RMDialogBase::Initialize();
    // Only checked for here and not kept, because ShowArticle addresses the control by name. A
    // layout without it fails now and not at the first article.
    RequireControl("Message", VX5EntityBaseType::ClassId);
    m_back = static_cast<VX5EntityGUIButton*>(&RequireControl("BackButton", VX5EntityGUIButtonType::ClassId));
    m_forward = static_cast<VX5EntityGUIButton*>(&RequireControl("ForwardButton", VX5EntityGUIButtonType::ClassId));
    m_home = static_cast<VX5EntityGUIButton*>(&RequireControl("HomeButton", VX5EntityGUIButtonType::ClassId));
    SetTitle(RMFrontEndText("Pedia::TITLE"));
    UpdateButtons();
    // Needs the three buttons looked up above, since it ends in UpdateButtons. The history is
    // still at 0 here, so nothing is recorded and both directions stay empty.
    NavigateTo(0);
    return 1;
}

void RMPediaWindow::Think(float frameTime)
{
    // At most one button acts per call. A click on Back with nothing to go back to does not end
    // the chain: Forward and then Home are still tried. The CanGoBack test also guards BackTarget,
    // which reads the end of a deque that must not be empty.
    if (m_back->IsClicked() && m_history.CanGoBack())
    {
        // Shown before the history moves: when the article cannot be built the exception leaves
        // here, Back is not reached, and the history still matches the text on show.
        ShowArticle(m_history.BackTarget());
        m_history.Back();
        UpdateButtons();
        PlayButtonSound();
    }
    else if (m_forward->IsClicked() && m_history.CanGoForward())
    {
        ShowArticle(m_history.ForwardTarget());
        m_history.Forward();
        UpdateButtons();
        PlayButtonSound();
    }
    else if (m_home->IsClicked())
    {
        NavigateTo(0);
        PlayButtonSound();
    }
    RMDialogBase::Think(frameTime);
}

// Shows first and records second, so a throw from ShowArticle skips the recording. Going from
// article 12 to 30 leaves 12 as the newest step back and 30 as the current one.
void RMPediaWindow::NavigateTo(uint32_t article)
{
    ShowArticle(article);
    m_history.NavigateTo(article);
    UpdateButtons();
}

void RMPediaWindow::ShowArticle(uint32_t article)
{
    // Built whole before anything is shown, so that a failure leaves the text as it was.
    const std::unique_ptr<VX5XMLTree> page = BuildArticle(article);
    SetControlMarkup("Message", *page);
}

std::unique_ptr<VX5XMLTree> RMPediaWindow::BuildArticle(uint32_t article) const
{
    const VX5Language& strings = Strings();
    // The home article's 0 is turned into a real index only here; the history goes on holding 0,
    // which is how it knows not to record home when a link is followed from it.
    const uint32_t index = article != 0 ? article : strings.FindIndex(HomeArticle);
    auto page = std::make_unique<VX5XMLTree>(strings.GetString(index), true);
    const std::string name = strings.GetName(index);

    VX5UTF8String title;
    // The title is optional: without such a string the page simply gets no heading, where a
    // missing body string is an error.
    if (strings.TryFindString(name + TitleSuffix, title))
    {
        auto heading = Element(L"h2");
        AppendText(*heading, VX5WideFromUTF8(title));
        // Goes in front of everything the article's own mark-up holds. The call takes a bare
        // pointer, so the unique_ptr has to let go of the heading.
        page->InsertChild(page->GetChildren().begin(), heading.release());
    }
    if (VX5XMLTree* placeholder = page->FindChildByAttribute(L"index", true))
        FillIndex(*placeholder, name);
    // May throw for an unknown brigade type. The page is still local at this point, so it is
    // discarded and the window's text is untouched.
    if (VX5XMLTree* placeholder = page->FindChildByAttribute(L"placeholder-stats", true))
        FillBrigadeStats(*placeholder, name, ApplicationOf(*this));
    if (VX5XMLTree* placeholder = page->FindChildByAttribute(L"quendralobjectivelist", true))
    {
        // Cleared before the game is looked for, so without a running game the element ends up
        // empty and does not show its own content from the string.
        RMQuestTexts::ClearChildren(*placeholder);
        const RMApp* application = ApplicationOf(*this);
        if (RMGame* game = application != nullptr ? application->GetGame() : nullptr)
            AppendContentOf(*placeholder, *game->GetQuestManager().BuildCriticalObjectiveList());
    }
    const std::vector<std::string>& categories = strings.GetCategories(name);
    // An article without categories gets neither the line break nor the paragraph.
    if (!categories.empty())
    {
        Append(*page, Element(L"br"));
        Append(Append(*page, Element(L"p")), CategoriesLine(categories));
    }
    return page;
}

void RMPediaWindow::UpdateButtons()
{
    // Has to run after every change of the history, as nothing else refreshes the buttons.
    // Following a link from home to 12 leaves Back disabled, since home is not recorded; going on
    // from 12 to 30 enables it.
    m_back->SetDisabled(!m_history.CanGoBack());
    m_forward->SetDisabled(!m_history.CanGoForward());
}

void RMPediaWindow::PlayButtonSound() const
{
    const RMApp* application = ApplicationOf(*this);
    if (RMSoundDesigner* sounds = application != nullptr ? application->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(SoundSmallButton);
}
