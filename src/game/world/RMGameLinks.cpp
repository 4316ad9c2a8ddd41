// RMGame: the links of the marked-up texts, the camera moves they ask for, the discovery of map regions and the cancel action.
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestObjective.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLCData.h"

namespace
{
// The cutscene's script and its sounds go by this same name, which is how OnCancelAndMenu ends
// both.
constexpr const wchar_t* CutsceneName = L"cutscene";
constexpr uint32_t FogDivisions = RMWorldPatch::FogDivisions;

// The text of the attribute, or null when the anchor has none.
const VX5XMLDataAny* FindAttribute(const VX5XMLTree& anchor, const wchar_t* name)
{
    return anchor.GetAttribute(name);
}

// Takes a reference, so a caller must first have tested the pointer that FindAttribute returned.
std::wstring TextOf(const VX5XMLDataAny& value)
{
    return *value.GetText();
}

// One byte per character, as the map file's narrow names are shown.
std::wstring Widened(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::wstring NumberText(float value)
{
    return VX5LexicalCast<std::wstring>(value);
}
} // namespace

// Runs the actions an anchor's attributes ask for. The attributes are tested one after another,
// not as alternatives: an anchor with both "gotopos" and "script" moves the camera first and then
// runs the script.
void RMGame::AnchorCallback(const VX5XMLTree& anchor)
{
    // The texts that carry links belong to the game scene.
    if (m_gameScene == nullptr)
        return;
    if (const VX5XMLDataAny* tag = FindAttribute(anchor, L"gototag"))
        GotoObjectByTag(TextOf(*tag));
    if (const VX5XMLDataAny* id = FindAttribute(anchor, L"gotoid"))
        GotoObjectById(static_cast<uint32_t>(id->GetInt()));
    // Passing false lets the player keep the present zoom and angle when the target ground is
    // already discovered.
    if (const VX5XMLDataAny* position = FindAttribute(anchor, L"gotopos"))
        MoveCameraTo(VX5VectorFromString(VX5ToNarrow(TextOf(*position))), false);
    if (const VX5XMLDataAny* questlog = FindAttribute(anchor, L"questlog"))
    {
        RMQuestObjective* quest = nullptr;
        RMQuestTask* task = nullptr;
        const std::wstring name = TextOf(*questlog);
        // An empty "questlog" value skips the search, and the quest window is opened with a null
        // quest and a null task.
        if (!name.empty())
            m_questManager.FindTask(name, quest, task);
        m_gameScene->GetDialogManager().OpenQuestWindow(quest, task, 1);
    }
    if (const VX5XMLDataAny* script = FindAttribute(anchor, L"script"))
    {
        // The "id" attribute names the script being run; without one it goes by "anchorscript".
        const VX5XMLDataAny* id = FindAttribute(anchor, L"id");
        m_app->GetScriptManager().RunScriptText(TextOf(*script), id != nullptr ? TextOf(*id) : L"anchorscript");
    }
    if (const VX5XMLDataAny* file = FindAttribute(anchor, L"scriptfile"))
        m_app->GetScriptManager().LoadScriptFile(TextOf(*file));
    if (const VX5XMLDataAny* article = FindAttribute(anchor, L"href"))
        // The name is converted by the opener, which shows a name that does not convert as not found.
        m_gameScene->GetDialogManager().OpenPediaArticle(TextOf(*article));
}

void RMGame::GotoObjectByTag(const std::wstring& tag)
{
    GotoObject(FindTaggedObject(tag).Get());
}

void RMGame::GotoObjectById(uint32_t id)
{
    GotoObject(FindCmdObjectById(id).Get());
}

void RMGame::GotoObject(RMCmdObject* object)
{
    // A tag or id that matches nothing arrives here as null, so such a link does nothing and
    // raises no error.
    if (object == nullptr)
        return;
    // The fog flag counts for brigades alone; other kinds of object are judged by their discovered
    // flag.
    const bool inFog = object->IsKindOf(RMWorldObject::KindBrigade) && object->fogHidden != 0;
    if (object->discovered != 0 && !inFog)
    {
        object->JumpCameraTo();
        return;
    }
    // An undiscovered or fogged object is not asked to place the camera itself. Its bare position
    // is shown in the fixed close view instead.
    VX5Vector position;
    object->GetPosition(position);
    m_camera.JumpTo(m_gameScene, position, true, CloseViewZoom, CloseViewHeading);
}

void RMGame::MoveCameraTo(const VX5Vector& position, bool defaultView)
{
    uint32_t column = 0;
    uint32_t row = 0;
    uint32_t cell = 0;
    // Turns the position into the patch's column and row and the index of the fog cell within that
    // patch. FogDivisions must be passed here because the cell index is used on the patch's fog
    // array below.
    GetTerrainCell(position.x, position.y, column, row, cell, FogDivisions);
    const RMWorldPatch* patch = FindGridCell(column, row);
    if (patch == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error trying to move camera to pos (%.2f, %.2f). Patch not found at that location",
                                  position.x, position.y));
    const bool discovered = (patch->GetFog()[cell] & RMWorldPatch::Undiscovered) == 0;
    // The present zoom and angle survive only if the caller did not ask for the default view and
    // the cell is discovered. With defaultView false over undiscovered ground, the close view is
    // used all the same.
    if (!defaultView && discovered)
        m_camera.JumpTo(m_gameScene, position, true, m_camera.GetZoom(), m_camera.GetAngle());
    else
        m_camera.JumpTo(m_gameScene, position, true, CloseViewZoom, CloseViewHeading);
}

