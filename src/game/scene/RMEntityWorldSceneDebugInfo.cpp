// RMEntityWorldScene: the debug text over the top-left corner of the screen.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMUnitDrawState.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Resources/VX5Resource.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>

namespace
{
constexpr size_t DebugTextReserve = 256;
constexpr uint32_t DebugTextColour = 0xFFFFFFFF;
// The AI section's items: each step ends once more than this many have been written in all.
constexpr uint32_t AIItemLimit = 30;
// The vertex buffers of the terrain patches: type 5 resources whose names begin with this.
constexpr int32_t VertexBufferType = 5;
const std::string PatchBufferPrefix = "Patch";
constexpr uint32_t TexVertexFormat = 0x102;

// The labels the object writes for itself (at most the twenty the text lends it).
std::vector<std::string> LabelTexts(const RMAIPlan& plan)
{
    // Plans with more labels are cut here, so that one plan cannot fill the text by itself. Only
    // the words are kept; positions and line vertices in the buffers go unused.
    constexpr size_t LabelsPerObject = 20;
    RMAIDebugBuffers buffers;
    plan.GetDebugText(buffers);
    std::vector<std::string> texts;
    for (size_t i = 0; i < buffers.labels.size() && i < LabelsPerObject; ++i)
        texts.push_back(buffers.labels[i].text);
    return texts;
}

void AppendSharedStats(std::string& text, const VX5ResourceManager::SharedStats& stats)
{
    // The first pair is free over total; the second group is the largest free piece, the number of
    // free blocks and the number of chunks, as in "(10/64) (8/2/1)".
    text += VX5FormatString("(%d/%d) (%d/%d/%d)", stats.free, stats.total, stats.largestFree, stats.freeBlocks,
                            stats.chunks);
}
} // namespace

std::string RMEntityWorldScene::BuildDebugInfoText() const
{
    std::string text;
    text.reserve(DebugTextReserve);
    RMGame* game = GetGame();
    if (game == nullptr)
        return text;
    const RMGameTime& clock = game->GetGameTime();
    const float day = clock.GetDay();
    const float year = clock.GetDaysInYear();
    const std::vector<float>& rates = clock.GetSpeedTable();
    // A speed index beyond the table shows a multiplier of 1 instead of reading past its end.
    const float rate = clock.GetSpeedIndex() < rates.size() ? rates[clock.GetSpeedIndex()] : 1.0f;
    // The season counts quarters of the year from 0. With 360 days in a year, day 450 shows 90.0
    // as the day of the year, 90 / (0.25 * 360) = 1.00 as the season, and 1.25 as the year, which
    // prints as 1.
    text += VX5FormatString("Day: %.5f, %.1f, Season: %0.2f, Year: %.0f, Mult: %.2f\n", day, std::fmod(day, year),
                            std::fmod(day, year) / (0.25f * year), day / year, rate);
    const VX5Camera* camera = game->GetCamera();
    const float altitude = camera != nullptr ? camera->GetPosition().y : 0.0f;
    text += VX5FormatString("Zoom Pos: %.2f, Cam Alt: %.2f\n", game->GetStrategyCamera().GetZoom(), altitude);
    // The map point under the mouse serves two lines: its position and height here, and the
    // terrain patch and vertex below.
    VX5Vector mouse;
    float height = 0.0f;
    GetMouseMapPos(mouse, &height);
    text += VX5FormatString("Map Pos: %.2f, %.2f Alt: %.2f\n", mouse.x, mouse.y, height);
    // The zeros are what the line shows when there is no terrain engine to ask, so the layout of
    // the text stays the same.
    uint32_t patchU = 0, patchV = 0, vertexU = 0, vertexV = 0;
    if (const VX5TerrainEngine* terrain = game->GetTerrainEngine())
        terrain->GetGridPosition(mouse.x, mouse.y, patchU, patchV, vertexU, vertexV);
    text += VX5FormatString("Patch: %d, %d  Offset: %d, %d\n", static_cast<int32_t>(patchU),
                            static_cast<int32_t>(patchV), static_cast<int32_t>(vertexU), static_cast<int32_t>(vertexV));
    text += g_unitDrawState.CounterText();
    text += VX5FormatString("\nBrigades Updates: %d\n", static_cast<int32_t>(g_brigadeUpdateCount));
    game->GetBrigadeScheduler().DescribeBins(text);

    // Only one section follows the common lines, and the order of the tests decides which when
    // several flags are set: environment sounds, other sounds, music, AI, and the resource figures
    // when none of them is on. The environment section begins with the plain sound line itself, so
    // testing it first loses nothing.
    if ((drawFlags & DrawAudioEnv) != 0)
        AppendEnvironmentSoundText(text);
    else if ((drawFlags & (DrawAudioUnits | DrawAudioBuildings)) != 0)
        AppendSoundLines(text);
    else if ((drawFlags & DrawMusic) != 0)
    {
        if (const RMSoundDesigner* designer = RMSoundDesigner::GetInstance())
            text += designer->GetIntensityText();
    }
    else if ((drawFlags & DrawAIActions) != 0)
        AppendAIDebugText(text);
    else
        AppendResourceText(text);
    return text;
}

