// Tests of buffs on a commandable object by buff type: the table of buff types, adding, refreshing, reviving and taking buffs off, and their panel refreshes.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "support/ThrownMessage.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// A buff type whose entities are no buffs.
class NoBuffType : public RMEntityBuffType
{
public:
    // TypeOf builds its template type from this pair of arguments, so a type used with it needs
    // this constructor.
    NoBuffType(VX5App* application, VX5ConfigNode* node) : RMEntityBuffType(application, node) {}
    // The null reaches AddBuff in place of a buff, and the test expects it to throw there rather
    // than enter an empty pointer in the map.
    VX5EntityBase* CreateEntity() override { return nullptr; }
};

// Each test makes its buff types as locals. A type is found by its kind only while it lives, so a
// test has to hold on to it for as long as it adds buffs of that kind.
class RMCmdObjectBuffTable : public RMCmdObjectHoldingFixture
{
protected:
    // The refresh mask is static and shared by all objects, so requests left in it would show up
    // in the next test.
    ~RMCmdObjectBuffTable() override { RMCmdObject::SetRefreshMask(0); }

    // A buff type named after its kind, with the further keys (as XML text).
    template <class Type = RMEntityBuffType>
    std::unique_ptr<Type> TypeOf(const std::string& kind, const std::string& keys = "") const
    {
        // The node goes at the end of this function while the type lives on, so the type must take
        // what it needs during construction.
        const std::unique_ptr<VX5ConfigNode> node =
            VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>" + kind + "</type>" + keys);
        return std::make_unique<Type>(App(), node.get());
    }
    // The buffs go before the test's types do.
    static void DropBuffs(RMCmdObject& object)
    {
        // Deleting leaves dangling pointers in the map until it is cleared. The mask is reset with
        // it, or a bit would still stand for a buff that is gone.
        for (auto& [kind, buff] : object.buffs)
            delete buff;
        object.buffs.clear();
        object.buffMask = 0;
    }
};

TEST_F(RMCmdObjectBuffTable, ShouldReadTheKindAndIconKeysAndEnterTheTypeUnderItsKindUntilItGoes)
{
    {
        // The inner block ends the type's life, so that the lookup of kind 10 after it can show
        // the table entry has gone too.
        const auto type = TypeOf("moralebuff", "<showtooltip>1</showtooltip><show3d>0</show3d>"
                                               "<texturerect type=\"stringlist\">0.25, 0.5, 0.375, 0.625</texturerect><portraitpos>3</portraitpos>");
        EXPECT_EQ(10u, type->kind);
        EXPECT_EQ(1u << 10, type->GetBit());
        EXPECT_EQ(type.get(), RMEntityBuffType::FindKind(10));
        EXPECT_TRUE(type->showTooltip);
        EXPECT_FALSE(type->showInWorld);
        // The definition has no key for the map view, so this is the default; only the world view
        // was switched off.
        EXPECT_TRUE(type->showOnMap);
        EXPECT_EQ((std::array<float, 4>{0.25f, 0.5f, 0.375f, 0.625f}), type->textureRect);
        EXPECT_EQ(type->textureRect, type->textureRect2) << "the second rectangle defaults to the first";
        EXPECT_EQ(3u, type->iconPosition);
        EXPECT_TRUE(type->showIcon);
        EXPECT_EQ(L"Buff type already defined: moralebuff", ThrownMessage([&] { TypeOf("moralebuff"); }));
        EXPECT_EQ(type.get(), RMEntityBuffType::FindKind(10)) << "the refused type takes nothing";
    }
    EXPECT_EQ(nullptr, RMEntityBuffType::FindKind(10));
    // Kind 32 would need a bit beyond a 32-bit mask; the lookup answers null instead of failing.
    EXPECT_EQ(nullptr, RMEntityBuffType::FindKind(32));
    EXPECT_EQ(L"Unknown buff type: Smoke", ThrownMessage([&] { TypeOf("Smoke"); }));
    const RMEntityBuffType plain(App(), nullptr);
    EXPECT_EQ(nullptr, RMEntityBuffType::FindKind(0)) << "a type without a definition is in no table";
}

TEST_F(RMCmdObjectBuffTable, ShouldAttachOneBuffAndOnlyChangeItsStrengthWhenAddedAgain)
{
    const auto type = TypeOf("forest");
    HoldingObject& object = Holder();
    EXPECT_FALSE(object.HasTypeFlag(29));
    object.AddBuff(29, 1.0f);
    ASSERT_EQ(1u, object.buffs.count(29));
    RMEntityBuff* buff = object.buffs.at(29);
    EXPECT_EQ(type.get(), buff->GetBuffType());
    EXPECT_EQ(1.0f, buff->GetStrength());
    // The mask holds one bit for each attached kind, here bit 29, next to the entry in the map.
    EXPECT_EQ(1u << 29, object.buffMask);
    EXPECT_TRUE(object.HasTypeFlag(29));
    object.AddBuff(29, 0.5f);
    EXPECT_EQ(buff, object.buffs.at(29)) << "no second entity";
    EXPECT_EQ(0.5f, buff->GetStrength());
    EXPECT_EQ(1u, object.buffs.size());
    // The type is a local and goes before the fixture's objects do, so its buffs have to be
    // dropped here.
    DropBuffs(object);
}

