// RMDialogManager: the slot table, opening and closing, making room and laying the row out.
#include "game/frontend/RMDialogManager.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMDialogBase.h"
#include "game/frontend/RMGeneralPool.h"
#include "game/frontend/RMLevelUpWindow.h"
#include "game/frontend/RMMessageWindow.h"
#include "game/frontend/RMPediaWindow.h"
#include "game/frontend/RMQuestWindow.h"
#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIButtonType.h"
#include "vx5/GUI/VX5GUIWindowListener.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/VX5Log.h"
#include "vx5/types/VX5ExpressionVarResolver.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Both constructor and destructor write this pointer. The click and key handlers of a slot record
// reach the manager through it, because a record holds no link back to the manager that owns it.
RMDialogManager* g_currentManager = nullptr;

// The GUI sound played when a dialog opens ("buttondefault").
constexpr int32_t SoundDefaultButton = 0;
// Every dialog's size y in the table; the layout does not use it.
constexpr float TableHeight = 0.5f;

// One row of the table: slot, class and type, width, priority and layout order.
struct SlotRow
{
    const char* className;
    const char* typeName;
    // In screen heights, like the row's geometry, so 1.0 is as wide as the screen is high.
    float width;
    float priority;
    float layoutOrder;
};

// Slots 0 and 7 have no class of their own and nothing opens them; they stay in the table.
constexpr std::array<SlotRow, 8> SlotTable{{
    {"RMLogWindow", "RMLogWindow", 0.5f, 4.0f, 20.0f},
    {"RMQuestWindow", "RMQuestWindow", 0.5f, 5.0f, 25.0f},
    {"RMGeneralPool", "RMGeneralPool", 0.5f, 10.0f, 6.0f},
    {"RMPediaWindow", "RMPediaWindow", 0.5f, 8.0f, 1.0f},
    {"RMMessageWindow", "RMMessageWindow", 0.5f, 20.0f, 2.0f},
    {"RMLevelUpWindow", "levelup", 0.5f, 15.0f, 5.0f},
    {"RMAssetList", "RMAssetList", 1.0f, 10.0f, 6.0f},
    {"RMDiplomacyWindow", "RMDiplomacyWindow", 0.5f, 10.0f, 5.0f},
}};

// Inserts (key, slot) before the first entry whose key is lower than or equal to it, so the list
// runs by falling key and, among equal keys, by falling slot when slots are visited rising.
void InsertByFallingKey(std::vector<std::pair<float, int32_t>>& list, float key, int32_t slot)
{
    // Slots must be visited in rising order for ties to come out by falling slot. Slots 2 and 6
    // both have layout order 6: slot 2 goes in first, then slot 6 stops at it because 6 <= 6 and
    // lands in front, so the asset list stands left of the general pool.
    const auto position = std::find_if(list.begin(), list.end(), [key](const auto& entry) { return entry.first <= key; });
    list.insert(position, {key, slot});
}

// Moves the window to the end of its parent's children, where it is drawn over its siblings,
// then activates it, so the focus notice passes from the former front child to it.
void BringToFront(VX5EntityGUIWindow& window)
{
    if (VX5EntityGUIWindow* parent = window.GetParent())
    {
        VX5GUIWindowHierarchy::ChildList& siblings = parent->GetChildren();
        const VX5GUIWindowHierarchy::Position position = parent->FindChildPosition(&window);
        // A window that is already the last child is not moved, only activated again.
        if (position != siblings.end() && std::next(position) != siblings.end())
        {
            // The list is held by reference, so end() in the next line is read after the erase and
            // not from before it.
            parent->EraseChildAt(position);
            parent->InsertChildAt(siblings.end(), &window);
        }
    }
    window.Activate();
}

// Marking a window hides it from this test at once, although its record keeps the pointer until
// OnDialogRemoved. Room making and layout rely on that to pass over dialogs that are on their way
// out.
bool IsShown(const RMDialogManager::DialogDef& def)
{
    return def.window != nullptr && !def.window->IsMarkedForDestruction();
}

