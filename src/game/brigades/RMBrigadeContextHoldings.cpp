// RMBrigade::ChooseHoldingCommands: the context commands on a city, farm, fort, villa, mine, shrine or
// outpost under the pointer.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeContextReasons.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/world/RMGame.h"

#include <algorithm>

namespace
{
using namespace RMContextReason;
using Word = RMBrigade::SelectionWord;
// Defences and the forts' and villas' building wait for this phase of the campaign.
constexpr uint32_t BuildingPhase = 3;

// What the tables of one holding share: the choice, the holding and the facts asked once.
struct Holding
{
    // Gathers the facts that several command lists need, so each is asked once per choice. It
    // keeps references to the choice and the holding and the caller's slot pointer, so it must not
    // outlive the call that built it.
    Holding(const RMBrigade::ContextChoice& c, const RMCmdObject& h, ContextCommandRecord* s)
        : choice(c), holding(h), slots(s), own(c.Own(h)), inCombat(c.inCombat)
    {
        VX5Vector position;
        bounds = c.OutOfBounds(h.GetPosition(position));
        const auto player = static_cast<int32_t>(c.game.GetPlayerFaction());
        // A siege counts here when the faction handed back differs from the player's. If the
        // answer is the player's own faction, besieged stays false and no UnderSiege reason is
        // raised.
        besieged = h.GetBesiegingFaction(player) != player;
        const RMBrigade* leader = h.FindSiegeLeader(false);
        // Space is asked for only when a siege leader was found. Without one noRoom stays false
        // and NoSiegeSpace cannot come up.
        noRoom = leader != nullptr && !RMCmdObject::HasSiegeSpace(c.selected, *leader);
        // Phases 0, 1 and 2 are early; from phase 3 on TooEarly is no longer raised.
        early = static_cast<uint32_t>(c.game.GetGamePhase()) < BuildingPhase;
        const RMEntityCommand* pending = h.pendingCommand;
        // The holding may have no pending command, hence the null test. One command has one kind,
        // so construct and destruct are never both true.
        construct = pending != nullptr && pending->GetCommand() == RMEntityCommandType::CommandConstruct;
        destruct = pending != nullptr && pending->GetCommand() == RMEntityCommandType::CommandDestruct;
    }
    uint32_t operator[](Word word) const { return choice[word]; }
    // Writes one wheel entry. A reason of 0 means the command may be given; a nonzero reason still
    // names the command but carries the error with it. Slots that no Fill call reaches keep what
    // the caller put there.
    void Fill(uint32_t slot, const std::string& name, uint32_t reason) const
    {
        slots[slot].commandType = name;
        slots[slot].error = reason;
    }
    uint32_t Enter() const { return holding.GetTargetCommandCode(choice.selected); }
    // Slot 5: the supply range for a selection that cannot carry cargo but eats supplies, else
    // the pick-up; nothing for a selection that does neither.
    bool OffersSupplyRange() const { return choice[Word::PickupWord] == CantCarryCargo; }
    // The exact opposite of OffersSupplyRange, so a refusal other than CantCarryCargo still names
    // the pick-up, with that refusal as its reason. With PickupWord at 24 and SupplyWord at 6
    // neither branch of the callers runs and slot 5 is left alone.
    bool OffersPickup() const { return choice[Word::PickupWord] != CantCarryCargo; }
    bool ConsumesSupplies() const { return choice[Word::SupplyWord] != NotSupported; }

