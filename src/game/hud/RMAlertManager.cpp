// RMAlertManager: raising and expiring alerts, the lights, the news keys and posting an alert.
#include "game/hud/RMAlertManager.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMWindowColour.h"
#include "game/objects/RMCmdObject.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
using Kind = RMAlertManager::Light;
using Flag = RMGame::CampaignFlag;

// Turns raises from the game into alerts, one per object and kind, and shows them through lights,
// sounds, captions, pauses and camera jumps. A raise enters the object in the kind's tracked map
// and lists it a second time under its map region, as an iterator into that map. UpdateTracker
// runs each frame: it drops alerts that no longer hold, colours the lights and picks the panel to
// show. NextNews walks the region lists with a cursor made of a region and an item. Because the
// lists point into the tracked map, a news entry has to go before the alert it refers to.
constexpr std::array<const char*, RMAlertManager::LightCount> LightNames{"BuildingLight", "UnitAttackLight",
                                                                          "UnitVisibleLight"};
constexpr std::array<const char*, RMAlertManager::LightCount> NewsCallbackNames{"NextSupplyNews", "NextCombatNews",
                                                                                "NextEnemyNews"};
// Like the other tables of LightCount entries here, this is indexed by the alert kind, so its
// order must follow the Light enum: supply, combat, enemy.
constexpr std::array<int32_t, RMAlertManager::LightCount> AlertSounds{8, 9, 10};
constexpr std::array<std::array<float, 3>, RMAlertManager::LightCount> BaseColours{
    {{210.0f / 255.0f, 194.0f / 255.0f, 17.0f / 255.0f},
     {197.0f / 255.0f, 2.0f / 255.0f, 1.0f / 255.0f},
     {226.0f / 255.0f, 107.0f / 255.0f, 0.0f}}};
constexpr std::array<Flag, RMAlertManager::LightCount> AutoPauseFlags{Flag::AutoPauseSupply, Flag::AutoPauseCombat,
                                                                      Flag::AutoPauseVisible};
constexpr std::array<const char*, RMAlertManager::LightCount> AutoPauseCaptions{"Num::65", "Num::66", "Num::64"};
constexpr const char* FirstEnemyTip = "AlertTip_FirstEnemy";
constexpr const char* FirstRaidersTip = "AlertTip_FirstRaiders";
// A combat alert of an attack the player looks at (the object near the mouse) does not call for attention.
constexpr int32_t WatchedFightLevel = 4;
constexpr float WatchedFightFraction = 0.3f;
constexpr float NewsNearFraction = 0.25f;
constexpr int32_t NewsSkipLimit = 1000;
constexpr float SupplyLimit = 0.1f;
constexpr float CombatRange = 0.5f;
constexpr float MissileRecentDays = 1.0f;
constexpr float CombatBlinkPeriod = 0.25f;
constexpr float CombatBlinkOn = 0.125f;
constexpr float BlinkRate = 4.0f;
constexpr float SteadyBrightness = 0.75f;
constexpr std::array<float, 4> PanelColour{0.0f, 0.0f, 0.0f, 0.6f};
constexpr std::array<float, 4> DarkLight{0.25f, 0.25f, 0.25f, 1.0f};

bool IsAttackCommand(const RMEntityCommand* command)
{
    if (command == nullptr)
        return false;
    const auto id = command->GetCommand();
    return id == RMEntityCommandType::CommandAttack || id == RMEntityCommandType::CommandAttackRange ||
           id == RMEntityCommandType::CommandSiege;
}

// Without a pending command the answer is false, so callers that treat "nothing pending"
// differently have to test for it first.
bool PendingIs(const RMCmdObject& object, std::initializer_list<RMEntityCommandType::RMCommand> commands)
{
    if (object.pendingCommand == nullptr)
        return false;
    const auto id = object.pendingCommand->GetCommand();
    return std::find(commands.begin(), commands.end(), id) != commands.end();
}

// A brigade fights while it can and carries out an attack or a siege: its combat alert lasts
// through the fight, also while its units stand off between blows.
float CombatActivity(const RMBrigade& brigade)
{
    return brigade.CanFight() && IsAttackCommand(brigade.currentCommand) ? 1.0f : 0.0f;
}

