// Tests of the sample campaign as the game start reads it: every definition, the rules, the sample map, then
// "resources\campaign.xml" through the scenario step, with its factions, owned cities and armies.
#include "game/RMSampleCampaignFixture.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/camera/CameraLogic.h"
#include "game/factions/RMEntityFaction.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
class RMSampleCampaignTest : public RMSampleCampaignFixture
{
protected:
    const RMCity* CityNamed(const std::wstring& name) const
    {
        for (const RMCity* city : Game().GetCities().GetList())
            if (city->GetName() == name)
                return city;
        return nullptr;
    }
    static VX5Vector PositionOf(const RMWorldObject& object)
    {
        VX5Vector position;
        return object.GetPosition(position);
    }
    // The brigades of each faction, by the faction's type name.
    std::map<std::string, std::vector<RMBrigade*>> BrigadesByFaction() const
    {
        std::map<std::string, std::vector<RMBrigade*>> brigades;
        for (RMBrigade* brigade : Game().GetBrigades())
        {
            const RMEntityFaction* faction = brigade->GetFaction();
            brigades[faction != nullptr ? faction->GetTypeName() : std::string("(none)")].push_back(brigade);
        }
        return brigades;
    }
};

TEST_F(RMSampleCampaignTest, ShouldReadTheFactionsThePlayerAndTheCamera)
{
    ASSERT_EQ(4u, Game().GetFactions().size());
    EXPECT_EQ(1u, Game().GetPlayerFaction());
    EXPECT_EQ("Korthenia", Game().GetFaction(Game().GetPlayerFaction())->GetTypeName());
    EXPECT_EQ("Wanderers", Game().GetFaction(0)->GetTypeName());
    // The Wardens and the Marchmen are allied at no cost, so the budget after loading keeps it.
    EXPECT_TRUE(Game().GetFaction(2)->GetAlliances().contains(3));
    EXPECT_TRUE(Game().GetFaction(3)->GetAlliances().contains(2));
    EXPECT_EQ(RMGame::GamePhase::Intro, Game().GetGamePhase());
    EXPECT_FLOAT_EQ(673.92f, Game().GetStrategyCamera().GetFocus().x);
}

TEST_F(RMSampleCampaignTest, ShouldGiveEachCityOfTheMapItsFaction)
{
    // The load keeps what the map made (ids up to 0xFFFF): the eight cities, the Vale's cities' three
    // trade buildings, Southfield's market, the six holdings of the Vale's countryside and the fort's
    // two trade nodes, then each new town's market and its farm or mine.
    EXPECT_EQ(8u, Game().GetCities().GetList().size());
    EXPECT_EQ(12u + 6u * 2u, Game().GetBuildings().GetList().size());
    struct Owner
    {
        const wchar_t* city;
        const char* faction;
        size_t citiesOfFaction;
    };
    for (const Owner& owner : {Owner{L"Korthen", "Korthenia", 3}, Owner{L"Ashford", "Korthenia", 3},
                               Owner{L"Brenmoor", "Korthenia", 3}, Owner{L"Fellhold", "Wardens", 3},
                               Owner{L"Dunwick", "Wardens", 3}, Owner{L"Greyhaven", "Wardens", 3},
                               Owner{L"Marchgate", "Marchmen", 2}, Owner{L"Harrowby", "Marchmen", 2}})
    {
        const RMCity* city = CityNamed(owner.city);
        ASSERT_NE(nullptr, city) << owner.faction;
        ASSERT_NE(nullptr, city->GetFaction()) << owner.faction;
        EXPECT_EQ(owner.faction, city->GetFaction()->GetTypeName());
        // The faction holds it among its cities, so its income and counts see it.
        const auto& held = city->GetFaction()->GetCities();
        ASSERT_EQ(owner.citiesOfFaction, held.size()) << owner.faction;
        EXPECT_TRUE(std::any_of(held.begin(), held.end(), [&](const auto& link) { return link.Get() == city; }))
            << VX5ToNarrow(owner.city);
    }
}