    const RMBrigade::ContextChoice& choice;
    const RMCmdObject& holding;
    ContextCommandRecord* slots;
    bool own;
    // A reason code and not a flag, like bounds below: 0 when there is nothing to report, so both
    // go straight into the candidate lists.
    uint32_t inCombat;
    uint32_t bounds = 0;
    bool besieged = false;
    bool noRoom = false;
    bool early = false;
    bool construct = false;
    bool destruct = false;
};

// In each list the order of the candidates is their priority, since the first nonzero one is
// reported. For a foreign city without walls, with bounds at 2, CaptureWord at 0 and inCombat at
// 29, the capture entry reports 2.
void ChooseOnCity(const Holding& h, const RMCity& city, uint32_t& defaultSlot)
{
    const uint32_t work = h[Word::WorkWord];
    // A foreign city is captured once its walls are down, else shot at, else besieged. Only
    // NotSupported passes the ranged attack over for the siege; another refusal keeps
    // "attackrange" and is reported with it. In an own city settling comes before entering, and is
    // refused as soon as the population reaches the maximum: 500 of 500 already gives
    // MigrantsFull. The ship case must be tested before the last branch, whose MoveWord could
    // otherwise refuse the entry.
    if (!h.own)
    {
        if (city.walls <= 0.0f)
            h.Fill(MainSlot, "capture", VX5FirstNonZero(h.bounds, h[Word::CaptureWord], h.inCombat, End));
        else if (h[Word::WallRangedWord] != NotSupported)
            h.Fill(MainSlot, "attackrange",
                   VX5FirstNonZero(h.bounds, h[Word::WallRangedWord], h.inCombat, End));
        else
            h.Fill(MainSlot, "siege",
                   VX5FirstNonZero(When(h.besieged, UnderSiege), h.bounds, h[Word::SiegeWord],
                                   When(h.noRoom, NoSiegeSpace), h.inCombat, End));
    }
    else if (h[Word::SettleWord] != NotSupported)
        h.Fill(MainSlot, "settle",
               VX5FirstNonZero(h.bounds, When(city.totnatpop >= city.maxpop, MigrantsFull),
                               h[Word::SettleWord], h.inCombat, End));
    else if (h[Word::WaterMoveWord] == 0 && city.IsCoastal())
        // Ships sail in; they need no land move.
        h.Fill(MainSlot, "entercity", VX5FirstNonZero(h.bounds, h.Enter(), h.inCombat, End));
    else
        h.Fill(MainSlot, "entercity",
               VX5FirstNonZero(h.bounds, h.Enter(), h[Word::MoveWord], h.inCombat, End));

    // Foreign walls of 1.0 or more rule out the supply range with Unknown, ahead of any other
    // reason. Picking up asks for ownership instead, whatever the walls.
    if (h.OffersSupplyRange() && h.ConsumesSupplies())
        h.Fill(SupplySlot, "movesupplyrange",
               VX5FirstNonZero(When(!h.own && city.walls >= 1.0f, Unknown), h.bounds, city.GetCommandCodeC(),
                               h[Word::MoveWord], h.inCombat, End));
    else if (h.OffersPickup())
        h.Fill(SupplySlot, "pickupcargo",
               VX5FirstNonZero(When(!h.own, NotFriendly), h.bounds, city.GetCommandCodeC(),
                               h[Word::PickupWord], h.inCombat, End));
    h.Fill(CargoSlot, "dropcargocity",
           VX5FirstNonZero(When(!h.own, NotFriendly), city.GetCommandCodeD(), h[Word::DropWord], h.inCombat,
                           End));
    // This list and the construction list below differ only in the code asked of the city.
    // Ownership comes first, so a foreign city reports NotFriendly even when it is also too early
    // or under siege.
    h.Fill(DestroySlot, "dismantlecitydefenses",
           VX5FirstNonZero(When(!h.own, NotFriendly), city.GetCommandCodeB(), When(h.early, TooEarly),
                           When(h.besieged, UnderSiege), h.bounds, work, When(h.noRoom, NoSiegeSpace),
                           h.inCombat, End));
    h.Fill(WorkSlot, "constructcitydefenses",
           VX5FirstNonZero(When(!h.own, NotFriendly), city.GetCommandCodeA(), When(h.early, TooEarly),
                           When(h.besieged, UnderSiege), h.bounds, work, When(h.noRoom, NoSiegeSpace),
                           h.inCombat, End));
    h.Fill(CancelSlot, "cancel", None);

    // The caller's default slot stands for a foreign or besieged city.
    if (!h.own || h.besieged)
        return;
    // Work already under way makes its own slot the default, so that it can be continued. Only
    // NotSupported prevents this; a selection whose work is refused for another reason still gets
    // the slot as default.
    if (h.construct && work != NotSupported)
        defaultSlot = WorkSlot;
    else if (h.destruct && work != NotSupported)
        defaultSlot = DestroySlot;
}

// Sets the default from owner and fire. An own burning farm that the selection can work on points
// at the work slot, and any other own farm at slot 5. A foreign farm moves to slot 5 only when
// capture is refused by CaptureWord; otherwise the caller's default stays.
void ChooseOnFarm(const Holding& h, const RMEntityFarm& farm, uint32_t& defaultSlot)
{
    const uint32_t work = h[Word::WorkWord];
    h.Fill(MainSlot, "capture",
           VX5FirstNonZero(When(h.own, Unknown), h.bounds, h[Word::CaptureWord], h.inCombat, End));
    if (h.OffersSupplyRange() && h.ConsumesSupplies())
        h.Fill(SupplySlot, "movesupplyrange", VX5FirstNonZero(h.bounds, h[Word::MoveWord], h.inCombat, End));
    else if (h.OffersPickup())
        h.Fill(SupplySlot, "pickupcargo",
               VX5FirstNonZero(h.bounds, h[Word::PickupWord], h[Word::MoveWord], h.inCombat, End));
    // Read once, because both the extinguish entry and the default slot depend on it.
    const bool burning = farm.IsBurning();
    h.Fill(WorkSlot, "extinguishcrops",
           VX5FirstNonZero(h.bounds, When(!burning, Unknown), work, h.inCombat, End));
    h.Fill(DestroySlot, "burncrops",
           VX5FirstNonZero(h.bounds, When(!farm.CanBurn(), Unknown), work, h.inCombat, End));
    h.Fill(CancelSlot, "cancel", None);

    // An own farm points at slot 5 even when the selection leaves it empty.
    if (burning && h.own && work == 0)
        defaultSlot = WorkSlot;
    else if (h.own || h[Word::CaptureWord] != 0)
        defaultSlot = SupplySlot;
}

// The construct command of a fort or villa: refused on a foreign one that stands, and before the
// campaign lets the player build.
uint32_t FortificationConstructReason(const Holding& h, const RMEntityBuilding& building)
{
    // Stage 0 lifts the ownership bar: a foreign building at stage 0.4 gives NotFriendly, while
    // one at 0.0 goes on to the building's own code and the checks after it.
    return VX5FirstNonZero(When(!h.own && building.GetStage() != 0.0f, NotFriendly),
                           building.GetCommandCodeA(), When(h.early, TooEarly), When(h.besieged, UnderSiege),
                           h.bounds, h[Word::WorkWord], When(h.noRoom, NoSiegeSpace), h.inCombat, End);
}

void ChooseOnFort(const Holding& h, const RMEntityBuilding& fort, uint32_t& defaultSlot)
{
    const float completion = fort.GetStage();
    // Dereferenced without a test because ChooseHoldingCommands returns before this when the
    // building has no type.
    const RMEntityBuildingType& type = *fort.GetBuildingType();
    if (h.own)
        h.Fill(MainSlot, "enter", VX5FirstNonZero(h.bounds, h.Enter(), h[Word::MoveWord], h.inCombat, End));
    else if (completion <= 0.0f)
        h.Fill(MainSlot, "capture", VX5FirstNonZero(h.bounds, h[Word::CaptureWord], h.inCombat, End));
    else if (h[Word::WallRangedWord] != NotSupported)
        h.Fill(MainSlot, "attackrange", VX5FirstNonZero(h.bounds, h[Word::WallRangedWord], h.inCombat, End));
    else
        h.Fill(MainSlot, "siege",
               VX5FirstNonZero(When(h.besieged, Unknown), h.bounds, h[Word::SiegeWord],
                               When(h.noRoom, NoSiegeSpace), h.inCombat, End));
    if (h.OffersSupplyRange() && h.ConsumesSupplies())
        h.Fill(SupplySlot, "movesupplyrange",
               VX5FirstNonZero(When(!h.own && fort.GetHitPoints() > 0.0f, Unknown), h[Word::MoveWord],
                               h.inCombat, End));
    else if (h.OffersPickup())
        h.Fill(SupplySlot, "pickupcargo",
               VX5FirstNonZero(When(!h.own, NotFriendly), h.bounds, h[Word::PickupWord], h.inCombat, End));
    h.Fill(CargoSlot, "dropcargo",
           VX5FirstNonZero(When(!h.own, NotFriendly), h.bounds, h[Word::DropWord], h.inCombat, End));
    // The command names come from the building type, so types can name different work for the same
    // slots.
    h.Fill(WorkSlot, type.constructcmd, FortificationConstructReason(h, fort));
    h.Fill(DestroySlot, type.dismantlecmd,
           VX5FirstNonZero(When(!h.own, NotFriendly), fort.GetCommandCodeB(), When(h.besieged, UnderSiege),
                           h.bounds, h[Word::WorkWord], When(h.noRoom, NoSiegeSpace), h.inCombat, End));
    h.Fill(CancelSlot, "cancel", None);

    // Stage 0 points at construction whoever owns the fort; a foreign one past that keeps the
    // caller's default. An own fort at 0.6 being dismantled points at the destroy slot, but under
    // siege the pending command is ignored and the last test chooses the work slot. A complete own
    // fort with nothing pending changes nothing.
    if (completion == 0.0f)
        defaultSlot = WorkSlot;
    else if (!h.own)
        return;
    else if (!h.besieged && h.construct)
        defaultSlot = WorkSlot;
    else if (!h.besieged && h.destruct)
        defaultSlot = DestroySlot;
    else if (completion < 1.0f)
        defaultSlot = WorkSlot;
}

void ChooseOnVilla(const Holding& h, const RMEntityBuilding& villa, uint32_t& defaultSlot)
{
    const float completion = villa.GetStage();
    // For an own villa the main slot is not written here.
    if (!h.own)
        h.Fill(MainSlot, "capture", VX5FirstNonZero(h.bounds, h[Word::CaptureWord], h.inCombat, End));
    h.Fill(WorkSlot, villa.GetBuildingType()->constructcmd, FortificationConstructReason(h, villa));
    h.Fill(CancelSlot, "cancel", None);
    // A foreign villa becomes the work default only at stage 0, an own one at any stage below 1.0.
    if (completion == 0.0f || (h.own && completion < 1.0f))
        defaultSlot = WorkSlot;
}

void ChooseOnMine(const Holding& h, const RMEntityBuilding& mine, uint32_t& defaultSlot)
{
    const float completion = mine.GetStage();
    // Entering an own mine uses the ranged slot, not the main one, and the default slot below must
    // agree with that.
    if (!h.own)
        h.Fill(MainSlot, "capture", VX5FirstNonZero(h.bounds, h[Word::CaptureWord], h.inCombat, End));
    else
        h.Fill(RangedSlot, "enter",
               VX5FirstNonZero(h.bounds, h.Enter(), h[Word::EnterMineWord], h.inCombat, End));
    h.Fill(SupplySlot, "pickupcargo",
           VX5FirstNonZero(When(!h.own, NotFriendly), h.bounds, mine.GetCommandCodeC(), h[Word::PickupWord],
                           h.inCombat, End));
    // A foreign mine is closed to work only above stage 1.0; at exactly 1.0 it is still open,
    // matching the default below. So a foreign mine at 1.5 defaults to capture, while an own one
    // at 1.5 defaults to work.
    h.Fill(WorkSlot, "constructmine",
           VX5FirstNonZero(When(!h.own && completion > 1.0f, NotFriendly), h.bounds, mine.GetCommandCodeA(),
                           h[Word::WorkWord], h.inCombat, End));
    h.Fill(CancelSlot, "cancel", None);

    // A mine is worked up to stage 2.0; an own finished one is entered.
    if (!h.own)
        defaultSlot = completion > 1.0f ? MainSlot : WorkSlot;
    else
        defaultSlot = completion < 2.0f || h.construct ? WorkSlot : RangedSlot;
}

// Takes no default slot, so the caller's stays. Outposts reuse it for their main and cancel
// entries.
void ChooseOnShrine(const Holding& h)
{
    h.Fill(MainSlot, "capture",
           VX5FirstNonZero(When(h.own, Friendly), h.bounds, h[Word::CaptureWord], h.inCombat, End));
    h.Fill(CancelSlot, "cancel", None);
}

void ChooseOnOutpost(const Holding& h, const RMEntityBuilding& outpost, uint32_t& defaultSlot)
{
    const float completion = outpost.GetStage();
    const RMEntityBuildingType& type = *outpost.GetBuildingType();
    ChooseOnShrine(h);
    h.Fill(WorkSlot, type.constructcmd,
           VX5FirstNonZero(outpost.GetCommandCodeA(), h.bounds, h[Word::WorkWord], h.inCombat, End));
    h.Fill(DestroySlot, type.dismantlecmd,
           VX5FirstNonZero(outpost.GetCommandCodeB(), h.bounds, h[Word::WorkWord], h.inCombat, End));
    // An own outpost with nothing pending defaults to work at stage 0.5 and to destruction from
    // 1.0 on. A foreign one past stage 0 keeps the caller's default.
    if (completion == 0.0f)
        defaultSlot = WorkSlot;
    else if (!h.own)
        return;
    else if (h.construct)
        defaultSlot = WorkSlot;
    else if (h.destruct)
        defaultSlot = DestroySlot;
    else
        defaultSlot = completion < 1.0f ? WorkSlot : DestroySlot;
}
} // namespace