TEST_F(RMCmdObjectBuffTable, ShouldFadeABuffOutAndReviveTheSameBuffWhenAddedWhileItFades)
{
    const auto type = TypeOf("rebellion");
    HoldingObject& object = Holder();
    object.AddBuff(24, 1.0f);
    RMEntityBuff* buff = object.buffs.at(24);
    // Taking a buff off clears its mask bit at once but leaves the entity in the map, in state 2
    // (fading out). Mask and map therefore differ during a fade: the mask tells what is attached,
    // the map what still exists.
    object.RemoveBuff(24);
    EXPECT_EQ(2u, buff->GetState());
    EXPECT_EQ(0u, object.buffMask);
    EXPECT_FALSE(object.HasTypeFlag(24));
    EXPECT_EQ(buff, object.buffs.at(24)) << "the buff system takes it once it has faded";
    object.RemoveBuff(24);
    EXPECT_EQ(2u, buff->GetState()) << "a buff not attached is left alone";

    // The faded entity goes back to state 0 with the new strength, 0.25, and its bit is set again.
    object.AddBuff(24, 0.25f);
    EXPECT_EQ(buff, object.buffs.at(24));
    EXPECT_EQ(0u, buff->GetState());
    EXPECT_EQ(0.25f, buff->GetStrength());
    EXPECT_TRUE(object.HasTypeFlag(24));
    object.RemoveBuff(5);
    EXPECT_EQ(1u << 24, object.buffMask) << "an undefined type takes nothing off";
    DropBuffs(object);
}

TEST_F(RMCmdObjectBuffTable, ShouldRefuseUndefinedTypesAndTypesWhoseEntitiesAreNoBuffs)
{
    HoldingObject& object = Holder();
    EXPECT_EQ(L"Error adding buff. Buff type 7 is not defined.", ThrownMessage([&] { object.AddBuff(7, 1.0f); }));
    // Kind 7 is within the table but has no type here, while 40 lies past its end; both are
    // refused with the same message.
    EXPECT_EQ(L"Error adding buff. Buff type 40 is not defined.", ThrownMessage([&] { object.AddBuff(40, 1.0f); }));
    const auto type = TypeOf<NoBuffType>("healingbuff");
    // The entity manager names a type it defines.
    type->SetSpec(VX5EntitySpec{.className = "buff", .typeName = "healingbuff"});
    EXPECT_EQ(L"Unrecognized buff entity: (buff, healingbuff)", ThrownMessage([&] { object.AddBuff(11, 1.0f); }));
    // A refused buff leaves no trace: neither the bit for kind 11 nor a map entry remains.
    EXPECT_EQ(0u, object.buffMask);
    EXPECT_TRUE(object.buffs.empty());
}

TEST_F(RMCmdObjectBuffTable, ShouldRefreshThePanelsWhenTheObjectOrItsHolderIsSelected)
{
    const auto type = TypeOf("lockedincombat");
    HoldingObject& holder = Holder();
    // The buffs go on the held brigade, but only the holder's selection is changed, so a refresh
    // below comes from the holder.
    RMBrigade& held = Held(holder, *fighterType);
    RMCmdObject::SetRefreshMask(0);
    held.AddBuff(22, 1.0f);
    EXPECT_EQ(0u, RMCmdObject::GetRefreshMask());
    held.RemoveBuff(22);
    EXPECT_EQ(0u, RMCmdObject::GetRefreshMask());

    // The buff removed above is still fading in the map, so the next AddBuff revives it and
    // requests no refresh. Taking it off again does request one, for the portraits and the status.
    holder.selected = 1;
    held.AddBuff(22, 1.0f);
    EXPECT_EQ(0u, RMCmdObject::GetRefreshMask()) << "a revived buff only comes back";
    held.RemoveBuff(22);
    EXPECT_EQ(RMCmdObject::RefreshPortraits | RMCmdObject::RefreshStatus, RMCmdObject::GetRefreshMask());
    RMCmdObject::SetRefreshMask(0);
    // With the fading entity out of the map, the next AddBuff has to create a new buff, and that
    // requests every refresh.
    DropBuffs(held);
    held.AddBuff(22, 1.0f);
    EXPECT_EQ(RMCmdObject::RefreshAll, RMCmdObject::GetRefreshMask());
    holder.selected = 0;
    DropBuffs(held);
}
} // namespace
