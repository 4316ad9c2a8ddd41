// Tests of a cargo slot keeping its pile in step: the amount shown, the pile's update and stamp, the panel refresh of a selected pile, and nothing for a slot without a live pile.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "game/objects/RMEntityCargoPile.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

namespace
{
// A pile that counts its updates.
class CountingPile : public RMEntityCargoPile
{
public:
    explicit CountingPile(RMApp* application) : RMWorldObject(application), RMEntityCargoPile(application) {}
    void Update() override { ++updates; }
    uint32_t updates = 0;
};

class RMCmdObjectCargoPileSync : public RMCmdObjectHoldingFixture
{
protected:
    // The refresh mask is process-wide: earlier tests (a script's "select", say) may have raised it.
    RMCmdObjectCargoPileSync() { RMCmdObject::SetRefreshMask(0); }
    ~RMCmdObjectCargoPileSync() override { RMCmdObject::SetRefreshMask(0); }

    // A pile of the game's pile list (the game owns it) shown by the holder's slot.
    CountingPile& PileOf(RMCmdObject& holder, RMCmdObject::CargoType slot)
    {
        auto* pile = new CountingPile(App());
        holder.cargo[slot].pile = Game().AddCargoPile(pile);
        return *pile;
    }
};

struct SyncCase
{
    const char* what;
    RMCmdObject::CargoType slot;
    float amount;
    bool selected;
    uint32_t refreshMask;
};

class RMCmdObjectCargoPileSyncCases : public RMCmdObjectCargoPileSync, public testing::WithParamInterface<SyncCase>
{
};

TEST_P(RMCmdObjectCargoPileSyncCases, ShouldShowTheSlotsAmountOnItsPileAndUpdateAndStampIt)
{
    const SyncCase& c = GetParam();
    HoldingObject& holder = Holder();
    CountingPile& pile = PileOf(holder, c.slot);
    pile.SetAmount(3.0f);
    pile.selected = c.selected ? 1 : 0;
    holder.cargo[c.slot].amount = c.amount;
    Game().GetGameTime().Advance(500.0f);
    RMCmdObject::SetRefreshMask(0);

    holder.SyncCargoPile(c.slot);
    EXPECT_EQ(c.amount, pile.GetAmount()) << c.what;
    EXPECT_EQ(1u, pile.updates) << c.what;
    EXPECT_EQ(Game().GetGameTime().GetDay(), pile.GetDayStamp()) << c.what;
    EXPECT_EQ(c.refreshMask, RMCmdObject::GetRefreshMask()) << c.what;
    EXPECT_EQ(c.amount, holder.cargo[c.slot].amount) << c.what << ": the slot keeps its amount";
}

INSTANTIATE_TEST_SUITE_P(Cases, RMCmdObjectCargoPileSyncCases,
                         testing::Values(SyncCase{"supplies", RMCmdObject::CargoSupplies, 12.5f, false, 0u},
                                         SyncCase{"ore of a selected pile", RMCmdObject::CargoOre, 40.0f, true,
                                                  RMCmdObject::RefreshStatus},
                                         SyncCase{"an emptied slot", RMCmdObject::CargoSupplies, 0.0f, true,
                                                  RMCmdObject::RefreshStatus}));

TEST_F(RMCmdObjectCargoPileSync, ShouldLeaveEverythingAloneWithoutALivePile)
{
    HoldingObject& holder = Holder();
    holder.cargo[RMCmdObject::CargoSupplies].amount = 5.0f;
    holder.SyncCargoPile(RMCmdObject::CargoSupplies);
    EXPECT_EQ(0u, RMCmdObject::GetRefreshMask()) << "no pile";

    CountingPile& pile = PileOf(holder, RMCmdObject::CargoOre);
    // The other slot's pile is not touched.
    holder.SyncCargoPile(RMCmdObject::CargoSupplies);
    EXPECT_EQ(0u, pile.updates);
    const auto entry = holder.cargo[RMCmdObject::CargoOre].pile;
    Game().GetCargoPiles().erase(entry);
    delete &pile;
    EXPECT_FALSE(holder.cargo[RMCmdObject::CargoOre].pile.IsValid()) << "the pile has gone";
    holder.SyncCargoPile(RMCmdObject::CargoOre);
    EXPECT_EQ(0u, RMCmdObject::GetRefreshMask());
}

TEST_F(RMCmdObjectCargoPileSync, ShouldRefuseASlotThatDoesNotExist)
{
    HoldingObject& holder = Holder();
    EXPECT_EQ(L"Cargo type -1 has no cargo slot.", ThrownMessage([&] { holder.SyncCargoPile(RMCmdObject::CargoNone); }));
    EXPECT_EQ(L"Cargo type 2 has no cargo slot.",
              ThrownMessage([&] { holder.SyncCargoPile(static_cast<RMCmdObject::CargoType>(2)); }));
}
} // namespace