TEST_F(RMSampleCampaignTest, ShouldGiveEachHoldingOfTheCountrysideItsFaction)
{
    struct Holding
    {
        uint32_t id;
        uint32_t kind;
        const char* faction;
    };
    for (const Holding& holding : {Holding{4130, RMWorldObject::KindFarm, "Korthenia"},
                                   Holding{4131, RMWorldObject::KindMine, "Korthenia"},
                                   Holding{4132, RMWorldObject::KindVilla, "Korthenia"},
                                   Holding{4133, RMWorldObject::KindShrine, "Korthenia"},
                                   Holding{4134, RMWorldObject::KindFort, "Wardens"},
                                   Holding{4137, RMWorldObject::KindOutpost, "Marchmen"}})
    {
        SCOPED_TRACE(holding.id);
        const RMEntityBuilding* found = nullptr;
        for (const RMEntityBuilding* building : Game().GetBuildings().GetList())
            if (building->GetID() == holding.id)
                found = building;
        ASSERT_NE(nullptr, found);
        EXPECT_TRUE(found->IsKindOf(holding.kind));
        ASSERT_NE(nullptr, found->GetFaction());
        EXPECT_EQ(holding.faction, found->GetFaction()->GetTypeName());
        // The faction holds it among its buildings, so its budget pays and counts it.
        size_t listed = 0;
        for (const auto& link : found->GetFaction()->GetBuildings())
            listed += link.IsValid() && link.Get() == found ? 1 : 0;
        EXPECT_EQ(1u, listed);
    }
}

TEST_F(RMSampleCampaignTest, ShouldGiveThePlayerAndTheComputerFactionsArmiesOnTheMap)
{
    std::map<std::string, std::vector<RMBrigade*>> brigades = BrigadesByFaction();
    EXPECT_EQ(0u, brigades.count("(none)"));
    EXPECT_EQ(11u, brigades["Korthenia"].size());
    EXPECT_EQ(7u, brigades["Wardens"].size());
    EXPECT_EQ(2u, brigades["Marchmen"].size());
    for (const RMBrigade* brigade : Game().GetBrigades())
    {
        SCOPED_TRACE(brigade->GetID());
        // Standing where the map has ground, in the region its record names.
        ASSERT_NE(nullptr, brigade->GetRegion());
        EXPECT_EQ(Game().FindPathRegionAt(PositionOf(*brigade)), brigade->GetRegion());
        EXPECT_EQ(brigade->GetCapacity(), brigade->GetUnitCount());
        // Only the group's banner, a dummy, has no units.
        EXPECT_EQ(brigade->IsDummy(), brigade->GetUnitCount() == 0u);
        if (!brigade->IsDummy())
            EXPECT_NE(nullptr, brigade->GetFormation());
        // It joined the game: its faction's brigades, a scheduler bin and, unless a holding keeps it
        // off the field, its region's.
        EXPECT_EQ(brigade, brigade->GetFaction()->FindBrigade(brigade->GetID()));
        const RMCmdObject* holder = brigade->containerLink.Get();
        const bool inHolding = holder != nullptr && !holder->IsKindOf(RMWorldObject::KindBrigade);
        size_t inRegion = 0;
        for (const auto& link : brigade->GetRegion()->GetBrigades())
            inRegion += link.IsValid() && link.Get() == brigade ? 1 : 0;
        EXPECT_EQ(inHolding ? 0u : 1u, inRegion);
        EXPECT_NE(RMBrigade::NoUpdateLevel, brigade->schedulerPriority);
    }
    // Each army stands nearer its own city than the other.
    const VX5Vector korthen = PositionOf(*CityNamed(L"Korthen"));
    const VX5Vector fellhold = PositionOf(*CityNamed(L"Fellhold"));
    for (const RMBrigade* brigade : brigades["Korthenia"])
        EXPECT_LT((PositionOf(*brigade) - korthen).Length(), (PositionOf(*brigade) - fellhold).Length());
    for (const RMBrigade* brigade : brigades["Wardens"])
        EXPECT_LT((PositionOf(*brigade) - fellhold).Length(), (PositionOf(*brigade) - korthen).Length());
}

