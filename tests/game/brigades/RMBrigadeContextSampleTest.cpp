// Tests of the context commands in the sample campaign: the game scene's choice for the player's brigade over
// an enemy brigade, open ground and the map's holdings, and the command types the choice names.
#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Slots = std::array<ContextCommandRecord, RMBrigade::ContextSlotCount>;

// Adds a game scene to the sample campaign. A test puts a brigade in the selection and a target in
// the hover, then Choose asks the scene for its slots and ExpectDefined checks every filled one;
// selection and hover have to be in place before the scene is asked.
class RMBrigadeContextSampleTest : public RMSampleCampaignFixture
{
protected:
    RMBrigadeContextSampleTest() : m_scene(std::make_unique<RMEntityGameScene>(m_application.get())) {}
    ~RMBrigadeContextSampleTest() override
    {
        // Selection and hover live in the game, not in the scene, so they are emptied by hand. The
        // scene was built on a raw application pointer and goes while the base fixture, which
        // supplies that pointer, still stands.
        Game().GetSelection().clear();
        Game().ClearHoverOfKind(RMWorldObject::KindWorldObject);
        m_scene.reset();
    }

    // A brigade of the faction that fights hand to hand only, so that its default is the attack.
    RMBrigade* MeleeBrigadeOf(uint32_t faction) const
    {
        for (RMBrigade* brigade : Game().GetBrigades())
            if (static_cast<uint32_t>(brigade->GetControllingFaction()) == faction && brigade->CanFight() &&
                brigade->GetType()->GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) <= 0.0f)
                return brigade;
        return nullptr;
    }
    RMBrigade* EnemyOf(uint32_t faction) const
    {
        // Being foreign is judged by the controlling faction alone, so the first match may be a
        // brigade that cannot fight.
        for (RMBrigade* brigade : Game().GetBrigades())
            if (static_cast<uint32_t>(brigade->GetControllingFaction()) != faction)
                return brigade;
        return nullptr;
    }
    void Select(const RMCmdObject& object) const
    {
        // Select takes a list of links, so the const object is looked up again by its ID to get
        // one from the game.
        RMGame::CmdLinkList selection{Game().FindCmdObjectById(object.GetID())};
        Game().Select(selection, false, false);
    }
    void Hover(const RMCmdObject& object) const
    {
        Game().AddHover(Game().FindCmdObjectById(object.GetID()), false);
    }
    Slots Choose(const VX5Vector& pointer, uint32_t& chosen) const
    {
        Slots slots;
        chosen = 0;
        m_scene->ChooseContextCandidates(slots.data(), chosen, pointer);
        return slots;
    }
    // Every name is a command type of the game, as the context wheel needs.
    void ExpectDefined(const Slots& slots) const
    {
        for (const ContextCommandRecord& slot : slots)
        {
            // An empty name marks a slot without a command, which is valid and leaves nothing to
            // create.
            if (slot.commandType.empty())
                continue;
            // The command is built only to show that its type can be created; the temporary is
            // dropped at once and handed to nobody.
            EXPECT_NE(nullptr, RMEntityCommand::CreateCommand(m_application.get(), slot.commandType, nullptr,
                                                              VX5Vector(), VX5Vector(), false))
                << slot.commandType;
        }
    }
    static VX5Vector PositionOf(const RMWorldObject& object)
    {
        VX5Vector position;
        return object.GetPosition(position);
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
};

TEST_F(RMBrigadeContextSampleTest, ShouldAttackAnEnemyBrigadeAndMoveOverOpenGround)
{
    const uint32_t player = Game().GetPlayerFaction();
    RMBrigade* own = MeleeBrigadeOf(player);
    RMBrigade* enemy = EnemyOf(player);
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, enemy);
    Select(*own);
    Hover(*enemy);
    uint32_t chosen = 99;
    Slots slots = Choose(PositionOf(*enemy), chosen);
    // Asserted rather than expected, because the index subscripts the slots next.
    ASSERT_LT(chosen, slots.size());
    EXPECT_EQ("attack", slots[chosen].commandType);
    EXPECT_EQ("cancel", slots[3].commandType);
    ExpectDefined(slots);

    // Open ground: where the player's brigade stands.
    Game().ClearHoverOfKind(RMWorldObject::KindWorldObject);
    // The pointer is now at the own brigade's position, but with the hover cleared the choice goes
    // by the ground and not by the brigade standing there.
    slots = Choose(PositionOf(*own), chosen);
    EXPECT_EQ(0u, chosen);
    EXPECT_EQ("move", slots[0].commandType);
    EXPECT_EQ(0u, slots[0].error);
    ExpectDefined(slots);
}

TEST_F(RMBrigadeContextSampleTest, ShouldNameOnlyDefinedCommandsOverEveryHoldingAndBrigadeOfTheMap)
{
    RMBrigade* own = MeleeBrigadeOf(Game().GetPlayerFaction());
    ASSERT_NE(nullptr, own);
    Select(*own);
    // The brigades include the selected one itself; slots that stay empty for a target are passed
    // over by ExpectDefined.
    std::vector<const RMCmdObject*> targets;
    for (const RMCmdObject* city : Game().GetCities().GetList())
        targets.push_back(city);
    for (const RMCmdObject* building : Game().GetBuildings().GetList())
        targets.push_back(building);
    for (const RMBrigade* brigade : Game().GetBrigades())
        targets.push_back(brigade);
    for (const RMCmdObject* target : targets)
    {
        SCOPED_TRACE(target->GetID());
        // Each target is tried with a hover that holds nothing from the one before.
        Game().ClearHoverOfKind(RMWorldObject::KindWorldObject);
        Hover(*target);
        uint32_t chosen = 99;
        const Slots slots = Choose(PositionOf(*target), chosen);
        EXPECT_LT(chosen, slots.size());
        ExpectDefined(slots);
    }
}
} // namespace
