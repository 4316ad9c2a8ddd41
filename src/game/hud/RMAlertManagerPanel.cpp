// RMAlertManager: the alert panel beside a light, its mark-up and its links.
#include "game/hud/RMAlertManager.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObject.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapRegion.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"

#include <algorithm>
#include <exception>

namespace
{
using Flag = RMGame::CampaignFlag;

// Indexed by light kind, as are the three arrays below, so entry k of each must describe the same
// light. BuildAlertMarkup picks the heading, key hint, binding and flag with one kind, and
// OnAlertLink uses the shown light as the index into the flags.
constexpr std::array<const char*, RMAlertManager::LightCount> Headings{"Num::68", "Num::69", "Num::67"};
constexpr std::array<const char*, RMAlertManager::LightCount> KeyHints{"Num::62", "Num::61", "Num::63"};
constexpr std::array<const char*, RMAlertManager::LightCount> NewsBindings{"NextSupplyNews", "NextCombatNews",
                                                                           "NextEnemyNews"};
constexpr std::array<Flag, RMAlertManager::LightCount> AutoPauseFlags{Flag::AutoPauseSupply, Flag::AutoPauseCombat,
                                                                      Flag::AutoPauseVisible};
constexpr float PageSize = 0.375f;
constexpr float PanelMargin = 0.0125f;
constexpr float LightOverlap = 0.01f;
constexpr float BackgroundWidth = 0.4f;
constexpr const wchar_t* GotoArrow = L"pedia_GotoArrow.png";
constexpr const wchar_t* GotoArrowLit = L"pedia_GotoArrowLit";

VX5XMLTree* Element(const wchar_t* name)
{
    auto* element = new VX5XMLTree();
    element->SetName(name);
    return element;
}

void SetText(VX5XMLTree& element, const wchar_t* name, const std::wstring& value)
{
    element.SetAttribute(name, new VX5XMLCData(value));
}

// Wraps the arrow image in a link whose attribute decides what OnAlertLink does. Callers pass a
// newly made value for each link, even when the text link beside it has the same target.
VX5XMLTree* ArrowLink(const wchar_t* attribute, VX5XMLDataAny* value)
{
    VX5XMLTree* link = Element(L"a");
    link->SetAttribute(attribute, value);
    SetText(*link, L"underline", L"false");
    VX5XMLTree* image = Element(L"img");
    SetText(*image, L"src", GotoArrow);
    SetText(*image, L"oversrc", GotoArrowLit);
    link->AddChild(image);
    return link;
}

// The game string as mark-up; an empty element when the language file lacks it.
VX5XMLTree* StringMarkup(const char* name)
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    uint32_t index = 0;
    VX5UTF8String text;
    // The index means something only once TryFindIndex has succeeded, so the order of the two
    // tests matters.
    if (!strings.TryFindIndex(name, index) || !strings.TryGetString(index, text))
        return new VX5XMLTree();
    return new VX5XMLTree(text, true);
}

// The first element below the tree whose "id" is the value.
VX5XMLTree* FindById(VX5XMLTree& tree, const std::wstring& id)
{
    // Searches depth first and in document order: an element is tested before its own children,
    // and those before its next sibling. The tree passed in is not tested itself.
    for (VX5XMLElement* child : tree.GetChildren())
    {
        VX5XMLTree* element = child->AsTree();
        if (element == nullptr)
            continue;
        if (const VX5XMLDataAny* value = element->GetAttribute(L"id"); value != nullptr && *value->GetText() == id)
            return element;
        if (VX5XMLTree* found = FindById(*element, id))
            return found;
    }
    return nullptr;
}

std::wstring TextOf(const VX5XMLDataAny& value)
{
    return *value.GetText();
}
} // namespace

