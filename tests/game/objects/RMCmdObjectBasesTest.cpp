// Tests of the bases that the map file gives objects: one block read into its owner, its errors, and the block written back byte for byte.
#include "game/objects/RMCmdObject.h"

#include "game/RMMapRecordBytes.h"
#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "support/ThrownMessage.h"
#include "vx5/files/VX5Buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Checks RMCmdObject::LoadBases and SaveBases against blocks built by hand: the owner's id, a
// count, then an object id and a float for each entry. Load runs such a block through a map
// stream, Saved collects the bytes an owner writes, and the tests compare those bytes as well as
// the owner's bases map. Entries name objects by id, so the holders and brigades are made before a
// block that refers to them is loaded.
class RMCmdObjectBases : public RMCmdObjectHoldingFixture
{
protected:
    static void Load(const RMMapBytes& bytes, RMApp* application)
    {
        // No owner is passed in: LoadBases finds it by the id at the start of the block.
        RMMapStream stream(bytes.Bytes(), "bases");
        RMCmdObject::LoadBases(stream.Reader(), application);
    }
    static std::vector<uint8_t> Saved(const RMCmdObject& object)
    {
        VX5Buffer buffer(nullptr);
        object.SaveBases(buffer);
        const uint8_t* data = buffer.GetData();
        // Tell is the count of bytes written so far. The bytes are copied because the buffer goes
        // when the function returns.
        return std::vector<uint8_t>(data, data + buffer.Tell());
    }
};

TEST_F(RMCmdObjectBases, ShouldEnterEachEntryUnderItsIdAndWriteTheSameBlockBackInKeyOrder)
{
    HoldingObject& owner = Holder();
    HoldingObject& holding = Holder();
    RMBrigade& brigade = Free(*fighterType);
    // Ids are drawn at random: near is the one of the lower id.
    const bool holdingFirst = holding.GetID() < brigade.GetID();
    // One arm is cast to the common base, since a conditional needs both arms to have one type.
    RMCmdObject& near = holdingFirst ? static_cast<RMCmdObject&>(holding) : brigade;
    RMCmdObject& far = holdingFirst ? static_cast<RMCmdObject&>(brigade) : holding;
    RMMapBytes block;
    block.U32(owner.GetID()).U32(2).U32(near.GetID()).F32(0.5f).U32(far.GetID()).F32(-2.0f);
    RMMapBytes reordered;
    // The entries stand in the opposite order to the block expected back, so a save that merely
    // kept the reading order would fail.
    reordered.U32(owner.GetID()).U32(2).U32(far.GetID()).F32(-2.0f).U32(near.GetID()).F32(0.5f);
    Load(reordered, App());
    ASSERT_EQ(2u, owner.bases.size());
    EXPECT_EQ(0.5f, owner.bases.at(near.GetID()).value);
    EXPECT_EQ(&near, owner.bases.at(near.GetID()).object.Get());
    EXPECT_EQ(-2.0f, owner.bases.at(far.GetID()).value);
    EXPECT_EQ(&far, owner.bases.at(far.GetID()).object.Get());
    EXPECT_EQ(block.Bytes(), Saved(owner));
    // Loading fills the owner's map alone; an object named in an entry gets no entry in return.
    EXPECT_TRUE(near.bases.empty());

    // A block written by SaveBases reads back into the same bases.
    owner.bases.clear();
    Load(block, App());
    EXPECT_EQ(block.Bytes(), Saved(owner));
}

TEST_F(RMCmdObjectBases, ShouldWriteAnEmptyBlockForAnObjectWithoutBases)
{
    HoldingObject& owner = Holder();
    RMMapBytes block;
    block.U32(owner.GetID()).U32(0);
    EXPECT_EQ(block.Bytes(), Saved(owner));
}

TEST_F(RMCmdObjectBases, ShouldRefuseUnknownIdsKeepingTheEntriesReadBefore)
{
    HoldingObject& owner = Holder();
    HoldingObject& known = Holder();
    // The messages print this id in decimal, as 131071.
    const uint32_t unknown = 0x1FFFF;
    RMMapBytes noOwner;
    noOwner.U32(unknown).U32(1).U32(known.GetID()).F32(1.0f);
    EXPECT_EQ(L"Error loading bases. Object id not found: 131071", ThrownMessage([&] { Load(noOwner, App()); }));

    RMMapBytes badEntry;
    badEntry.U32(owner.GetID()).U32(2).U32(known.GetID()).F32(1.0f).U32(unknown).F32(2.0f);
    EXPECT_EQ(L"Error loading base. Object not found: 131071", ThrownMessage([&] { Load(badEntry, App()); }));
    // Loading does not roll back: the first entry was entered before the second one threw.
    ASSERT_EQ(1u, owner.bases.size());
    EXPECT_EQ(1.0f, owner.bases.at(known.GetID()).value);
}

TEST_F(RMCmdObjectBases, ShouldRefuseACountThatRunsPastTheEndBeforeReadingAnEntry)
{
    HoldingObject& owner = Holder();
    HoldingObject& known = Holder();
    RMMapBytes block;
    // The count promises three entries but the bytes hold one. If the count were checked entry by
    // entry, the first would already be in the map when the error came.
    block.U32(owner.GetID()).U32(3).U32(known.GetID()).F32(1.0f);
    const std::wstring message = ThrownMessage([&] { Load(block, App()); });
    EXPECT_NE(std::wstring::npos, message.find(L"runs past the end")) << message;
    EXPECT_TRUE(owner.bases.empty());

    RMMapBytes cut;
    cut.U32(owner.GetID());
    // The block ends after the owner's id, before the count. ThrownMessage gives this text when
    // nothing was thrown, so the check accepts any error.
    EXPECT_NE(L"(nothing thrown)", ThrownMessage([&] { Load(cut, App()); }));
}
} // namespace