// The brigade is the enemy leader's or one of his escorts', by the tags the rules name.
bool IsEnemyLeader(const RMCmdObject& object)
{
    const std::wstring& tag = object.GetScriptTag();
    // An object without a tag is turned away before the comparison, so it cannot match even an
    // empty entry in the rules' list.
    if (tag.empty())
        return false;
    const std::vector<std::wstring>& tags = g_campaignFigures.enemyLeaderTags;
    return std::any_of(tags.begin(), tags.end(), [&tag](const std::wstring& leader) { return IsEqualNoCase(tag, leader); });
}

// The brigade serves an AI raid: its task force's goal, or a goal above that, is a raid.
bool ServesRaid(RMCmdObject& object)
{
    const RMBrigade* brigade = RMCmdObject::GetLinkedBrigade(object.GetGameListLink());
    if (brigade == nullptr || !brigade->taskForce.IsValid())
        return false;
    const RMAIGoal::GoalLink& goal = brigade->taskForce.Get()->GetGoal();
    return goal.IsValid() && goal.Get()->IsOrDescendsFromType(RMAIGoal::GoalRaid);
}

VX5Vector PositionOf(const RMCmdObject& object)
{
    VX5Vector position;
    object.GetPosition(position);
    return position;
}
} // namespace

// Each news cursor starts at the end of its empty map. Its item iterator refers to nothing until a
// region is set, which is why the region is always tested before the item.
RMAlertManager::RMAlertManager(RMEntityGameScene* scene, const VX5InputManager* input)
    : m_scene(scene), m_input(input)
{
    // The game's auto-pause flags are left alone: the scene is made after the scenario or saved
    // game has been read, and that reading already set them (off unless the file says on), so
    // clearing them here would drop a player's saved choices on every load.
    for (uint32_t k = 0; k < LightCount; ++k)
        m_newsCursorRegion[k] = m_news[k].end();
}

RMAlertManager::~RMAlertManager()
{
    // The bound callbacks capture this manager, so they are released before its members go.
    for (VX5InputCallbackHandle& handle : m_newsCallbacks)
        handle.Release();
}

// Null without a scene, an application or a game; callers use that one test to cover all three.
RMGame* RMAlertManager::Game() const
{
    RMApp* application = m_scene != nullptr ? m_scene->GetApplication() : nullptr;
    return application != nullptr ? application->GetGame() : nullptr;
}

void RMAlertManager::Init()
{
    if (m_scene == nullptr)
        return;
    VX5EntityGUIWindow* items = m_scene->FindChild("Items", VX5EntityBaseType::ClassId, false);
    if (items == nullptr)
        VX5_THROW(VX5Exception, L"Error initializing alert manager. Items window not found.");
    // Throws for a missing window, so what it returns is never null and the lights and the panel
    // background can be used unchecked below.
    const auto require = [items](const char* name)
    {
        VX5EntityGUIWindow* window = items->FindChild(name, VX5EntityBaseType::ClassId, false);
        if (window == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Error initializing Alert Manager. GUI Element %s not found.", name));
        return window;
    };
    for (uint32_t k = 0; k < LightCount; ++k)
        m_lights[k] = require(LightNames[k]);
    m_alertBackground = require("AlertBackground");
    VX5EntityGUIWindow* text = require("AlertText");
    // AlertText must be a page layout, since the link callback is hooked to it; a window of
    // another class is reported just like a missing one.
    m_alertText = dynamic_cast<VX5EntityGUIPageLayout*>(text);
    if (m_alertText == nullptr)
        VX5_THROW(VX5Exception, "Error initializing Alert Manager. GUI Element AlertText not found.");
    m_alertBackground->SetVisible(false);
    RMSetWindowColour(m_alertBackground, PanelColour);
    m_alertText->SetVisible(false);
    m_alertText->SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
                                   { OnAlertLink(*link.anchor); });
    RMApp* application = m_scene->GetApplication();
    if (application == nullptr)
        return;
    for (uint32_t k = 0; k < LightCount; ++k)
    {
        VX5InputCallbackSpec spec(reinterpret_cast<uintptr_t>(this));
        // The kind is captured by value because the callback runs long after the loop variable has
        // gone.
        spec.onEnd = [this, k](const VX5InputCallbackBinding&, VX5InputCallbackSpec&) { NextNews(k); };
        m_newsCallbacks[k].Bind(application->GetInputManager(), NewsCallbackNames[k], spec);
    }
}