void RMEntityWorldScene::AppendSoundLines(std::string& text) const
{
    RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    const float altitude = camera != nullptr ? camera->GetPosition().y : 0.0f;
    const RMSoundDesigner* designer = RMSoundDesigner::GetInstance();
    const float ground = designer != nullptr ? designer->GetListenerGroundHeight() : 0.0f;
    const VX5SoundManager* sounds = GetApplication() != nullptr ? GetApplication()->GetSoundManager() : nullptr;
    // The relative altitude stops at zero: a camera at 1.2 over ground at 1.5 shows 0.0 and not
    // -0.3. Without a sound manager, camera or sound designer, the figure concerned reads 0.
    text += VX5FormatString("\nSound Time: %d, Altitude: %.1fkm, Terrain Height: %.1fkm Relative Alt: %.1fkm\n",
                            static_cast<int32_t>(sounds != nullptr ? sounds->GetTime() : 0), altitude, ground,
                            altitude - ground > 0.0f ? altitude - ground : 0.0f);
}

void RMEntityWorldScene::AppendEnvironmentSoundText(std::string& text) const
{
    // Written before the designer is looked for, so the general sound line shows even when there
    // are no environment sounds to list.
    AppendSoundLines(text);
    const RMSoundDesigner* designer = RMSoundDesigner::GetInstance();
    if (designer == nullptr)
        return;
    for (const std::unique_ptr<RMEnvSound>& sound : designer->GetEnvSounds())
    {
        // The comparison is strict, so a sound exactly at its greatest distance already reads as
        // outside its range.
        if (sound->GetMaxDistance() > sound->GetDistance())
            text += VX5FormatString("\n%s - Dist: %.1fkm", sound->GetName().c_str(), sound->GetDistance());
        else
            text += VX5FormatString("\n%s - Dist: Outside Range", sound->GetName().c_str());
        // Runs for sounds out of range as well; the range decides only how the distance is worded.
        for (const std::unique_ptr<RMEnvSoundLayerBase>& layer : sound->GetLayers())
            text += layer->GetDebugText();
    }
}

