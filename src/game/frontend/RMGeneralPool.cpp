// RMGeneralPool: the set-up, following the selection, the text, the clicks and the promotion.
#include "game/frontend/RMGeneralPool.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/frontend/RMDialogManager.h"
#include "game/frontend/RMGeneralPoolType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestManager.h"
#include "game/settlements/RMEntityVilla.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "game/world/RMGeneralDef.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <array>

namespace
{
// The GUI sound of a promotion ("buttonsmall").
constexpr int32_t SoundSmallButton = 1;
// The highest level, counted from 0, so there are five. The text's range check and the clamp used
// by a promotion share it and must agree.
constexpr uint32_t TopSkillLevel = 4;
constexpr float LevelColumn = 50.0f;
constexpr uint32_t NewIdMask = 0xffff;
constexpr uint32_t NewIdBits = 0x10000;
constexpr uint32_t AllGUIUpdates = 0xffffffff;

// One row of an entry's skill list. The member pointer picks the field of the general to read, so
// a single loop can write all the rows.
struct SkillLine
{
    const wchar_t* image;
    const wchar_t* label;
    int32_t RMGeneralDef::*level;
};
// The order here is the order on the page. Promote lists the same four fields by hand for the
// brigade's skill levels, so a new skill has to be added in both places.
constexpr std::array<SkillLine, 4> SkillLines{{
    {L"pedia_Initiative", L" Initiative:", &RMGeneralDef::initiative},
    {L"pedia_BuffLogistics", L" Logistics:", &RMGeneralDef::logistics},
    {L"pedia_BuffMorale", L" Heroics:", &RMGeneralDef::heroics},
    {L"pedia_Gear.png", L" Engineering:", &RMGeneralDef::engineering},
}};

const VX5Language& Strings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

// The new element is attached before it is filled in. Callers add to it through the returned
// pointer and do not delete it, since it is already part of the parent's tree.
VX5XMLTree* Element(const wchar_t* name, VX5XMLTree& parent)
{
    auto* element = new VX5XMLTree();
    element->SetName(name);
    parent.AddChild(element);
    return element;
}

// Writes an attribute, not the content of the element; AppendText does the latter.
void SetText(VX5XMLTree& element, const wchar_t* name, const std::wstring& value)
{
    element.SetAttribute(name, new VX5XMLCData(value));
}

void AppendText(VX5XMLTree& parent, const std::wstring& text)
{
    parent.AddChild(new VX5XMLCData(text));
}

// The children of the string's mark-up, copied to the end of target.
void AppendString(VX5XMLTree& target, uint32_t index)
{
    // This tree lives only until the function returns, which is why its children are cloned into
    // the target and not moved there by pointer.
    const VX5XMLTree markup(Strings().GetString(index), true);
    for (const VX5XMLElement* child : markup.GetChildren())
        target.AddChild(child->Clone());
}

void AppendString(VX5XMLTree& target, const char* name)
{
    AppendString(target, Strings().FindIndex(name));
}

// The name of the level: "General_Pool::stat1" for level 0 up to "General_Pool::stat5" for the top;
// a level a script gave outside that range is not applicable.
void AppendLevelName(VX5XMLTree& target, int32_t level)
{
    // The test has to come before the cast below: a level of -1 would turn into a huge unsigned
    // offset.
    if (level < 0 || level > static_cast<int32_t>(TopSkillLevel))
    {
        AppendString(target, "AssetList::NA");
        return;
    }
    // Relies on the five level names lying one after another in the table: level 3 reads the third
    // string after "General_Pool::stat1", which has to be "General_Pool::stat5" less one,
    // "General_Pool::stat4".
    AppendString(target, Strings().FindIndex("General_Pool::stat1") + static_cast<uint32_t>(level));
}

// Widens byte by byte without decoding UTF-8, unlike the texts shown to the player. The step
// through unsigned char keeps a byte such as 0xE9 at 0xE9 where a signed char would be extended to
// a negative value.
std::wstring Widened(const std::string& narrow)
{
    std::wstring wide;
    for (const char c : narrow)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

// Clamps while the value is still signed, so -2 gives 0 and 7 gives 4; casting first would send -2
// to the top.
uint32_t ClampedLevel(int32_t level)
{
    return static_cast<uint32_t>(std::clamp(level, 0, static_cast<int32_t>(TopSkillLevel)));
}

// The link carries the general's key in the pool in its "general" attribute. OnAnchorClick reads
// it back and passes it to Promote, so the key must be written unchanged.
void AppendPromoteLink(VX5XMLTree& heading, const std::wstring& generalType)
{
    VX5XMLTree* text = Element(L"text", heading);
    VX5XMLTree* size = Element(L"size", *text);
    SetText(*size, L"em", L"1.0");
    AppendText(*size, L"   [");
    VX5XMLTree* link = Element(L"a", *size);
    SetText(*link, L"general", generalType);
    SetText(*link, L"up", L"#0f0");
    VX5XMLTree* image = Element(L"img", *link);
    SetText(*image, L"src", L"pedia_AddGeneral");
    AppendText(*link, L" Promote");
    AppendText(*size, L"]");
}

void AppendEntry(VX5XMLTree& root, const std::wstring& generalType, const RMGeneralDef& general,
                 bool promotable)
{
    VX5XMLTree* paragraph = Element(L"p", root);
    VX5XMLTree* heading = Element(L"h2", *paragraph);
    const std::wstring name = VX5WideFromUTF8(Strings().GetString(general.name));
    // Index 0 means that the general has no article, and the name is then plain text without a
    // link.
    if (general.pedia != 0)
    {
        VX5XMLTree* link = Element(L"a", *heading);
        // The link holds the name of the table entry, not its text; OnAnchorClick hands it to the
        // dialog manager as the article to open.
        SetText(*link, L"href", Widened(Strings().GetName(general.pedia)));
        AppendText(*link, name);
    }
    else
        AppendText(*heading, name);
    if (promotable)
        AppendPromoteLink(*heading, generalType);
    VX5XMLTree* skills = Element(L"dl", *paragraph);
    for (const SkillLine& line : SkillLines)
    {
        VX5XMLTree* item = Element(L"dd", *skills);
        VX5XMLTree* bold = Element(L"b", *item);
        VX5XMLTree* size = Element(L"size", *bold);
        SetText(*size, L"em", L"1.25");
        SetText(*Element(L"img", *size), L"src", line.image);
        AppendText(*bold, line.label);
        Element(L"move", *item)->SetAttribute(L"fromleft", new VX5XMLFloat(LevelColumn));
        AppendLevelName(*item, general.*line.level);
    }
}
} // namespace

RMGeneralPool::RMGeneralPool(RMGeneralPoolType* type) : RMDialogBase(type) {}

RMApp* RMGeneralPool::App() const
{
    return dynamic_cast<RMApp*>(GetApplication());
}

RMGame* RMGeneralPool::Game() const
{
    RMApp* application = App();
    return application != nullptr ? application->GetGame() : nullptr;
}

// The tracked iterator is for any building, so the cast can answer null and callers have to test
// the result.
RMEntityVilla* RMGeneralPool::GetVilla() const
{
    return dynamic_cast<RMEntityVilla*>(m_villa.Get());
}

// The condition for offering a villa: it belongs to the player's faction and is finished.
// Initialize, Think and Promote ask it, but SetVilla does not; a villa set there that fails it is
// dropped by the next Think.
bool RMGeneralPool::IsReady(const RMEntityVilla& villa) const
{
    RMGame* game = Game();
    return game != nullptr && villa.faction == static_cast<int32_t>(game->GetPlayerFaction()) &&
           villa.IsFinished();
}

uint32_t RMGeneralPool::Initialize()
{
    RMDialogBase::Initialize();
    SetTitle(VX5WideFromUTF8(Strings().GetStringByName("General_Pool::TITLE")));
    m_generals = static_cast<VX5EntityGUIPageLayout*>(
        FindChild("Generals", VX5EntityGUIPageLayoutType::ClassId, false));
    // A layout without this page is tolerated: no link handler is bound, and Rebuild then has
    // nowhere to write its text.
    if (m_generals != nullptr)
        m_generals->SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
                                      { OnAnchorClick(link); });
    RMEntityVilla* selected = SelectedVilla();
    Track(selected != nullptr && IsReady(*selected) ? selected : nullptr);
    Rebuild();
    return 1;
}

