// RMBrigade: construction and destruction, the world-object overrides, containers, the small operations of the unit code and the text of a point.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMPathMesh.h"
#include "game/sound/RMSoundPlacement.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameTime.h"
#include "game/world/RMPressurePlate.h"
#include "game/world/RMPressurePlateDynamic.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Random.h"
#include "vx5/types/VX5Vector3D.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <numbers>
#include <sstream>

namespace
{
// A fresh (VX5Rand mod 1000) / 1000.
float RandomFraction()
{
    // The remainder runs up to 999, so the largest fraction is 0.999 and 1.0 is not reached.
    return static_cast<float>(VX5Rand() % 1000) / 1000.0f;
}

// How far a pos may lie from goalPos (squared) while the brigade counts as standing.
constexpr float StandingDistanceSquared = 0.1f;
} // namespace

// The constructor calls this in its base initialisers, before its body reads the type's constants,
// so a null type raises here instead of being read there. The cast answers null for an application
// of another class.
RMApp* RMBrigade::ApplicationOf(const RMBrigadeType* type)
{
    if (type == nullptr)
        VX5_THROW(VX5Exception, "A brigade needs a brigade type.");
    return dynamic_cast<RMApp*>(type->GetApplication());
}

// RMWorldObject is initialised here although it is no direct base: it is a shared virtual base,
// and the most derived class has to construct it. The list entry comes before every step of the
// body that can raise, which is why those steps sit in the try block.
RMBrigade::RMBrigade(RMBrigadeType* type)
    : RMWorldObject(ApplicationOf(type)), RMCmdObjectNeutralAnswers(ApplicationOf(type)),
      RMMobileObject(ApplicationOf(type)), VX5EntityBase(type), m_type(type)
{
    RMGame* game = GetGame();
    if (game != nullptr)
        gameListLink = Link(game->GetBrigades().push_back(this));
    // A step that raises leaves no entry of a brigade that never was.
    try
    {
        for (uint32_t skill = 0; skill < SkillCount; ++skill)
        {
            // Reading by offset needs the four skill constants to stay consecutive in the type, in
            // the order of the skill numbers.
            const float start = type->consts[RMBrigadeType::ConstInitiative + skill];
            // 2.5 becomes 3 and 2.4 becomes 2. The floor of 0 is applied before the cast because
            // converting a negative float to an unsigned integer is undefined.
            skillLevels[skill] = static_cast<uint32_t>(std::max(std::floor(start + 0.5f), 0.0f));
        }
        TakeTexts();
        DrawRandomFactors();
        // With this start value TestStateB answers true for a new brigade, even at its goal, until
        // the speed falls to 0.
        speed = 6.0f;
        pathDistance = 0.0f;
        MakeMiniature();
        SetFlag(FlagBrigadeBuilt, true);
        // This call and the next are virtual, but during construction they reach RMBrigade's
        // versions, not those of a derived class.
        CountContents();
        RefreshStatusIcons();
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor raised, so the entry must be
        // taken out by hand or the list would keep a pointer to freed memory. Members and bases
        // already built are destroyed by the language.
        if (game != nullptr && gameListLink.IsValid())
            game->GetBrigades().erase(gameListLink);
        throw;
    }
}

void RMBrigade::TakeTexts()
{
    pedia = m_type->article;
    // A type made without a definition has no article, and its brigades no texts.
    if (m_type->article == 0)
        return;
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    // An article named ARCHER is looked up as ARCHER::NAME, which may be missing, and
    // ARCHER::TOOLTIP, which may not.
    const std::string article = strings.GetName(m_type->article);
    name = 0;
    strings.TryFindIndex(article + "::NAME", name);
    tooltip = strings.FindIndex(article + "::TOOLTIP");
}

void RMBrigade::DrawRandomFactors()
{
    // Maps the fraction to 0.1 up to 0.9991, so the threshold is never 0.
    rebelThreshold = RandomFraction() * 0.9f + 0.1f;
    enemySearchTimer = RandomFraction();
    targetTime = RandomFraction();
}

// During construction dummy still has its default of false, so that test matters only for later
// calls. A brigade that already has a figure keeps it.
void RMBrigade::MakeMiniature()
{
    const VX5EntitySpec& spec = m_type->miniatureent;
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    if (dummy || miniature != nullptr || entities == nullptr)
        return;
    // An empty specification makes no figure; one the entity manager lacks is an error of the
    // type's definition, and it makes no brigade.
    miniature.reset(entities->AddEntity(spec, VX5EntityObjectMeshType::ClassId));
}