// A toggle from a click or a key: a dialog that cannot open is logged, since thrown into the
// input handling that called it, the error would cost the player the keyboard.
void ToggleReported(RMDialogManager::DialogDef& def)
{
    // Looked up at each click or key press, so with no manager alive the input does nothing.
    RMDialogManager* manager = RMDialogManager::GetCurrent();
    if (manager == nullptr)
        return;
    try
    {
        manager->ToggleDialog(def);
    }
    catch (const VX5Exception& error)
    {
        // Only engine exceptions are turned into a log line; any other type still reaches the
        // caller.
        VX5WriteLog(std::string("Cannot toggle dialog: ") + error.what());
    }
}

// Plain function for the listener that OpenDialog registers; userData is the manager that opened
// the window, which need not be the current one.
void OnWindowEvent(void* userData, VX5EntityGUIWindow* window, int32_t, const std::string&)
{
    static_cast<RMDialogManager*>(userData)->OnDialogRemoved(window);
}
} // namespace

void RMDialogManager::DialogDef::OnButtonClick(const VX5EntityGUIButton&)
{
    ToggleReported(*this);
}

void RMDialogManager::DialogDef::OnInputCallback(const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
{
    ToggleReported(*this);
}

RMDialogManager::RMDialogManager()
{
    g_currentManager = this;
}

// A manager that a newer one has replaced leaves the newer one current. When the newer one goes
// first, the older does not become current again and GetCurrent answers null.
RMDialogManager::~RMDialogManager()
{
    // The handlers must never reach a manager that is gone.
    if (g_currentManager == this)
        g_currentManager = nullptr;
}

RMDialogManager* RMDialogManager::GetCurrent()
{
    return g_currentManager;
}

bool RMDialogManager::Init(RMEntityGameScene* owner)
{
    // Kept as a plain pointer and not owned. Until it is set, opening a dialog raises the missing
    // "Items" error, while the size and clock readers fall back to fixed values.
    m_owner = owner;
    for (int32_t slot = 0; slot < static_cast<int32_t>(SlotTable.size()); ++slot)
    {
        const SlotRow& row = SlotTable[slot];
        DialogDef& def = m_defs[slot];
        def.id = slot;
        // Only the recipe for the window is stored here; the entity is made from it at each
        // opening. The window pointer and open time of the record are left alone.
        def.spec = VX5EntitySpec{.className = row.className, .typeName = row.typeName};
        def.size = VX5Vector{row.width, TableHeight};
        def.priority = row.priority;
        def.layoutOrder = row.layoutOrder;
    }
    return true;
}

void RMDialogManager::OpenDialog(DialogDef& def)
{
    // A window marked for destruction counts here too, so a call in its closing frame creates
    // nothing.
    if (def.window != nullptr)
        return;
    VX5EntityGUIWindow* items = m_owner != nullptr ? m_owner->FindChild("Items", VX5EntityBaseType::ClassId, false) : nullptr;
    if (items == nullptr)
        VX5_THROW(VX5Exception, "Cannot open dialog. 'Items' window not found.");
    VX5EntityManager* entities = m_owner->GetApplication() != nullptr ? m_owner->GetApplication()->GetEntityManager() : nullptr;
    if (entities == nullptr)
        VX5_THROW(VX5Exception, "Error opening dialog.");
    // The unique_ptr frees the new entity if it turns out not to be an in-game dialog and the
    // throw below is taken.
    std::unique_ptr<VX5EntityBase> entity(entities->AddEntity(def.spec, VX5EntityManager::AnyClass));
    auto* window = dynamic_cast<RMDialogBase*>(entity.get());
    if (window == nullptr)
        VX5_THROW(VX5Exception, "Error opening dialog.");
    // From here the entity is no longer held by the unique_ptr: "Items" takes it over, and the
    // catch below has "Items" destroy it when adding fails.
    entity.release();
    try
    {
        items->AddChild(window, std::string(), 0.1f);
    }
    catch (...)
    {
        // A set-up that fails leaves neither a window in the tree nor a slot pointing at one.
        items->DestroyChild(window);
        throw;
    }
    // Recorded only once the window is in the tree, yet before the steps below, because MakeRoom
    // and LayoutDialogs find windows through the records.
    def.window = window;
    // The button is optional, and a layout without one opens all the same. The click only marks
    // the window, so the window is not destroyed while its own button is still handling the click.
    if (auto* close = dynamic_cast<VX5EntityGUIButton*>(window->FindChild("CloseButton", VX5EntityGUIButtonType::ClassId, false)))
        close->SetOnClick([window](const VX5EntityGUIButton&) { window->MarkForDestruction(); });
    BringToFront(*window);
    // Must run before the layout, which then skips the dialogs marked here and closes the gaps
    // they leave.
    MakeRoom(def.id);
    LayoutDialogs(def.id == MessageSlot);
    def.openTime = ReadRealSeconds();
    window->AddListener(VX5GUIWindowListener{.eventId = 0, .nameFilter = std::string(), .userData = this, .callback = &OnWindowEvent});
    PlayButtonSound();
}

void RMDialogManager::OnDialogRemoved(VX5EntityGUIWindow* window)
{
    for (DialogDef& def : m_defs)
    {
        if (def.window != nullptr && def.window == window)
        {
            // Cleared before the layout below, which would otherwise still find the departing
            // window through its record.
            def.window = nullptr;
            // Passing false puts a message window that is now alone into the row instead of
            // centring it.
            LayoutDialogs(false);
            return;
        }
    }
}

void RMDialogManager::CloseDialog(DialogDef& def)
{
    if (def.window != nullptr)
        def.window->MarkForDestruction();
}

void RMDialogManager::CloseDialog(int32_t slot)
{
    if (slot >= 0 && slot < SlotCount)
        CloseDialog(m_defs[slot]);
}

void RMDialogManager::CloseAll()
{
    for (DialogDef& def : m_defs)
        CloseDialog(def);
}

void RMDialogManager::ToggleDialog(DialogDef& def)
{
    // A closing dialog still has its window, so a toggle in its closing frame closes it again
    // rather than opening a second one.
    if (def.window != nullptr)
        CloseDialog(def);
    else
        OpenDialog(def);
}

void RMDialogManager::ToggleDialog(int32_t slot)
{
    if (slot >= 0 && slot < SlotCount)
        ToggleDialog(m_defs[slot]);
}

RMDialogManager::DialogDef& RMDialogManager::GetDialogDef(int32_t slot)
{
    if (slot < 0 || slot >= SlotCount)
        VX5_THROW(VX5Exception, "Dialog slot out of range.");
    return m_defs[slot];
}

const RMDialogManager::DialogDef& RMDialogManager::GetDialogDef(int32_t slot) const
{
    // The cast is harmless, as the other overload only checks the range and returns the record.
    return const_cast<RMDialogManager*>(this)->GetDialogDef(slot);
}

bool RMDialogManager::IsDialogOpen(int32_t slot) const
{
    return slot >= 0 && slot < SlotCount && IsShown(m_defs[slot]);
}

bool RMDialogManager::AnyDialogOpen() const
{
    return std::any_of(m_defs.begin(), m_defs.end(), IsShown);
}

bool RMDialogManager::IsPointerOverDialog() const
{
    if (m_owner == nullptr || m_owner->GetApplication() == nullptr)
        return false;
    const VX5Vector cursor = m_owner->GetApplication()->GetCursorManager().GetCursorPosition();
    // The cursor is converted for each window separately, since ContainsPoint is asked in that
    // window's own coordinates.
    return std::any_of(m_defs.begin(), m_defs.end(), [&cursor](const DialogDef& def)
                       { return def.window != nullptr && def.window->ContainsPoint(def.window->ScreenToLocal(cursor)); });
}

bool RMDialogManager::BuildTooltip(RMEntityGameScene& scene, RMTooltipRecord& record) const
{
    return std::any_of(m_defs.begin(), m_defs.end(), [&scene, &record](const DialogDef& def)
                       { return def.window != nullptr && def.window->BuildTooltip(scene, record); });
}

// The opened slot sorts with 100, above the table's highest priority of 20, so it stands first and
// is the last to go. As no table width exceeds the minimum row of 1.0, the opened dialog alone
// fits and is never closed here.
void RMDialogManager::MakeRoom(int32_t openedId)
{
    std::vector<std::pair<float, int32_t>> list;
    for (int32_t slot = 0; slot < SlotCount; ++slot)
        if (IsShown(m_defs[slot]))
            InsertByFallingKey(list, slot == openedId ? 100.0f : m_defs[slot].priority, slot);
    // Gaps count only between dialogs: three of width 0.5 need 1.5 + 2 * 0.005 = 1.51.
    const auto total = [this, &list]
    {
        float width = 0.0f;
        for (size_t i = 0; i < list.size(); ++i)
            width += m_defs[list[i].second].size.x + (i > 0 ? Gap : 0.0f);
        return width;
    };
    // On a 16:9 screen this is 1.778 - 0.12 = 1.658. Opening the asset list beside the pedia and
    // quest windows needs 2.01, so the quest window (priority 5) closes, and the remaining 1.505
    // fits.
    const float available = std::max(ReadAspect() - ScreenMargin, MinimumRowWidth);
    while (!list.empty() && total() > available)
    {
        // The entry is also dropped from the local list, since the window still exists and the
        // total would not shrink by marking alone. Of two equal priorities the lower slot is
        // closed first.
        CloseDialog(m_defs[list.back().second]);
        list.pop_back();
    }
}

void RMDialogManager::LayoutDialogs(bool centreMessage)
{
    std::vector<std::pair<float, int32_t>> list;
    for (int32_t slot = 0; slot < SlotCount; ++slot)
        if (IsShown(m_defs[slot]))
            InsertByFallingKey(list, m_defs[slot].layoutOrder, slot);
    if (centreMessage && list.size() == 1 && list.front().second == MessageSlot)
    {
        CentreMessageWindow(*m_defs[MessageSlot].window);
        return;
    }
    // With the quest and pedia windows open, the quest window (order 25) starts at 0.06 and the
    // pedia (order 1) at 0.06 + 0.5 + 0.005 = 0.565.
    float x = RowLeft;
    for (const auto& [order, slot] : list)
    {
        const DialogDef& def = m_defs[slot];
        def.window->SetSize(def.size.x, RowHeight);
        def.window->SetPosition(x, RowTop);
        def.window->RelayoutElements();
        x += def.size.x + Gap;
    }
}

void RMDialogManager::CentreMessageWindow(RMDialogBase& window)
{
    float textHeight = DefaultMessageTextHeight;
    float read = 0.0f;
    // A result of 0 means the variable was not resolved, and the default text height stays.
    if (window.ResolveVariableText("self.controls.Message.textheight", &read, VX5ValueKindFloat,
                                   VX5ExpressionVarResolver::ModeRead) != 0)
        textHeight = read;
    // With the default text height this is 0.4 + 0.19 = 0.59, which puts the top edge at (1 -
    // 0.59) / 2 = 0.205.
    const float height = textHeight + MessageFrameHeight;
    window.SetSize(MessageWidth, height);
    // Centred by its own width: the window is wider than its slot in the row.
    window.SetPosition((ReadAspect() - MessageWidth) / 2.0f, (1.0f - height) / 2.0f);
    window.RelayoutElements();
}

float RMDialogManager::ReadRealSeconds() const
{
    RMApp* application = m_owner != nullptr ? m_owner->GetApplication() : nullptr;
    RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    return game != nullptr ? static_cast<float>(game->GetGameTime().GetRealSeconds()) : 0.0f;
}

float RMDialogManager::ReadAspect() const
{
    // Scene sizes are in screen heights, so the width is the aspect. Without a scene the value is
    // 1.12, which leaves exactly the minimum row of 1.0 after the margin.
    return m_owner != nullptr ? m_owner->GetSize().x : MinimumRowWidth + ScreenMargin;
}

void RMDialogManager::PlayButtonSound() const
{
    RMApp* application = m_owner != nullptr ? m_owner->GetApplication() : nullptr;
    if (RMSoundDesigner* sounds = application != nullptr ? application->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(SoundDefaultButton);
}

void RMDialogManager::ShowMessage(const std::wstring& markup, const std::wstring& text, bool centre)
{
    DialogDef& def = m_defs[MessageSlot];
    // Opening already lays out a new message window as if centring were asked; the call at the end
    // applies the caller's choice.
    OpenDialog(def);
    if (auto* window = dynamic_cast<RMMessageWindow*>(def.window))
        window->SetMessageText(markup, text);
    // Again, now that the window's text height is the new text's.
    LayoutDialogs(centre);
}

void RMDialogManager::ShowMessageTree(const VX5XMLTree& markup, const std::wstring& text, bool centre)
{
    DialogDef& def = m_defs[MessageSlot];
    OpenDialog(def);
    if (auto* window = dynamic_cast<RMMessageWindow*>(def.window))
        window->SetMessage(markup, text);
    // Needed for a window that was already open as well, since OpenDialog returns early then and
    // lays nothing out.
    LayoutDialogs(centre);
}

void RMDialogManager::OpenQuestWindow(RMQuestObjective* quest, RMQuestTask* task, uint32_t create)
{
    DialogDef& def = m_defs[QuestSlot];
    if (create != 0)
        OpenDialog(def);
    // The cast of a null window gives null, so without create a closed quest log stays closed and
    // nothing happens.
    if (auto* window = dynamic_cast<RMQuestWindow*>(def.window))
        window->Show(quest, task);
}

void RMDialogManager::OpenPedia(uint32_t article)
{
    DialogDef& def = m_defs[PediaSlot];
    OpenDialog(def);
    if (auto* window = dynamic_cast<RMPediaWindow*>(def.window))
        window->NavigateTo(article);
}

void RMDialogManager::OpenPediaArticle(const std::string& article)
{
    try
    {
        // The handler covers both the name look-up and the building of the article. A failed
        // look-up opens no window, because the index is worked out before OpenPedia runs.
        OpenPedia(VX5Language::FindTable(VX5LanguageGameTable).FindIndex(article));
    }
    catch (const VX5LanguageException&)
    {
        ShowPageNotFound();
    }
}

void RMDialogManager::OpenPediaArticle(const std::wstring& article)
{
    std::string name;
    try
    {
        name = VX5ToNarrow(article);
    }
    catch (const VX5UnicodeException&)
    {
        ShowPageNotFound();
        return;
    }
    // The narrow overload does its own error handling, so only the conversion needs catching here.
    OpenPediaArticle(name);
}

void RMDialogManager::ShowPageNotFound() const
{
    if (m_owner == nullptr)
        return;
    // This outer tree gets no name and merely holds the paragraph.
    VX5XMLTree text;
    auto* paragraph = new VX5XMLTree();
    paragraph->SetName(L"p");
    paragraph->AddChild(new VX5XMLCData(L"Page Not Found."));
    text.AddChild(paragraph);
    m_owner->GetCaptionManager().ShowErrorCaption(text);
}

void RMDialogManager::OpenLevelUpWindow(const VX5PtrListIterTypes::tracked_iterator<RMBrigade>& brigade)
{
    DialogDef& def = m_defs[LevelUpSlot];
    // When the window is already open this does nothing, and the brigade below replaces the one
    // shown.
    OpenDialog(def);
    if (auto* window = dynamic_cast<RMLevelUpWindow*>(def.window))
        window->SetObject(brigade);
}

void RMDialogManager::OpenGeneralPool(const VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>& villa)
{
    DialogDef& def = m_defs[GeneralPoolSlot];
    OpenDialog(def);
    if (auto* window = dynamic_cast<RMGeneralPool*>(def.window))
        window->SetVilla(villa);
}