// Clears the lists before the maps they point into, then puts each cursor back at the end, as its
// old region and item no longer exist. The raise counts, the last raised links and the objects
// counted without an alert are kept.
void RMAlertManager::Reset()
{
    for (uint32_t k = 0; k < LightCount; ++k)
    {
        m_blinkTime[k] = 0.0f;
        m_isNew[k] = false;
        m_news[k].clear();
        m_tracked[k].clear();
        m_newsCursorRegion[k] = m_news[k].end();
    }
}

void RMAlertManager::TrackObjectNow(const Link& object)
{
    TrackObject(CombatLight, object);
}

void RMAlertManager::TrackSupplyObject(const Link& object)
{
    TrackObject(SupplyLight, object);
}

void RMAlertManager::TrackEnemyObject(const Link& object)
{
    TrackObject(EnemyLight, object);
}

void RMAlertManager::TrackObject(uint32_t kind, const Link& link)
{
    if (kind >= LightCount)
        VX5_THROW(VX5Exception, L"Invalid alert light index.");
    // Recorded before any check on the game or the link, so the last object and the count cover
    // raises that lead to no alert, also in a manager without a scene.
    m_lastRaised[kind] = link;
    ++m_raises[kind];
    RMGame* game = Game();
    if (game == nullptr || !link.IsValid())
        return;
    RMCmdObject& object = *link.Get();
    const VX5Vector position = PositionOf(object);
    const RMWorldPatch* patch = game->GetCellAt(position);
    if (patch == nullptr)
    {
        // An object off every patch (a test world, a ship at the map's edge) has no region to be
        // listed under; the frame goes on.
        VX5WriteLog(VX5FormatString("Error tracking object id %d at pos (%.2f, %.2f). Worldpatch is NULL\n",
                                    static_cast<int32_t>(object.GetID()), position.x, position.y));
        return;
    }
    const RMMapRegion* region = patch->GetMapRegion();
    // Alerts on a patch without a region are listed together under id 0; RemoveNews must be given
    // the same 0 to find them again.
    const uint32_t regionId = region != nullptr ? region->id : 0;
    const float clock = game->GetGameTime().GetGameDays();
    TrackedMap& tracked = m_tracked[kind];
    // A repeated raise only renews the expiry, the link and the region. Level, creation time and
    // position stay as first set, so an object under constant attack does not blink or sound again
    // with each raise.
    if (auto found = tracked.find(object.GetID()); found != tracked.end())
    {
        TrackedAlert& alert = found->second;
        alert.lastRaised = clock;
        alert.object = link;
        if (alert.region != region)
        {
            // The entry is taken out under the old region's id, so this has to come before
            // alert.region changes. The cursor is not moved to the new region, as the alert itself
            // is not new.
            RemoveNews(kind, alert.region != nullptr ? alert.region->id : 0, object.GetID());
            AddNews(kind, regionId, found, false);
            alert.region = region;
        }
        return;
    }

    int32_t level = ComputeAlertLevel(tracked, clock, position);
    TrackedAlert fresh;
    fresh.object = link;
    fresh.lastRaised = clock;
    fresh.region = region;
    const auto inserted = tracked.emplace(object.GetID(), fresh).first;
    AddNews(kind, regionId, inserted, true);
    const bool tipShown = ShowAlertTip(kind, object);
    // An attack order caps the alert at 2, which blinks and sounds but cannot pause the game. If
    // the fight is near the mouse the level becomes 4 instead: the alert is tracked and listed,
    // yet returns below without blink or sound. ComputeAlertLevel counts a 4 like a 3, so a
    // watched fight still damps later alerts close to it.
    if (kind == CombatLight && level >= 2 && IsAttackCommand(object.currentCommand))
        level = IsNearMouse(object, WatchedFightFraction) ? WatchedFightLevel : 2;
    TrackedAlert& alert = inserted->second;
    alert.created = clock;
    alert.level = level;
    alert.position = position;
    // Levels 0 and 4 end here with the alert already tracked and listed, so the light is lit and
    // the news key reaches it. Level 1 goes on to blink silently, 2 adds the sound and 3 may also
    // pause.
    if (level < 1 || level > 3)
        return;
    m_isNew[kind] = true;
    RMApp* application = m_scene->GetApplication();
    if (level >= 2 && application != nullptr && application->GetSoundDesigner() != nullptr)
        application->GetSoundDesigner()->PlayGUISound(AlertSounds[kind]);
    // A tip takes the place of the auto-pause and its caption, so one alert does not queue two
    // captions.
    if (!tipShown && game->GetCampaignFlag(AutoPauseFlags[kind]) && level == 3)
    {
        game->SetPaused(true);
        QueueStringCaption(AutoPauseCaptions[kind], AutoPauseCaptionSeconds);
    }
}