// Other objects refer to the brigade by id or by pointer, so these links are cut in the body,
// while the members and the id still exist; members are destroyed only after it ends.
RMBrigade::~RMBrigade()
{
    RMGame* game = GetGame();
    // 1. Out of the selection and the hover list (which match by id).
    if (game != nullptr && GetID() != 0)
    {
        game->RemoveFromSelection(this);
        game->RemoveFromHover(this);
    }
    // 3. Out of its path region.
    if (region != nullptr)
    {
        region->RemoveBrigade(GetID());
        region = nullptr;
    }
    // 4. The plates it stands on and carries forget it.
    for (RMPressurePlate* plate : pressurePlates)
        plate->RemoveBrigade(*this);
    pressurePlates.clear();
    for (RMPressurePlateDynamic* plate : dynamicPlates)
        plate->ReleaseBrigade();
    dynamicPlates.clear();
    // 7. Its units.
    ReleaseUnits();
    // 8. What it owns goes with its members; it leaves the game's brigade list.
    if (game != nullptr && gameListLink.IsValid())
        game->GetBrigades().erase(gameListLink);
}

float RMBrigade::StoppingDistance(float startSpeed, float endSpeed, float acceleration)
{
    // Without this test a zero acceleration would divide by zero.
    if (acceleration == 0.0f)
        return 0.0f;
    // The sign follows the change of speed: from 0 to 6 at 2 gives 36 / 4 = 9, from 6 to 0 gives
    // -9.
    return (endSpeed * endSpeed - startSpeed * startSpeed) / (2.0f * std::fabs(acceleration));
}

float RMBrigade::SpeedAfter(float speed, float acceleration, float distance)
{
    // The acceleration is subtracted, so a positive value slows down: speed 6, acceleration 2 and
    // distance 5 leave 36 - 20 = 16, hence 4. From distance 9 on the answer is 0, which also keeps
    // a negative number out of the square root.
    const float radicand = speed * speed - 2.0f * acceleration * distance;
    return radicand > 0.0f ? std::sqrt(radicand) : 0.0f;
}

void RMBrigade::ResetUpdateState()
{
    RMCmdObject::ResetUpdateState();
    formationManager.Reset();
    formationManager.SetGroupChanged(true);
    // A brigade without a front line (none has one until the group lines are built) leaves its
    // container.
    containerLink = RMCmdObject::Link();
}

VX5PtrListIterTypes::tracked_iterator<RMWorldObject> RMBrigade::GetWorldListLink()
{
    return VX5PtrListIterTypes::tracked_iterator<RMWorldObject>(gameListLink);
}

void RMBrigade::Animate()
{
    const RMGame* game = GetGame();
    if ((viewState == 1 || viewState == 2) && viewLevel == 2 && game != nullptr)
    {
        // Half a turn per second of scaled frame time, along the smaller angle, never past dir.
        const float step = game->GetGameTime().GetFrameTime() / 1000.0f * std::numbers::pi_v<float>;
        const float from = std::atan2(displayDir.y, displayDir.x);
        // The raw difference of two angles can exceed half a turn. From 170 to -170 degrees it is
        // -340, and the loops below bring it to 20, the short way round.
        float turn = std::atan2(dir.y, dir.x) - from;
        while (turn > std::numbers::pi_v<float>)
            turn -= 2.0f * std::numbers::pi_v<float>;
        while (turn < -std::numbers::pi_v<float>)
            turn += 2.0f * std::numbers::pi_v<float>;
        // Taking dir itself for the last piece ends the turn exactly, without swinging around the
        // target. A frame of 100 ms allows 18 degrees.
        if (std::fabs(turn) <= step)
            displayDir = dir;
        else
        {
            const float angle = from + std::copysign(step, turn);
            displayDir = VX5Vector(std::cos(angle), std::sin(angle));
        }
    }
    else
        displayDir = dir;
    RMCmdObject::Animate();
}

bool RMBrigade::TestStateB() const
{
    // The limit is a squared distance, so a brigade counts as standing within about 0.32 of its
    // goal.
    return speed > 0.0f || VX5Vector::DistanceSquared(pos, goalPos) > StandingDistanceSquared;
}