RMEntityVilla* RMGeneralPool::SelectedVilla() const
{
    RMGame* game = Game();
    return game != nullptr
               ? dynamic_cast<RMEntityVilla*>(game->GetFirstSelectedOfKind(RMWorldObject::KindVilla))
               : nullptr;
}

// Follows a villa through an iterator of the game's building list, so the list is searched for the
// pointer. The old villa is let go first: null, or a villa not in the list, leaves nothing
// tracked. The text is not refreshed here, so callers run Rebuild afterwards.
void RMGeneralPool::Track(RMEntityVilla* villa)
{
    m_villa = {};
    RMGame* game = Game();
    if (villa == nullptr || game == nullptr)
        return;
    auto& buildings = game->GetBuildings().GetList();
    for (auto it = buildings.begin(); it != buildings.end(); ++it)
        if (*it == villa)
        {
            m_villa = VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>(it);
            return;
        }
}

void RMGeneralPool::SetVilla(const VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>& villa)
{
    // Only a villa is tracked: the pool reads villa fields of what it tracks.
    m_villa = dynamic_cast<RMEntityVilla*>(villa.Get()) != nullptr
                  ? villa
                  : VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>();
    Rebuild();
}

// Follows the selection. A tracked villa that is no longer ready is dropped, and a different
// selected villa replaces it. With no villa selected, the tracked one stays.
void RMGeneralPool::Think(float frameTime)
{
    bool changed = false;
    bool rebuilt = false;
    if (const RMEntityVilla* tracked = GetVilla(); tracked != nullptr && !IsReady(*tracked))
    {
        m_villa = {};
        changed = true;
    }
    RMEntityVilla* selected = SelectedVilla();
    const RMEntityVilla* tracked = GetVilla();
    if (selected != nullptr && (tracked == nullptr || tracked->GetID() != selected->GetID()))
    {
        // The old villa goes even if the new one is not ready. Selecting an unfinished villa thus
        // leaves the pool without a villa, and its text without promotion links.
        if (tracked != nullptr)
        {
            m_villa = {};
            changed = true;
        }
        if (IsReady(*selected))
        {
            Track(selected);
            Rebuild();
            rebuilt = true;
        }
    }
    // Skipped when the new villa has already caused a rebuild, so the steps above write the text
    // at most once a frame.
    if (changed && !rebuilt)
        Rebuild();
    RMDialogBase::Think(frameTime);
}