TEST_F(RMSampleCampaignTest, ShouldLeadTheArmiesWithTheKingAGeneralAndAGroupUnderADummy)
{
    // The tag the game rules name for the king.
    struct Tagged
    {
        const wchar_t* tag;
        const char* faction;
        uint32_t subclass;
    };
    for (const Tagged& tagged : {Tagged{L"king", "Korthenia", RMBrigadeType::SubclassGeneral},
                                 Tagged{L"firstleader", "Wardens", RMBrigadeType::SubclassGeneral},
                                 Tagged{L"firstleaderescort1", "Wardens", RMBrigadeType::SubclassEscort},
                                 Tagged{L"firstleaderescort2", "Wardens", RMBrigadeType::SubclassEscort}})
    {
        const RMBrigade* brigade = Game().FindBrigadeByTag(tagged.tag);
        ASSERT_NE(nullptr, brigade) << VX5ToNarrow(tagged.tag);
        EXPECT_EQ(tagged.faction, brigade->GetFaction()->GetTypeName());
        EXPECT_EQ(tagged.subclass, brigade->GetSubclass());
    }
    // The Wardens' leader and his escorts wait inside Fellhold.
    for (const wchar_t* tag : {L"firstleader", L"firstleaderescort1", L"firstleaderescort2"})
        EXPECT_EQ(CityNamed(L"Fellhold"), Game().FindBrigadeByTag(tag)->containerLink.Get()) << VX5ToNarrow(tag);

    // A general rides inside the group's third line.
    const RMBrigade* held = Game().FindBrigadeById(69638);
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(Game().FindBrigadeById(69642), held->containerLink.Get());

    // Three lines march as one group whose leader is the banner.
    const RMBrigade* banner = Game().FindBrigadeById(69639);
    ASSERT_NE(nullptr, banner);
    EXPECT_TRUE(banner->IsDummy());
    for (const uint32_t id : {69640u, 69641u, 69642u})
    {
        const RMBrigade* line = Game().FindBrigadeById(id);
        ASSERT_NE(nullptr, line) << id;
        EXPECT_EQ(banner, line->GetGroupLeader(0)) << id;
    }

    // Quick-select group 1 holds the two lines by the gate.
    std::vector<uint32_t> quick;
    for (const auto& member : Game().GetQuickSelectGroups()[0].objects)
        quick.push_back(member.Get() != nullptr ? member.Get()->GetID() : 0u);
    EXPECT_EQ((std::vector<uint32_t>{69633, 69634}), quick);
}

TEST_F(RMSampleCampaignTest, ShouldMakeEveryBrigadesUnitsWithASkeletonOfTheirModeWhenCached)
{
    for (RMBrigade* brigade : Game().GetBrigades())
    {
        SCOPED_TRACE(brigade->GetTypeName());
        // A group's banner has no units to show.
        if (brigade->IsDummy())
            continue;
        brigade->Cache();
        ASSERT_TRUE(brigade->IsCached());
        for (const RMBrigade::UnitEntry& entry : brigade->units)
        {
            const RMEntityUnit* unit = entry.Live();
            ASSERT_NE(nullptr, unit);
            const RMUnitMode* mode = unit->GetCurrentMode();
            ASSERT_NE(nullptr, mode);
            ASSERT_NE(nullptr, mode->skeleton);
            const auto* skeleton = dynamic_cast<const VX5EntitySkeleton*>(unit->skeleton.get());
            ASSERT_NE(nullptr, skeleton);
            EXPECT_EQ(mode->skeleton, skeleton->GetSkeletonType());
            EXPECT_LT(unit->currentState, unit->GetSkeletonStateCount());
        }
    }
}
} // namespace