VX5Vector3D& RMBrigade::GetPosition3D(VX5Vector3D& out, uint32_t) const
{
    // Map coordinates become world coordinates with the axes swapped: map y is world x, map x is
    // world z, and the height lies between them.
    out = VX5Vector3D(centre.y, centreHeight, centre.x);
    return out;
}

bool RMBrigade::PositionSound(VX5SoundHandleBase& sound)
{
    return RMPlaceSound(sound, VX5Vector3D(centre.y, 0.0f, centre.x));
}

float RMBrigade::GetDistanceToTarget() const
{
    // The path counts while it still leads to the goal; a path to elsewhere says nothing of it.
    constexpr float PathEndsAtGoalSquared = 0.1f;
    if (path != nullptr)
    {
        VX5Vector end;
        path->GetEndPoint(end);
        // A path of length 20 with 5 already covered leaves 15, bends included, where the straight
        // line below could be shorter.
        if (VX5Vector::DistanceSquared(end, goalPos) <= PathEndsAtGoalSquared)
            return GetPathLength() - pathDistance;
    }
    return VX5Vector::Distance(pos, goalPos);
}

bool RMBrigade::CanFight() const
{
    // Unlike CanFire and CanMelee, this stays true while the brigade routs or has surrendered;
    // only slavery rules it out.
    return (m_type->GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) > 0.0f ||
            m_type->GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f) &&
           captiveState != CaptiveSlave;
}

bool RMBrigade::CanFire() const
{
    return m_type->GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f && !IsRoutingOrSurrendered() &&
           captiveState != CaptiveSlave;
}

bool RMBrigade::CanMelee() const
{
    return m_type->GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) > 0.0f && !IsRoutingOrSurrendered() &&
           captiveState != CaptiveSlave;
}

bool RMBrigade::IsAttachedGeneral() const
{
    const RMBrigade* carrier = GetCarrierBrigade();
    return GetSubclass() == RMBrigadeType::SubclassGeneral && carrier != nullptr && !carrier->m_type->carrytroops;
}

bool RMBrigade::IsPlainSubclass() const
{
    switch (GetSubclass())
    {
    case RMBrigadeType::SubclassGeneral:
    case RMBrigadeType::SubclassCatapult:
    case RMBrigadeType::SubclassSheep:
    case RMBrigadeType::SubclassMigrant:
    case RMBrigadeType::SubclassTrireme:
    case RMBrigadeType::SubclassEscort:
        return false;
    default:
        return !m_type->waterunit;
    }
}

RMBrigade* RMBrigade::GetCarrierBrigade() const
{
    RMCmdObject* container = containerLink.Get();
    return container != nullptr && container->IsKindOf(KindBrigade) ? dynamic_cast<RMBrigade*>(container) : nullptr;
}

RMBrigade* RMBrigade::GetOutermostBrigade()
{
    // A brigade that no brigade holds answers itself. The climb stops at the first container of
    // another kind, so a general in a brigade in a city gets that brigade, not the city.
    RMBrigade* reached = this;
    // Containment is a tree; the bound only guards against a cycle made by mistake.
    for (size_t steps = 0; steps < 65536; ++steps)
    {
        RMBrigade* carrier = reached->GetCarrierBrigade();
        // Coming back to the start ends the climb at once; the step bound catches a cycle that
        // does not pass through this brigade.
        if (carrier == nullptr || carrier == this)
            break;
        reached = carrier;
    }
    return reached;
}

// Unlike GetOutermostBrigade this climbs through containers of every kind, and only the last one
// is compared. A brigade in a building that is itself held by a city is therefore in no building
// by this test.
RMCmdObject* RMBrigade::OutermostInKind(uint32_t kind) const
{
    RMCmdObject* container = containerLink.Get();
    if (container == nullptr)
        return nullptr;
    RMCmdObject* outermost = container;
    for (size_t steps = 0; steps < 65536; ++steps)
    {
        RMCmdObject* next = outermost->containerLink.Get();
        if (next == nullptr || next == container)
            break;
        outermost = next;
    }
    return outermost->GetKind() == kind ? outermost : nullptr;
}

bool RMBrigade::IsLandBrigadeAboard() const
{
    if (containerLink.Get() == nullptr || m_type->waterunit)
        return false;
    // The cast is needed only because GetOutermostBrigade is not const; nothing is changed through
    // it.
    const RMBrigade* outermost = const_cast<RMBrigade*>(this)->GetOutermostBrigade();
    return outermost != this && outermost->m_type->waterunit;
}