void RMEntityWorldScene::AppendAIDebugText(std::string& text) const
{
    text += "\n";
    if (const RMGame* game = GetGame())
    {
        // The overview starts its text afresh, and a game without the AI difficulty rules cannot
        // give it: the reason is shown in its place rather than ending the frame.
        std::string overview;
        try
        {
            // The overview is built in a string of its own and added once the call has returned,
            // so an exception leaves no half-written overview in the text.
            text += RMAIGoalDefenseManager::GetDebugOverview(overview, *game);
        }
        catch (const VX5Exception& error)
        {
            text += std::string(error.what()) + "\n";
        }
    }
    RMAIGoal* watched = RMDebuggedGoal.Get();
    if (watched == nullptr)
        return;
    watched->GetDebugText(text);
    text += "\n";
    // One count runs through the three steps; a step ends at once after the item that takes it
    // past the limit, so a step that starts past it still writes its first item.
    uint32_t items = 0;
    // With a limit of 30 the answer turns true at the 31st item. If the active plans alone reach
    // that, the next two steps write one item each, and 33 are shown in all. Links without a plan
    // are not counted.
    const auto counted = [&items]() { return ++items > AIItemLimit; };
    for (const RMAIGoal::PlanLink& link : watched->GetActivePlans())
        if (const RMAIPlan* plan = link.Get())
        {
            for (const std::string& label : LabelTexts(*plan))
                text += label + "\n";
            if (counted())
                break;
        }
    text += "\n";
    for (const auto& [score, link] : watched->GetScoredPlans())
        if (const RMAIPlan* plan = link.Get())
        {
            // Scored plans give their first label only, where the other two steps write them all.
            // A plan without labels adds no text but still counts towards the limit.
            const std::vector<std::string> labels = LabelTexts(*plan);
            if (!labels.empty())
                text += labels.front() + "\n";
            if (counted())
                break;
        }
    text += "\n";
    const RMAITargetManager* manager = GetApp() != nullptr ? GetApp()->GetAITargetManager() : nullptr;
    if (manager == nullptr)
        return;
    // Plans already listed above are not left out here, unlike in CollectAIGoalDebug, so a plan
    // that the manager also holds can appear a second time.
    for (const RMAIPlan* plan : manager->GetPlans())
        if (plan != nullptr && plan->GetGoal().Get() == watched)
        {
            for (const std::string& label : LabelTexts(*plan))
                text += label + "\n";
            if (counted())
                break;
        }
}

void RMEntityWorldScene::AppendResourceText(std::string& text) const
{
    RMGame* game = GetGame();
    const VX5ResourceManager* resources = GetApplication() != nullptr ? GetApplication()->GetResourceManager() : nullptr;
    // Stays at zero without a resource manager, so the line of patch figures can be written in any
    // case; the statistics of the shared buffers need the manager and are left out.
    int32_t patchBuffers = 0;
    if (resources != nullptr)
        for (size_t i = 0; i < resources->GetResourceCount(); ++i)
        {
            const VX5Resource* resource = resources->GetResource(i);
            // The prefix is compared with its letter case: "patch" is some other buffer.
            if (resource != nullptr && resource->GetType() == VertexBufferType &&
                resource->GetName().compare(0, PatchBufferPrefix.size(), PatchBufferPrefix) == 0 &&
                resource->IsCached())
                ++patchBuffers;
        }
    const VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    text += VX5FormatString("Patches Loaded: %d, Patches Visible: %d, Patch VBs: %d\n",
                            static_cast<int32_t>(game != nullptr ? game->GetWorldPatches().size() : 0),
                            static_cast<int32_t>(terrain != nullptr ? terrain->GetVisibleCount() : 0), patchBuffers);
    if (resources == nullptr)
        return;
    text += "Flex: ";
    AppendSharedStats(text, resources->GetSharedVBStats(0));
    text += "\nTex: ";
    AppendSharedStats(text, resources->GetSharedVBStats(TexVertexFormat));
    text += "\nIB: ";
    AppendSharedStats(text, resources->GetSharedIBStats());
}

void RMEntityWorldScene::DrawDebugInfo()
{
    if (debugFont == nullptr)
        return;
    // Clears whatever pixel shader earlier drawing left set, so that the text is not drawn through
    // it.
    if (VX5ShaderManager* manager = RMShaderManagerOf(GetApplication()))
        manager->SetPixelShader(nullptr);
    // Built once and used for both measuring and drawing. The figures are live, and a second build
    // could give a text of another size.
    const std::string text = BuildDebugInfoText();
    const VX5TextFont::Rect rect = debugFont->Measure(text, DebugInfoLeft, DebugInfoTop);
    debugFont->Draw(text, rect.left, rect.top, DebugTextColour);
}