// Builds heading, alert list, auto-pause box and key hint as one new tree owned by the caller.
// Nothing in the panel changes here, so BuildAlertItem can call it again whenever the state behind
// it has changed.
std::unique_ptr<VX5XMLTree> RMAlertManager::BuildAlertMarkup(uint32_t kind) const
{
    VX5XMLTree* list = Element(L"dl");
    // The bounds check of at() makes a kind outside the lights throw here, before the unchecked
    // indexing further down.
    if (m_tracked.at(kind).empty())
    {
        VX5XMLTree* none = Element(L"dd");
        none->AddChild(new VX5XMLCData(L"None"));
        list->AddChild(none);
    }
    else
    {
        for (const auto& [regionId, alerts] : m_news[kind])
        {
            if (alerts.empty())
                continue;
            // The alerts are grouped by region, so the first one supplies the region for the whole
            // entry. The test for an empty group above is what makes front() valid.
            const RMMapRegion* region = alerts.front()->second.region;
            const VX5Vector centre = region != nullptr ? region->centre : VX5Vector();
            // The position travels as text and OnAlertLink reads it back into a vector. Two
            // decimals are kept, so a centre of 123.456 and 7 becomes "123.46, 7.00".
            const std::wstring place = VX5ToWide(VX5FormatString("%.2f, %.2f", centre.x, centre.y));
            const std::string& name = region != nullptr ? region->name : std::string();
            VX5XMLTree* entry = Element(L"dd");
            VX5XMLTree* title = Element(L"a");
            SetText(*title, L"gotostrategypos", place);
            title->AddChild(new VX5XMLCData(std::wstring(name.begin(), name.end())));
            entry->AddChild(title);
            entry->AddChild(ArrowLink(L"gotostrategypos", new VX5XMLCData(place)));
            VX5XMLTree* inner = Element(L"dl");
            // The news lists hold iterators into a tracked map, not copies. An alert must
            // therefore leave its news list before its map entry is erased, or this loop would
            // follow a dead iterator.
            for (const TrackedMap::iterator& item : alerts)
            {
                VX5XMLTree* line = Element(L"dd");
                line->AddChild(new VX5XMLCData(L"-"));
                // The attribute holds a signed integer, so an id above 2147483647 is stored as
                // negative: 3000000000 becomes -1294967296. The cast back to unsigned in
                // OnAlertLink restores it.
                const auto id = static_cast<int32_t>(item->first);
                VX5XMLTree* link = Element(L"a");
                link->SetAttribute(L"gotoid", new VX5XMLInt(id));
                SetText(*link, L"up", L"#fff");
                const Link& object = item->second.object;
                // When the object link is no longer valid the line stays in the list with an empty
                // name, and its links still carry the id.
                link->AddChild(new VX5XMLCData(object.IsValid() ? object.Get()->GetDisplayName().Expand() : L""));
                line->AddChild(link);
                line->AddChild(ArrowLink(L"gotoid", new VX5XMLInt(id)));
                inner->AddChild(line);
            }
            entry->AddChild(inner);
            list->AddChild(entry);
        }
    }
    VX5XMLTree* heading = Element(L"p");
    SetText(*heading, L"align", L"left");
    heading->AddChild(StringMarkup(Headings[kind]));
    heading->AddChild(list);

    const RMGame* game = Game();
    // Without a game the box is drawn unchecked.
    const bool autoPause = game != nullptr && game->GetCampaignFlag(AutoPauseFlags[kind]);
    VX5XMLTree* pause = Element(L"p");
    VX5XMLTree* box = Element(L"a");
    // The value is empty because OnAlertLink tests only that the attribute is present.
    SetText(*box, L"auto-pause", L"");
    SetText(*box, L"underline", L"false");
    VX5XMLTree* image = Element(L"img");
    SetText(*image, L"src", autoPause ? L"checked" : L"unchecked");
    SetText(*image, L"oversrc", autoPause ? L"checkedlit" : L"uncheckedlit");
    box->AddChild(image);
    pause->AddChild(box);
    pause->AddChild(new VX5XMLCData(L"  "));
    pause->AddChild(new VX5XMLCData(L"Auto-pause on new events."));

    VX5XMLTree* hint = StringMarkup(KeyHints[kind]);
    // A hint without a "key" element, including the empty one StringMarkup returns for an unknown
    // string, is used as it is.
    if (VX5XMLTree* key = FindById(*hint, L"key"))
    {
        const RMApp* application = m_scene != nullptr ? m_scene->GetApplication() : nullptr;
        // The element keeps its name and attributes; its content becomes the key's text.
        VX5XMLTree text;
        // The replacement is put together apart from the tree and then assigned over the old
        // element in one step. Attribute values are cloned so that the temporary does not share
        // them with the element it replaces.
        text.SetName(key->GetName());
        for (const auto& [name, value] : key->GetAttributes())
            text.SetAttribute(std::wstring_view(name), value != nullptr ? value->Clone() : nullptr);
        text.AddChild(new VX5XMLCData(
            application != nullptr
                ? const_cast<RMApp*>(application)->GetInputManager().DescribeBinding(NewsBindings[kind], 0, false)
                : std::wstring()));
        key->Assign(text);
    }

    VX5XMLTree* body = Element(L"");
    body->AddChild(heading);
    body->AddChild(pause);
    body->AddChild(hint);
    auto root = std::make_unique<VX5XMLTree>();
    root->AddChild(body);
    return root;
}