bool RMBrigade::CanExecute(const RMCmdObject& other) const
{
    const auto* brigade = dynamic_cast<const RMBrigade*>(&other);
    if (brigade == nullptr || brigade->units.empty())
        return false;
    return brigade->m_type->capturable || brigade->captiveState == CaptiveSlave ||
           (brigade->captiveState == CaptiveSurrendered &&
            brigade->GetControllingFaction() != GetControllingFaction());
}

bool RMBrigade::AcceptsBuff(uint32_t kind) const
{
    const uint32_t subclass = GetSubclass();
    switch (kind)
    {
    case 7:
        return m_type->consumesupplies;
    case 10:
        // A trireme accepts this kind even without morale of its own, provided it holds something.
        return !IsRoutingOrSurrendered() &&
               (m_type->usemorale || (subclass == RMBrigadeType::SubclassTrireme && !contents.empty()));
    case 11:
        return !IsRoutingOrSurrendered() && captiveState != CaptiveSlave && subclass != RMBrigadeType::SubclassSheep &&
               subclass != RMBrigadeType::SubclassCaravan;
    default:
        return true;
    }
}

void RMBrigade::LoseCargoFraction(float fraction)
{
    // A fraction of 0.25 keeps 0.75 of each amount; anything above 1 empties the slots and a
    // negative one takes nothing, so cargo can neither go negative nor grow.
    const float kept = 1.0f - std::clamp(fraction, 0.0f, 1.0f);
    for (CargoSlot& slot : cargo)
        slot.amount *= kept;
    // Observers are told only when the amounts were really scaled.
    if (kept != 1.0f)
        RMRefreshObservers(*this);
}

float RMBrigade::GetWaterFactor() const
{
    constexpr uint32_t LandRegion = 0x1;
    constexpr uint32_t WaterRegion = 0x2;
    constexpr uint32_t RoughWaterRegion = 0x40;
    // The land flag wins over both water flags, and the rough water flag is tested before the
    // plain one, so a region with both gives 1.0 whatever the season.
    if (!m_type->waterunit || region == nullptr || (region->GetFlags() & LandRegion) != 0)
        return 0.0f;
    if ((region->GetFlags() & RoughWaterRegion) != 0)
        return 1.0f;
    const RMGame* game = GetGame();
    if ((region->GetFlags() & WaterRegion) != 0 && game != nullptr)
        return game->GetGameTime().RMSeasonOfTime();
    return 0.0f;
}

bool RMBrigade::IsCommandTargeting(uint32_t objectId) const
{
    if (!HasFlag(FlagEntering) || currentCommand == nullptr)
        return false;
    const RMCmdObject* target = currentCommand->GetTarget().Get();
    return target != nullptr && target->GetID() == objectId;
}

const VX5Vector& RMBrigade::GetGroupOffset() const
{
    return formationManager.GetFormation(RMFormationManager::LocalTarget) != nullptr
               ? formationManager.GetGroupOffset(RMFormationManager::LocalTarget)
               : formationManager.GetGroupOffset(RMFormationManager::GroupTarget);
}

void RMBrigade::SetFormation(std::unique_ptr<RMEntityFormation> formation, uint32_t slot)
{
    // Storing in a slot of 4 or more raises, whereas GetFormation answers null for the same
    // number.
    if (slot >= FormationSlotCount)
        VX5_THROW(VX5Exception, VX5FormatString("Brigade formation slot %u does not exist.", slot));
    formationManager.SetFormation(slot, std::move(formation));
}

std::string PointToString(const VX5Vector& point)
{
    // A stream's default float output is printf's "%g"; the classic locale keeps the "." that the
    // anchors' readers expect whatever locale the process runs in.
    std::ostringstream text;
    // The locale must be set before the first number is written. The point (12.5, 3) gives "12.5,
    // 3".
    text.imbue(std::locale::classic());
    text << point.x << ", " << point.y;
    return text.str();
}

void RMBrigade::SetPosition(const VX5Vector& position)
{
    // Moving the goal along with pos leaves no distance to walk, so the brigade does not set off
    // for its old goal. centreHeight is not touched and stays that of the old place until
    // UpdateGroundHeight runs.
    pos = position;
    goalPos = position;
    centre = position;
    moveAmount = 0.0f;
}