// Returns true when the kind of holding is one handled here, and false when it is not or when a
// holding that is no city lacks a building or building type. On false neither slots nor
// defaultSlot has been touched.
bool RMBrigade::ChooseHoldingCommands(const ContextChoice& choice, const RMCmdObject& holding,
                                      ContextCommandRecord* slots, uint32_t& defaultSlot)
{
    const auto* building = dynamic_cast<const RMEntityBuilding*>(&holding);
    // Cities are settled before the building test, so a city needs no RMEntityBuilding or building
    // type to get its commands.
    if (holding.IsKindOf(KindCity))
    {
        if (const auto* city = dynamic_cast<const RMCity*>(&holding))
            ChooseOnCity(Holding(choice, holding, slots), *city, defaultSlot);
        return true;
    }
    // The fort, villa and outpost functions use the building type unchecked and rely on this
    // return.
    if (building == nullptr || building->GetBuildingType() == nullptr)
        return false;
    const Holding h(choice, holding, slots);
    // The first matching kind wins. A farm that fails the cast still counts as handled, with its
    // slots left as they were.
    if (holding.IsKindOf(KindFarm))
    {
        if (const auto* farm = dynamic_cast<const RMEntityFarm*>(&holding))
            ChooseOnFarm(h, *farm, defaultSlot);
    }
    else if (holding.IsKindOf(KindFort))
        ChooseOnFort(h, *building, defaultSlot);
    else if (holding.IsKindOf(KindVilla))
        ChooseOnVilla(h, *building, defaultSlot);
    else if (holding.IsKindOf(KindMine))
        ChooseOnMine(h, *building, defaultSlot);
    else if (holding.IsKindOf(KindShrine))
        ChooseOnShrine(h);
    else if (holding.IsKindOf(KindOutpost))
        ChooseOnOutpost(h, *building, defaultSlot);
    else
        return false;
    return true;
}