// Gives the highest level i for which no tracked alert of level i or more scores below the
// threshold of i; with nothing tracked that is 3. The score is half the age in days plus half the
// distance. Example: a level 3 alert made 4 days ago at distance 4 scores 2 + 2 = 4. That is under
// 10 and under 5 but not under 2, so the new alert gets level 1.
int32_t RMAlertManager::ComputeAlertLevel(const TrackedMap& tracked, float clock, const VX5Vector& position)
{
    std::array<float, 4> lowest = LevelThresholds;
    for (const auto& [id, alert] : tracked)
    {
        // Alerts that were themselves damped to 0 do not damp others; otherwise a steady trickle
        // of raises could hold the level down for good.
        if (alert.level <= 0)
            continue;
        const float dx = alert.position.x - position.x;
        const float dz = alert.position.y - position.y;
        const float score = 0.5f * (clock - alert.created) + 0.5f * std::sqrt(dx * dx + dz * dz);
        for (int32_t i = 1; i <= std::min(alert.level, 3); ++i)
            lowest[i] = std::min(lowest[i], score);
    }
    // An entry that no score has lowered still equals its threshold, so the comparison has to
    // accept equality.
    for (int32_t i = 3; i >= 1; --i)
        if (lowest[i] >= LevelThresholds[i])
            return i;
    return 0;
}

// Tried only for a newly tracked alert, and each tip shows once per campaign because its flag is
// kept in the game. The first match wins: in phases 1 and 2 an enemy leader who is also the first
// enemy seen gets the general tip, and the leader's tip waits for a later new alert. The leader
// and raider tips pause the game; the first enemy tip does not.
bool RMAlertManager::ShowAlertTip(uint32_t kind, RMCmdObject& object)
{
    RMGame* game = Game();
    if (game == nullptr || !object.IsKindOf(RMWorldObject::KindBrigade))
        return false;
    const auto phase = static_cast<uint32_t>(game->GetGamePhase());
    if (phase == 0)
        return false;
    // The tips speak of enemies: they wait for an enemy sighting, not for the player's own
    // brigade running short or fighting.
    if (kind != EnemyLight || object.IsPlayerControlled())
        return false;
    if (!game->GetCampaignFlag(Flag::AlertTipFirstEnemy) && phase < 3)
    {
        QueueStringCaption(FirstEnemyTip, TipSeconds);
        game->SetCampaignFlag(Flag::AlertTipFirstEnemy, true);
        return true;
    }
    if (!game->GetCampaignFlag(Flag::AlertTipFirstLeaderSpotted) && IsEnemyLeader(object))
    {
        QueueStringCaption(g_campaignFigures.enemyLeaderTip, TipSeconds);
        game->SetPaused(true);
        game->SetCampaignFlag(Flag::AlertTipFirstLeaderSpotted, true);
        return true;
    }
    if (!game->GetCampaignFlag(Flag::AlertTipFirstRaiders) && phase > 3 && ServesRaid(object))
    {
        QueueStringCaption(FirstRaidersTip, TipSeconds);
        game->SetPaused(true);
        game->SetCampaignFlag(Flag::AlertTipFirstRaiders, true);
        return true;
    }
    return false;
}

// Needs a scene. TrackObject and ShowAlertTip come here only after Game() has returned a game,
// which takes one.
void RMAlertManager::QueueStringCaption(const std::string& name, double seconds)
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    uint32_t index = 0;
    VX5UTF8String text;
    // The index is only set when the name is found, so the order of the two lookups matters. A
    // missing string is logged and nothing is queued.
    if (!strings.TryFindIndex(name, index) || !strings.TryGetString(index, text))
    {
        VX5WriteLog("The alert caption " + name + " is missing from the language file.\n");
        return;
    }
    m_scene->GetCaptionManager().QueueCaption(VX5XMLTree(text, true), seconds);
}

bool RMAlertManager::IsNearMouse(const RMCmdObject& object, float fraction) const
{
    return m_scene != nullptr && m_scene->IsNearMouse(PositionOf(object), fraction);
}