std::unique_ptr<VX5XMLTree> RMGeneralPool::BuildText() const
{
    auto root = std::make_unique<VX5XMLTree>();
    root->SetName(L"text");
    RMGame* game = Game();
    RMEntityVilla* villa = GetVilla();
    // Promotion links appear only for a villa without a general. Promote repeats the test, as the
    // villa can change between drawing the text and the click.
    const bool promotable = villa != nullptr && villa->GetGeneral() == nullptr;
    const bool empty = game == nullptr || game->GetGeneralPool().empty();
    // The order of the cases matters: an empty pool is reported first, whatever the villa, and the
    // last case is left with a tracked villa that has no general.
    if (empty)
        AppendString(*root, "General_Pool::ListEmpty");
    else if (villa == nullptr)
        AppendString(*root, "General_Pool::BrowseGenerals");
    else if (villa->GetGeneral() != nullptr)
        AppendString(*root, "General_Pool::VillaUsed");
    else
        AppendString(*root, "General_Pool::SelectGenerals");
    if (game != nullptr)
        for (const auto& [type, general] : game->GetGeneralPool())
            AppendEntry(*root, type, general, promotable);
    // The placeholder comes from the mark-up of the strings copied above, so the search must
    // follow them. A string without one simply gets no villa link.
    if (VX5XMLTree* placeholder = root->FindChildByAttribute(L"placeholder-villa", true);
        placeholder != nullptr && villa)
    {
        // The id is written again after the element is cleared, so that it can still be found by
        // it.
        placeholder->Clear();
        SetText(*placeholder, L"id", L"placeholder-villa");
        VX5XMLTree* link = Element(L"a", *placeholder);
        SetText(*link, L"gotoid", std::to_wstring(villa->GetID()));
        AppendText(*link, villa->GetDisplayName().Expand());
        SetText(*Element(L"img", *link), L"src", L"pedia_GotoArrow.png");
    }
    return root;
}

void RMGeneralPool::Rebuild()
{
    const std::unique_ptr<VX5XMLTree> text = BuildText();
    if (m_generals != nullptr)
        SetControlMarkup("Generals", *text);
}