// Shows the panel for one light, or hides it for a kind outside the lights, such as -1. Calling it
// again with the same kind refreshes the content, which is how the auto-pause box gets redrawn.
void RMAlertManager::BuildAlertItem(int32_t kind)
{
    if (m_alertText == nullptr || m_alertBackground == nullptr)
        return;
    if (kind < 0 || kind >= static_cast<int32_t>(LightCount))
    {
        m_alertBackground->SetVisible(false);
        m_alertText->SetVisible(false);
        m_shownLight = -1;
        return;
    }
    const auto k = static_cast<uint32_t>(kind);
    m_alertText->SetSize(PageSize, PageSize);
    m_alertText->SetString(*BuildAlertMarkup(k), true);
    const VX5EntityGUIWindow& light = *m_lights[k];
    // With a light whose y position plus height is 0.1, the text starts at 0.1 - 0.01 + 0.0125 =
    // 0.1025. The background, set one margin back, then starts at 0.09 and overlaps the light by
    // 0.01.
    m_alertText->SetPosition(light.GetPosition().x + PanelMargin,
                             light.GetPosition().y + light.GetSize().y - LightOverlap + PanelMargin);
    m_shownLight = kind;
    m_alertText->SetVisible(true);
    // Lays the text out at once, because the background height below is taken from the measured
    // text size.
    m_alertText->Think(0.0f);
    m_alertBackground->SetPosition(m_alertText->GetPosition().x - PanelMargin,
                                   m_alertText->GetPosition().y - PanelMargin);
    // Text longer than the page is capped at the page height. Content of 0.2 gives a background of
    // 0.225, and the cap of 0.375 gives 0.4.
    const float content = std::min(m_alertText->GetTextSize().y, m_alertText->GetSize().y);
    m_alertBackground->SetSize(BackgroundWidth, content + 2.0f * PanelMargin);
    m_alertBackground->SetVisible(true);
    m_alertBackground->Think(0.0f);
}

// The attributes are tested independently, not as alternatives, so an anchor carrying several of
// them triggers each action in this order.
void RMAlertManager::OnAlertLink(const VX5XMLTree& anchor)
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    if (const VX5XMLDataAny* tag = anchor.GetAttribute(L"gototag"))
        game->GotoObjectByTag(TextOf(*tag));
    if (const VX5XMLDataAny* id = anchor.GetAttribute(L"gotoid"))
        game->GotoObjectById(static_cast<uint32_t>(id->GetInt()));
    // The panel's positions come from our own mark-up and the language file; one that does not
    // read or lies off the map is noted and left, the frame goes on.
    const auto move = [game](const VX5XMLDataAny& value, bool strategy)
    {
        // Converted outside the try block so that the handler can still quote the text in the log.
        const std::string text = VX5ToNarrow(TextOf(value));
        try
        {
            game->MoveCameraTo(VX5VectorFromString(text), strategy);
        }
        catch (const std::exception& error)
        {
            VX5WriteLog("An alert link to \"" + text + "\" was ignored: " + error.what() + "\n");
        }
    };
    if (const VX5XMLDataAny* position = anchor.GetAttribute(L"gotopos"))
        move(*position, false);
    if (const VX5XMLDataAny* position = anchor.GetAttribute(L"gotostrategypos"))
        move(*position, true);
    // This comes last because the rebuild replaces the panel's mark-up, to which the anchor may
    // belong; the anchor is not read afterwards. The shown light must be valid, as it selects the
    // flag.
    if (anchor.GetAttribute(L"auto-pause") != nullptr && m_shownLight >= 0)
    {
        const Flag flag = AutoPauseFlags[static_cast<uint32_t>(m_shownLight)];
        game->SetCampaignFlag(flag, !game->GetCampaignFlag(flag));
        BuildAlertItem(m_shownLight);
    }
}