bool RMAlertManager::KeepsAlert(uint32_t kind, RMCmdObject& object) const
{
    switch (kind)
    {
    case SupplyLight:
    {
        // An object with more than 0.1 supplies of its own is no longer short. One below that
        // inside a container is judged by the outermost container as well: with 0.05 of its own
        // and 0.5 in that container, the alert ends.
        if (!object.IsPlayerControlled() || object.cargo[RMCmdObject::CargoSupplies].amount > SupplyLimit)
            return false;
        if (!object.containerLink.IsValid())
            return true;
        RMCmdObject* outermost = object.containerLink.Get()->GetOutermostContainer();
        return outermost == nullptr || outermost->cargo[RMCmdObject::CargoSupplies].amount <= SupplyLimit;
    }
    case CombatLight:
        if (!object.IsPlayerControlled())
            return false;
        // The kinds are tried in turn and the first match decides, so an object that also counts
        // as a building is still judged by the city or farm rule.
        if (object.IsKindOf(RMWorldObject::KindBrigade))
        {
            // In melee lately, hit by missiles within the last day, or still fighting.
            if (object.IsWithinRange(CombatRange))
                return true;
            const RMBrigade* brigade = RMCmdObject::GetLinkedBrigade(object.GetGameListLink());
            return brigade != nullptr && (brigade->IsBelowLevel(MissileRecentDays) || CombatActivity(*brigade) > 0.0f);
        }
        if (object.IsKindOf(RMWorldObject::KindCity))
            return object.pendingCommand == nullptr
                       ? object.IsWithinRange(CombatRange)
                       : PendingIs(object, {RMEntityCommandType::CommandCapture, RMEntityCommandType::CommandSiege});
        if (object.IsKindOf(RMWorldObject::KindFarm))
        {
            if (object.pendingCommand != nullptr)
                return PendingIs(object, {RMEntityCommandType::CommandCapture, RMEntityCommandType::CommandBurnCrops});
            // Its crops set alight: the alert lasts while they burn.
            const auto* farm = dynamic_cast<const RMEntityFarm*>(&object);
            return farm != nullptr && farm->IsBurning();
        }
        if (object.IsKindOf(RMWorldObject::KindBuilding))
            return object.pendingCommand == nullptr
                       ? object.IsWithinRange(CombatRange)
                       : PendingIs(object, {RMEntityCommandType::CommandCapture, RMEntityCommandType::CommandSiege,
                                            RMEntityCommandType::CommandDestruct});
        // Only brigades and holdings fight; anything else raised here is dropped with a note.
        VX5WriteLog(VX5FormatString("A combat alert of object %u of kind %u was dropped.\n", object.GetID(),
                                    object.GetKind()));
        return false;
    case EnemyLight:
    {
        // Fog, a change to the player's side or entering a container ends the sighting. Enemies
        // that are not brigades keep their alert past this line; brigades lose it once they rout
        // or surrender.
        if (object.fogHidden != 0 || object.IsPlayerControlled() || object.containerLink.IsValid())
            return false;
        const RMBrigade* brigade = RMCmdObject::GetLinkedBrigade(object.GetGameListLink());
        return brigade == nullptr || (brigade->GetCaptiveState() != RMBrigade::CaptiveRouting &&
                                      brigade->GetCaptiveState() != RMBrigade::CaptiveSurrendered);
    }
    default:
        return false;
    }
}

void RMAlertManager::UpdateTracker()
{
    RMApp* application = m_scene != nullptr ? m_scene->GetApplication() : nullptr;
    RMGame* game = Game();
    const VX5Vector cursor = application != nullptr ? application->GetCursorManager().GetCursorPosition() : VX5Vector();
    // The frame time is in milliseconds, while the blink works in seconds.
    UpdateTracker(cursor, game != nullptr ? game->GetGameTime().GetFrameTime() / 1000.0f : 0.0f);
}