// The attributes are tested one after another, not as alternatives, so an anchor with several of
// them does several things. "general" comes last because a promotion closes this dialog or marks
// it for destruction.
void RMGeneralPool::OnAnchorClick(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
{
    RMGame* game = Game();
    if (link.anchor == nullptr || game == nullptr)
        return;
    const VX5XMLTree& anchor = *link.anchor;
    if (const VX5XMLDataAny* id = anchor.GetAttribute(L"gotoid"))
        game->GotoObjectById(static_cast<uint32_t>(id->GetInt()));
    if (const VX5XMLDataAny* article = anchor.GetAttribute(L"href"))
        if (RMDialogManager* dialogs = RMDialogManager::GetCurrent())
            dialogs->OpenPediaArticle(*article->GetText());
    if (const VX5XMLDataAny* quest = anchor.GetAttribute(L"questlog"))
    {
        RMQuestObjective* objective = nullptr;
        RMQuestTask* task = nullptr;
        const std::wstring name = *quest->GetText();
        // An empty name skips the search and opens the quest window with neither objective nor
        // task.
        if (!name.empty())
            game->GetQuestManager().FindTask(name, objective, task);
        if (RMDialogManager* dialogs = RMDialogManager::GetCurrent())
            dialogs->OpenQuestWindow(objective, task, 1);
    }
    if (const VX5XMLDataAny* general = anchor.GetAttribute(L"general"))
        Promote(*general->GetText());
}

// Turns a general of the pool into a brigade at the tracked villa. The state is checked afresh,
// and a link that no longer fits, such as one for a general already gone from the pool, is ignored
// without a message.
void RMGeneralPool::Promote(const std::wstring& generalType)
{
    RMGame* game = Game();
    RMApp* application = App();
    RMEntityVilla* villa = GetVilla();
    if (game == nullptr || application == nullptr || villa == nullptr || !IsReady(*villa) ||
        villa->GetGeneral() != nullptr)
        return;
    RMGame::GeneralPool& pool = game->GetGeneralPool();
    const auto found = pool.find(generalType);
    if (found == pool.end())
        return;
    // This refers to the entry inside the pool and is not a copy, so it is valid only until the
    // entry is erased below.
    const RMGeneralDef& general = found->second;
    const std::string failure =
        "Error creating general. Brigade type not found. (" + general.brigadeType + ")";
    VX5EntityManager* entities = application->GetEntityManager();
    VX5EntityBaseType* type = entities != nullptr
                                  ? entities->FindType({.className = RMBrigadePrototype::ClassKeyword,
                                                        .typeName = general.brigadeType},
                                                       VX5FourCC("UNKN"))
                                  : nullptr;
    // A missing entity manager also ends here with a null type, so the manager can be used below
    // without another test.
    if (type == nullptr)
        VX5_THROW(VX5Exception, failure);
    VX5EntityBase* entity = entities->CreateFromType(type);
    auto* brigade = dynamic_cast<RMBrigade*>(entity);
    if (brigade == nullptr)
    {
        // Covers both an entity of another class, which must be freed before the throw, and a null
        // one, for which delete does nothing.
        delete entity;
        VX5_THROW(VX5Exception, failure);
    }
    // The id has to be assigned before the villa's link is made below, since that link is looked
    // up by it.
    brigade->AssignID(NewIdMask, NewIdBits);
    brigade->faction = static_cast<int32_t>(game->GetPlayerFaction());
    brigade->home = game->FindCmdObjectById(villa->GetID());
    brigade->name = general.name;
    // Both 0 and the value with all bits set count as no tooltip, and the brigade then keeps the
    // one it has. The article below follows the same rule.
    if (general.tooltip != 0 && general.tooltip != static_cast<uint32_t>(-1))
        brigade->tooltip = general.tooltip;
    if (general.pedia != 0 && general.pedia != static_cast<uint32_t>(-1))
        brigade->pedia = general.pedia;
    villa->general = game->FindBrigadeLink(brigade->GetID());
    villa->AddGeneral(brigade);
    brigade->RecruitUnits(1);
    // A level a script gave out of range is kept in range, so that its bonus can be read.
    brigade->skillLevels = {ClampedLevel(general.initiative), ClampedLevel(general.logistics),
                            ClampedLevel(general.heroics), ClampedLevel(general.engineering)};
    brigade->ChangeFormation(brigade->GetDefaultFormation());
    // The brigade starts at the villa's own position.
    VX5Vector position;
    villa->GetPosition(position);
    brigade->SetPosition(position);
    brigade->UpdateStatusBuffs();
    brigade->RunPendingCommand();
    brigade->UpdateGeneralSkills();
    brigade->UpdateMode();
    // Erased only after the last read of the general. Either throw above leaves the pool as it
    // was, so the general is not lost.
    pool.erase(found);
    g_GUIUpdateFlags = AllGUIUpdates;
    if (RMSoundDesigner* sounds = application->GetSoundDesigner())
        sounds->PlayGUISound(SoundSmallButton);
    // Without a current dialog manager there is no slot to close, so the pool marks itself for
    // destruction.
    if (RMDialogManager* dialogs = RMDialogManager::GetCurrent())
        dialogs->CloseDialog(RMDialogManager::GeneralPoolSlot);
    else
        MarkForDestruction();
}