void RMGame::DiscoverRegion(RMMapRegion& region)
{
    // Notices and quest progress belong to the first discovery. The fog and the discovered bounds
    // below are handled on later calls too, whenever fog of war is on.
    if (!region.discovered)
    {
        if (m_gameScene != nullptr)
            PostDiscoveryNotices(region);
        m_questManager.ConsiderDiscoverSubTasks(region.wideName);
        // A copy: a discovery may complete subtasks whose rewards reach other regions.
        const std::vector<RMQuestObjective*> objectives = region.objectives;
        for (RMQuestObjective* objective : objectives)
            if (objective != nullptr && !objective->IsDiscovered())
            {
                m_questManager.PostObjectiveDiscovered(objective, nullptr);
                objective->Discover();
            }
        // A second pass, so that the refreshes begin after the region's objectives have all been
        // through discovery, not halfway through the list.
        for (RMQuestObjective* objective : objectives)
            if (objective != nullptr)
                objective->Refresh();
    }
    region.discovered = true;
    // Without fog of war there are no cells to reveal, and the discovered bounds stay as they are.
    if (!g_fogOfWar)
        return;
    for (const RMMapRegion::CellSpan& span : region.cellSpans)
    {
        const int32_t spanRow = span[0];
        const int32_t first = span[1];
        // A span holds its row, first column and last column, the last one included: {5, 10, 14}
        // covers 14 - 10 + 1 = 5 cells.
        const int32_t count = span[2] - first + 1;
        // A span before the map's first cell, or of no cells, reveals nothing.
        if (spanRow < 0 || first < 0 || count < 1)
            continue;
        // Span coordinates count fog cells across the whole map. The quotient picks the patch and
        // the remainder the cell inside it: if FogDivisions were 16, column 35 would be cell 3 of
        // patch column 2. The casts to unsigned rely on the test for negative values above.
        RMWorldPatch* patch = FindGridCell(static_cast<uint32_t>(first) / FogDivisions,
                                           static_cast<uint32_t>(spanRow) / FogDivisions);
        if (patch != nullptr)
            patch->DiscoverCells(*this, static_cast<uint32_t>(spanRow) % FogDivisions,
                                 static_cast<uint32_t>(first) % FogDivisions, static_cast<uint32_t>(count));
    }
    const uint32_t points = region.outline.GetCount();
    for (uint32_t k = 0; k < points; ++k)
    {
        const VX5Vector& point = *region.outline.GetPoint(k);
        // The bounds can only grow: with a minimum x of 10 and a maximum of 50, a point at x = 4
        // moves the minimum to 4 and leaves the maximum alone.
        m_discoveredMinimum = VX5Vector(std::min(m_discoveredMinimum.x, point.x), std::min(m_discoveredMinimum.y, point.y));
        m_discoveredMaximum = VX5Vector(std::max(m_discoveredMaximum.x, point.x), std::max(m_discoveredMaximum.y, point.y));
    }
}

void RMGame::PostDiscoveryNotices(const RMMapRegion& region)
{
    const std::wstring name = Widened(region.name);
    // The caption is built here and not from the language table, so it is queued even when the log
    // message below is missing.
    VX5XMLTree alert(L"p", new VX5XMLCData(name + L" Discovered"));
    alert.SetAttribute(L"align", new VX5XMLCData(L"center"));
    m_gameScene->GetCaptionManager().QueueCaption(alert, 4.0);
    m_gameScene->SetLabelRegion(nullptr);

    VX5UTF8String text;
    if (!VX5Language::FindTable(VX5LanguageGameTable).TryGetString(RegionDiscoveredMessage, text))
    {
        VX5WriteLog("The log message of a discovered region (game string 1019) is missing.");
        return;
    }
    auto message = std::make_unique<VX5XMLTree>(text, true);
    // The message text marks its own places for the name and the link. Each is optional: a text
    // without a "region" or "gotoanchor" element is still logged, just without that part.
    if (VX5XMLTree* label = message->FindChildByAttribute(L"region", true))
        label->AddChild(new VX5XMLCData(name));
    // The link is stored as a script command, which AnchorCallback runs when it is given this
    // anchor. A centre of (120, 45) gives "cameramove -move 120 45 -zoom 3.0".
    if (VX5XMLTree* anchor = message->FindChildByAttribute(L"gotoanchor", true))
        anchor->SetAttribute(L"script", new VX5XMLCData(L"cameramove -move " + NumberText(region.centre.x) + L" " +
                                                          NumberText(region.centre.y) + L" -zoom 3.0"));
    m_gameScene->AddLogMessage(std::move(message), 4, false);
}

// A running cutscene takes the cancel for itself: its script and sounds are stopped and the menu
// is left alone. The game scene gets the action when no cutscene script is found.
void RMGame::OnCancelAndMenu()
{
    VX5ScriptManager& scripts = m_app->GetScriptManager();
    const VX5ScriptManager::ScriptPosition cutscene = scripts.FindScript(CutsceneName);
    if (cutscene != scripts.ScriptsEnd())
    {
        scripts.EraseScript(cutscene);
        if (VX5SoundManager* sounds = m_app->GetSoundManager())
            sounds->StopHandlesByName(CutsceneName, 0);
        return;
    }
    if (m_gameScene != nullptr)
        m_gameScene->CancelAndMenu();
}