void RMAlertManager::UpdateTracker(const VX5Vector& cursor, float realSeconds)
{
    RMGame* game = Game();
    const float clock = game != nullptr ? game->GetGameTime().GetGameDays() : 0.0f;
    int32_t hovered = -1;
    for (uint32_t k = 0; k < LightCount; ++k)
    {
        VX5EntityGUIWindow* light = m_lights[k];
        if (light != nullptr && light->ContainsPoint(light->ScreenToLocal(cursor)))
        {
            // Pointing at a light counts as having seen its alerts, so the blinking stops and the
            // light burns steadily.
            m_isNew[k] = false;
            hovered = static_cast<int32_t>(k);
        }
        TrackedMap& tracked = m_tracked[k];
        for (auto at = tracked.begin(); at != tracked.end();)
        {
            TrackedAlert& alert = at->second;
            const bool live = alert.object.IsValid();
            // The link is tested first because KeepsAlert needs a live object. The expiry includes
            // its last moment: an alert last raised on day 10 holds through day 16.0 and goes
            // after it.
            if (live && clock - alert.lastRaised <= ExpiryDays && KeepsAlert(k, *alert.object.Get()))
            {
                ++at;
                continue;
            }
            // Must run before the erase, since RemoveNews reads the alert through the list's
            // iterators. A destroyed object needs no id here, because RemoveNews drops entries
            // with a dead link anyway.
            RemoveNews(k, alert.region != nullptr ? alert.region->id : 0, live ? at->first : 0);
            at = tracked.erase(at);
        }
        std::array<float, 4> colour = DarkLight;
        if (tracked.empty())
            m_blinkTime[k] = 0.0f;
        else if (!m_isNew[k])
        {
            colour = LightColour(k, SteadyBrightness);
            m_blinkTime[k] = 0.0f;
        }
        else
            colour = LightColour(k, BlinkBrightness(k, m_blinkTime[k], realSeconds));
        if (light != nullptr)
            light->SetColour(colour);
    }
    // Keeps the panel open while the cursor is on it, so that its links can be clicked. This
    // applies only when no light is under the cursor, so moving to another light still switches
    // panels.
    if (hovered == -1 && m_shownLight != -1 && m_alertBackground != nullptr &&
        m_alertBackground->ContainsPoint(m_alertBackground->ScreenToLocal(cursor)))
        hovered = m_shownLight;
    // The panel is built only when the shown kind changes, with -1 closing it; alerts that come or
    // go under an open panel do not rebuild it here.
    if (hovered != m_shownLight)
        BuildAlertItem(hovered);
}

// Combat flashes in a square wave, 0.125 s at full and 0.125 s at 0.75. The other kinds fade up
// and down: the phase runs from 0 to 2 at 4 per second, one cycle each half second, and is folded
// at 1. Example: phase 1.9 after a frame of 0.05 s becomes 2.1, wraps to 0.1 and gives brightness
// 0.1.
float RMAlertManager::BlinkBrightness(uint32_t kind, float& blinkTime, float seconds)
{
    if (kind == CombatLight)
    {
        blinkTime += seconds;
        return std::fmod(blinkTime, CombatBlinkPeriod) < CombatBlinkOn ? 1.0f : SteadyBrightness;
    }
    blinkTime = std::fmod(blinkTime + BlinkRate * seconds, 2.0f);
    return blinkTime <= 1.0f ? blinkTime : 2.0f - blinkTime;
}

// Only the colour is scaled, never the alpha, so a dimmed light stays opaque. A kind of 3 or more
// throws from at().
std::array<float, 4> RMAlertManager::LightColour(uint32_t kind, float brightness)
{
    const std::array<float, 3>& base = BaseColours.at(kind);
    return {base[0] * brightness, base[1] * brightness, base[2] * brightness, 1.0f};
}

// With moveCursor the cursor goes to the first entry of the region, not to the new one: a third
// alert in a region makes the next key press start at that region's oldest entry.
void RMAlertManager::AddNews(uint32_t kind, uint32_t regionId, TrackedMap::iterator position, bool moveCursor)
{
    const auto region = m_news[kind].try_emplace(regionId).first;
    region->second.push_back(position);
    if (moveCursor)
    {
        m_newsCursorRegion[kind] = region;
        m_newsCursorItem[kind] = region->second.begin();
    }
}

// Removes the object's entry and, in passing, each entry of the region whose object is gone. A
// later call for one of those may find no region left, which is fine and returns at once.
void RMAlertManager::RemoveNews(uint32_t kind, uint32_t regionId, uint32_t objectId)
{
    NewsMap& news = m_news[kind];
    const auto region = news.find(regionId);
    if (region == news.end())
        return;
    NewsList& list = region->second;
    const bool cursorHere = m_newsCursorRegion[kind] == region;
    for (auto item = list.begin(); item != list.end();)
    {
        const Link& object = (*item)->second.object;
        if (object.IsValid() && (*item)->first != objectId)
        {
            ++item;
            continue;
        }
        if (cursorHere && m_newsCursorItem[kind] == item)
        {
            item = list.erase(item);
            // With its item gone the cursor waits at the end of this list, from where the next
            // step goes on to the following region.
            m_newsCursorItem[kind] = list.end();
        }
        else
            item = list.erase(item);
    }
    if (!list.empty())
        return;
    // The cursor has to leave the region before the erase, which would leave its iterator
    // dangling. Empty regions are not kept, so an empty news map means there is nothing to jump
    // to.
    if (cursorHere)
        m_newsCursorRegion[kind] = news.end();
    news.erase(region);
}

bool RMAlertManager::IsCursorAtEnd(uint32_t kind) const
{
    // The region test comes first: at the end of the map there is no list to compare the item
    // with.
    return m_newsCursorRegion[kind] == m_news[kind].end() ||
           m_newsCursorItem[kind] == m_newsCursorRegion[kind]->second.end();
}

bool RMAlertManager::IncrementTracker(uint32_t kind)
{
    NewsMap& news = m_news[kind];
    auto& region = m_newsCursorRegion[kind];
    auto& item = m_newsCursorItem[kind];
    bool wrapped = false;
    // Each step moves the cursor on by one item or one region; twice round every list is enough
    // to find a live item when there is one.
    size_t items = 0;
    // Each list counts its items plus one for the step past its end. Lists of 3 and 1 items give 4
    // + 2 = 6, so the loop below makes at most 15 steps.
    for (const auto& [id, list] : news)
        items += list.size() + 1;
    for (size_t step = 0; step <= 2 * items + 2 && !news.empty(); ++step)
    {
        // Past the last region the walk starts over at the first item, which is checked in this
        // same step and not skipped.
        if (region == news.end())
        {
            region = news.begin();
            item = region->second.begin();
            wrapped = true;
        }
        else if (item == region->second.end())
        {
            if (region->second.empty())
                region = news.erase(region);
            else
                ++region;
            // The last region is done; the next step starts again at the front.
            if (region == news.end())
                continue;
            item = region->second.begin();
        }
        else if (!wrapped)
            ++item;
        wrapped = false;
        if (item == region->second.end())
            continue;
        if ((*item)->second.object.IsValid())
            return true;
    }
    // No live item was found, so the cursor is parked at the end, where GetNewsCursorObject gives
    // null.
    region = news.end();
    return false;
}

const RMCmdObject* RMAlertManager::GetNewsCursorObject(uint32_t kind) const
{
    if (IsCursorAtEnd(kind))
        return nullptr;
    const Link& object = (*m_newsCursorItem[kind])->second.object;
    return object.IsValid() ? object.Get() : nullptr;
}

void RMAlertManager::NextNews(uint32_t kind)
{
    if (kind >= LightCount)
        VX5_THROW(VX5Exception, L"Light index exceeds number of alert lights.");
    // Pressing the key acknowledges the kind's alerts even when none is listed.
    m_isNew[kind] = false;
    if (m_news[kind].empty())
        return;
    // The cursor may be at an end or on an object destroyed since the last press; either way it
    // first moves to a live one.
    if (IsCursorAtEnd(kind) || GetNewsCursorObject(kind) == nullptr)
        if (!IncrementTracker(kind))
            return;
    RMCmdObject* start = const_cast<RMCmdObject*>(GetNewsCursorObject(kind));
    if (start == nullptr)
        return;
    RMCmdObject* current = start;
    // Passes over alerts the player is already looking at. A full round back to the start ends the
    // search and the camera jumps there all the same, so a single alert near the mouse still gets
    // its jump.
    for (int32_t step = 0; step < NewsSkipLimit && IsNearMouse(*current, NewsNearFraction); ++step)
    {
        if (!IncrementTracker(kind))
            return;
        current = const_cast<RMCmdObject*>(GetNewsCursorObject(kind));
        if (current == nullptr || current == start)
            break;
    }
    if (current == nullptr)
        return;
    current->JumpCameraTo();
    // Moved on after the jump, so that the next press begins with the following alert.
    IncrementTracker(kind);
}

