// Tests of the faction entity: construction from its type, names, hostility, banner, holdings, the brigade table and its cursor, ids and the saved form.
#include "game/factions/RMEntityFaction.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMEntityCargoPile.h"
#include "support/AITestWorld.h"
#include "support/ThrownMessage.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Factions made by Make stay owned by the fixture, so a returned reference holds until m_factions
// is cleared or the test ends. A growing vector moves the unique_ptrs, not the factions behind
// them.
class RMEntityFactionTest : public AITestWorld
{
protected:
    // A faction of a type defined from the keys, kept by the test.
    RMEntityFaction& Make(const std::string& typeName, const std::string& keys)
    {
        // A type is defined once per name: a second Make with the same typeName ignores its keys
        // and makes another faction of the type already registered.
        if (Entities().FindType({.className = "faction", .typeName = typeName}, RMEntityFactionType::ClassId) == nullptr)
            DefineFactionType(typeName, keys);
        m_factions.push_back(AIMakeFaction(*App(), typeName));
        return *m_factions.back();
    }
    RMEntityFaction& Wardens() { return Make("Wardens", "<article>Wardens</article>"); }

    // The ids of the brigade table in walk order.
    static std::vector<uint32_t> TableIds(const RMEntityFaction& faction)
    {
        std::vector<uint32_t> ids;
        // Reads the id kept in the entry and not the brigade itself, so the walk also works for
        // entries whose brigade is gone.
        for (const RMEntityFaction::BrigadeEntry& entry : faction.GetBrigades())
            ids.push_back(entry.id);
        return ids;
    }
    static uint32_t CursorId(const RMEntityFaction& faction)
    {
        const RMEntityFaction::BrigadeEntry* entry = faction.GetBrigadeCursorEntry();
        // 0 stands for the end position, so a test that uses this helper must not give a brigade
        // the id 0.
        return entry != nullptr ? entry->id : 0;
    }

    std::vector<std::unique_ptr<RMEntityFaction>> m_factions;
};
} // namespace

TEST_F(RMEntityFactionTest, ShouldStartWithEveryFigureAtZeroAndStaggerItsTwoTimers)
{
    // The expected timers come from a separate generator with seed 1, drawn in the order income,
    // then food. The match holds only while the faction takes its own two draws from the same
    // point of the same sequence, so a draw added earlier or a swapped order fails here.
    VX5Random draws(1);
    // The remainder gives a fraction from 0 to 0.999, scaled to less than a tenth of a day back
    // for income and less than a whole day for food. A draw of 1250 leaves 250, which is 0.25, so
    // income would start at -0.025 and food at -0.25.
    const float income = static_cast<float>(draws.Next() % 1000) / 1000.0f * -0.1f;
    const float food = static_cast<float>(draws.Next() % 1000) / 1000.0f * -1.0f;
    const RMEntityFaction& faction = Wardens();
    EXPECT_FLOAT_EQ(income, faction.GetLastIncomeDay());
    EXPECT_FLOAT_EQ(food, faction.GetLastFoodCapDay());
    // Strictly below zero, which a draw divisible by 1000 would not give: the offset has to be a
    // real one for this seed.
    EXPECT_LT(faction.GetLastIncomeDay(), 0.0f);
    EXPECT_EQ(0u, faction.GetIndex());
    EXPECT_FALSE(faction.IsDiscovered());
    EXPECT_EQ(0, faction.GetBaseIncome());
    EXPECT_EQ(0, faction.GetDailyIncome());
    EXPECT_EQ(0, faction.GetDailyExpenses());
    EXPECT_EQ(0.0f, faction.GetUnpaidFraction());
    // One sum checks four unsigned counts, none of which can go below zero to hide another.
    EXPECT_EQ(0u, faction.GetHomeRecruitCapacity() + faction.GetHomeRecruitsUsed() +
                      faction.GetForeignRecruitCapacity() + faction.GetForeignRecruitsUsed());
    EXPECT_EQ(0.0f, faction.GetFoodTotal());
    EXPECT_TRUE(faction.GetBrigades().empty());
    EXPECT_EQ(nullptr, faction.GetBrigadeCursorEntry());
    EXPECT_TRUE(faction.GetCities().empty());
    EXPECT_TRUE(faction.GetBuildings().empty());
    EXPECT_TRUE(faction.GetBrigadeTypes().empty());
    EXPECT_EQ(0u, faction.GetMaxFactionId());
    EXPECT_TRUE(faction.GetUsedIds().empty());
}

TEST_F(RMEntityFactionTest, ShouldCountItsUseOfTheTypeWhileItLives)
{
    RMEntityFactionType* type = DefineFactionType("Wardens", "<article>Wardens</article>");
    ASSERT_NE(nullptr, type);
    {
        // The inner block ends the faction's life before the last check. The type belongs to the
        // registry, so its pointer can still be read afterwards.
        const std::unique_ptr<RMEntityFaction> faction = AIMakeFaction(*App(), "Wardens");
        EXPECT_EQ(type, faction->GetType());
        EXPECT_EQ(1, type->GetUseCount());
    }
    EXPECT_EQ(0, type->GetUseCount());
}

TEST_F(RMEntityFactionTest, ShouldResolveItsBrigadeTypesInTheOrderOfTheDefinition)
{
    // Defined in the opposite order to the faction's own list, so a result that followed the order
    // of registration would fail. Both must exist before Make, because the names are resolved when
    // the faction is made.
    DefineBrigadeType("spearmen");
    DefineBrigadeType("archers");
    const RMEntityFaction& faction =
        Make("Raiders", "<article>Raiders</article><brigadeent type=\"stringlist\">brigade, archers</brigadeent>"
                        "<brigadeent type=\"stringlist\">brigade, spearmen</brigadeent>");
    ASSERT_EQ(2u, faction.GetBrigadeTypes().size());
    EXPECT_EQ("archers", faction.GetBrigadeTypes()[0]->GetSpec().typeName);
    EXPECT_EQ("spearmen", faction.GetBrigadeTypes()[1]->GetSpec().typeName);
}

namespace
{
// One bad brigade entry and the exact text that making a faction with it must throw.
struct BrigadeEntryCase
{
    const char* name;
    const char* entry;
    const wchar_t* message;
};

class RMEntityFactionBrigadeRefusals : public RMEntityFactionTest, public testing::WithParamInterface<BrigadeEntryCase>
{
};
} // namespace

TEST_P(RMEntityFactionBrigadeRefusals, ShouldMakeNoFactionAndKeepTheUseCount)
{
    DefineBrigadeType("spearmen");
    // The first entry is good and the second is the bad one, so construction fails after a type
    // has already been resolved.
    RMEntityFactionType* type = DefineFactionType(
        "Raiders", std::string("<article>Raiders</article><brigadeent type=\"stringlist\">brigade, spearmen</brigadeent>"
                               "<brigadeent type=\"stringlist\">") +
                       GetParam().entry + "</brigadeent>");
    // The definition itself is accepted: a brigade entry that names nothing is noticed only when a
    // faction of the type is made.
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(GetParam().message, ThrownMessage([&] { AIMakeFaction(*App(), "Raiders"); }));
    // A constructor that throws runs no destructor of its own class, so a use counted before the
    // failure would stay counted for good. Zero shows that none is left over.
    EXPECT_EQ(0, type->GetUseCount());
}

// The text joins class and type name with a space, so "brigade, ghosts" is reported as "brigade
// ghosts". In the last case the type Raiders does exist, as the faction's own type, and is refused
// because it is no brigade type.
INSTANTIATE_TEST_SUITE_P(
    Entries, RMEntityFactionBrigadeRefusals,
    testing::Values(BrigadeEntryCase{"UnknownType", "brigade, ghosts", L"Faction brigade type not found: brigade ghosts"},
                    BrigadeEntryCase{"UnknownClass", "legion, spearmen", L"Faction brigade type not found: legion spearmen"},
                    BrigadeEntryCase{"NoBrigadeType", "faction, Raiders", L"Faction brigade type not found: faction Raiders"}),
    [](const testing::TestParamInfo<BrigadeEntryCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityFactionTest, ShouldAnswerItsNameAndAdjectiveFromItsArticle)
{
    // One article key leads to both texts: the name carries its "The", while the adjective is a
    // separate singular form and not the type name.
    const RMEntityFaction& faction = Wardens();
    EXPECT_EQ(L"The Wardens", faction.GetName());
    EXPECT_EQ(L"Warden", faction.GetAdjective());
    EXPECT_EQ("Wardens", faction.GetTypeName());
}

TEST_F(RMEntityFactionTest, ShouldRefuseANameOrAdjectiveTheStringTableLacks)
{
    // This article has an adjective in the string table but no name, so one lookup throws while
    // the other still answers. The error quotes the type name, Drifters, and not the article.
    const RMEntityFaction& nameless = Make("Drifters", "<article>Nameless</article>");
    EXPECT_EQ(L"Faction name not found: Drifters", ThrownMessage([&] { nameless.GetName(); }));
    EXPECT_EQ(L"Nameless", nameless.GetAdjective());
    // A type made in code names no article at all.
    const RMEntityFaction& unnamed = *m_factions.emplace_back(AIMakeFaction(*App(), "Ghosts"));
    EXPECT_EQ(L"Faction name not found: Ghosts", ThrownMessage([&] { unnamed.GetName(); }));
    EXPECT_EQ(L"Faction adjective not found: Ghosts", ThrownMessage([&] { unnamed.GetAdjective(); }));
}

namespace
{
// A hostility value and the grade name expected for it.
struct HostilityCase
{
    float hostility;
    const wchar_t* grade;
};

class RMEntityFactionHostility : public RMEntityFactionTest, public testing::WithParamInterface<HostilityCase>
{
};
} // namespace

TEST_P(RMEntityFactionHostility, ShouldNameTheGradeOfItsTypesHostility)
{
    RMEntityFaction& faction = Wardens();
    // The constants are loaded after the faction is made, so the grade has to be read from the
    // type at the time of the call and not copied at construction. The value passes through text
    // with six decimals, 1.99 as 1.990000.
    const auto block = VX5ConfigNode::FromXMLText(
        App(), "<consthostility>" + std::to_string(GetParam().hostility) + "</consthostility>");
    faction.GetType()->LoadConstants(*block);
    EXPECT_EQ(GetParam().grade, faction.GetHostilityName());
}

// A value on a border belongs to the higher grade: 1.99 is still Low and 2.0 is Medium, 2.99 is
// still Medium and 3.0 is High. From 4.0 on the grade is Very high, with no upper limit tried
// beyond 10.
INSTANTIATE_TEST_SUITE_P(Grades, RMEntityFactionHostility,
                         testing::Values(HostilityCase{0.0f, L"Low"}, HostilityCase{1.99f, L"Low"},
                                         HostilityCase{2.0f, L"Medium"}, HostilityCase{2.99f, L"Medium"},
                                         HostilityCase{3.0f, L"High"}, HostilityCase{4.0f, L"Very high"},
                                         HostilityCase{10.0f, L"Very high"}));

TEST_F(RMEntityFactionTest, ShouldLoadItsBannerOnceAndKeepIt)
{
    RMEntityFaction& plain = Wardens();
    RMEntityFaction& bannered = Make("Raiders", "<article>Raiders</article><bannertexture>Banner_Raiders.png</bannertexture>"
                                                "<banneroffset type=\"stringlist\">1, 2</banneroffset>");
    // This early null must not be remembered as the answer, since the same faction has to load its
    // banner once a manager is set.
    EXPECT_EQ(nullptr, bannered.GetBannerTexture()) << "no resource manager to load it";
    auto* resources = new VX5ResourceManager();
    App()->SetResourceManager(resources);
    // A type without a banner texture answers null even with a manager present.
    EXPECT_EQ(nullptr, plain.GetBannerTexture());
    VX5TextureResource* banner = bannered.GetBannerTexture();
    ASSERT_NE(nullptr, banner);
    // The resource goes by the lower-case form of the name written in the definition.
    EXPECT_EQ("banner_raiders.png", banner->GetName());
    EXPECT_EQ(banner, bannered.GetBannerTexture());
    // Two calls have returned the banner, yet one reference is held: the second call answers from
    // the faction's stored pointer and takes no new one.
    EXPECT_EQ(1, banner->GetReferenceCount());
    EXPECT_FLOAT_EQ(2.0f, bannered.GetBannerOffset().y);
    // The banner goes back with the faction, before the resource manager does.
    m_factions.clear();
    EXPECT_EQ(0, banner->GetReferenceCount());
}

namespace
{
// What AddObject files, by the kind of the object handed over.
enum class Holding
{
    City,
    Brigade,
    Building,
    CargoPile,
    DeadCity,
};

// What to hand over and how many entries each of the three lists must hold after it was added
// twice.
struct HoldingCase
{
    const char* name;
    Holding holding;
    size_t cities;
    size_t brigades;
    size_t buildings;
};

class RMEntityFactionHoldings : public RMEntityFactionTest, public testing::WithParamInterface<HoldingCase>
{
protected:
    // The game's list holds a plain pointer to the pile, so it is emptied before the pile is
    // destroyed. This body runs before the base fixture is taken down, while the game is still
    // there.
    ~RMEntityFactionHoldings() override
    {
        Game().GetCargoPiles().clear();
        m_pile.reset();
    }

    std::unique_ptr<RMEntityCargoPile> m_pile;
};
} // namespace

TEST_P(RMEntityFactionHoldings, ShouldFileAnObjectByItsKindOnceAndTakeItOutAgain)
{
    RMEntityFaction& faction = Wardens();
    RMEntityFaction::CmdObjectLink link;
    switch (GetParam().holding)
    {
    case Holding::City:
        link = Link(AddCity(0x31));
        break;
    case Holding::Brigade:
        link = Link(AddBrigade(0x31));
        break;
    case Holding::Building:
        link = Link(AddBuilding(0x31));
        break;
    case Holding::CargoPile:
    {
        m_pile = std::make_unique<RMEntityCargoPile>(App());
        m_pile->CheckIDConflict(0x31);
        Game().GetCargoPiles().push_back(m_pile.get());
        link = Link(*m_pile);
        break;
    }
    // The link is made while the city is listed and the city is taken out afterwards, so AddObject
    // receives a reference that reads as empty and must file nothing.
    case Holding::DeadCity:
    {
        RMCity& city = AddCity(0x31);
        link = Link(city);
        Game().GetCities().Remove(Game().GetCities().GetList().begin());
        break;
    }
    }
    faction.AddObject(link);
    // The second call checks for duplicates: the expected sizes are 1 or 0, never 2.
    faction.AddObject(link);
    EXPECT_EQ(GetParam().cities, faction.GetCities().size());
    EXPECT_EQ(GetParam().brigades, faction.GetBrigades().size());
    EXPECT_EQ(GetParam().buildings, faction.GetBuildings().size());
    // Also runs for the cargo pile and the dead reference, which were not filed: removing them
    // must be harmless.
    faction.RemoveObject(link);
    EXPECT_TRUE(faction.GetCities().empty());
    EXPECT_TRUE(faction.GetBrigades().empty());
    EXPECT_TRUE(faction.GetBuildings().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RMEntityFactionHoldings,
                         testing::Values(HoldingCase{"City", Holding::City, 1, 0, 0},
                                         HoldingCase{"Brigade", Holding::Brigade, 0, 1, 0},
                                         HoldingCase{"Building", Holding::Building, 0, 0, 1},
                                         HoldingCase{"CargoPile", Holding::CargoPile, 0, 0, 0},
                                         HoldingCase{"DeadReference", Holding::DeadCity, 0, 0, 0}),
                         [](const testing::TestParamInfo<HoldingCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityFactionTest, ShouldCountOnlyTheCitiesThatAreStillThere)
{
    RMEntityFaction& faction = Wardens();
    faction.AddObject(Link(AddCity(0x41)));
    faction.AddObject(Link(AddCity(0x42)));
    faction.AddObject(Link(AddBuilding(0x43)));
    EXPECT_EQ(2u, faction.GetCityCount());
    // The first city leaves the game's list: the faction keeps a reference that reads as empty.
    Game().GetCities().Remove(Game().GetCities().GetList().begin());
    // The list still has both entries, while the count skips the one that no longer leads to a
    // city. Code that walks GetCities therefore has to check each reference.
    EXPECT_EQ(2u, faction.GetCities().size());
    EXPECT_EQ(1u, faction.GetCityCount());
    faction.RemoveCity(0x42);
    EXPECT_EQ(0u, faction.GetCityCount());
    // An id the faction does not hold leaves the list as it was.
    faction.RemoveBuilding(0x99);
    EXPECT_EQ(1u, faction.GetBuildings().size());
    faction.RemoveBuilding(0x43);
    EXPECT_TRUE(faction.GetBuildings().empty());
}

// A holding that left the game's lists and came back has a new entry there: the faction's old
// reference to it is dead, so it joins again, once, beside it.
TEST_F(RMEntityFactionTest, ShouldFileAHoldingAgainOnceItsOldEntryIsGone)
{
    RMEntityFaction& faction = Wardens();
    RMCity& city = AddCity(0x51);
    faction.AddObject(Link(city));
    Game().GetCities().Remove(Game().GetCities().GetList().begin());
    // The same city object gets a second entry in the game's list. References follow the entry and
    // not the object, so the faction's first reference stays dead.
    const auto again = Game().GetCities().Add(&city, false);
    faction.AddObject(Link(city));
    // Adding again while the live entry is filed changes nothing: the list holds one dead and one
    // live reference, so its size is 2 and the count is 1.
    faction.AddObject(Link(city));
    EXPECT_EQ(2u, faction.GetCities().size());
    EXPECT_EQ(1u, faction.GetCityCount());
    // Removal by id must reach the live reference even though a dead one was filed before it. The
    // city can then be added once more.
    faction.RemoveCity(0x51);
    EXPECT_EQ(0u, faction.GetCityCount());
    faction.AddObject(Link(city));
    EXPECT_EQ(1u, faction.GetCityCount());
    Game().GetCities().Remove(again);
}

TEST_F(RMEntityFactionTest, ShouldWalkItsBrigadesInTheOrderTheyWereAdded)
{
    RMEntityFaction& faction = Wardens();
    // The ids are out of numeric order, so a table sorted by id would be caught.
    for (uint32_t id : {0x30u, 0x10u, 0x20u})
        faction.AddBrigade(BrigadeLink(AddBrigade(id)));
    // Filed again: it keeps its place.
    faction.AddObject(Link(*Game().FindBrigadeById(0x30)));
    // An empty link adds no entry.
    faction.AddBrigade(RMEntityFaction::BrigadeLink());
    EXPECT_EQ((std::vector<uint32_t>{0x30, 0x10, 0x20}), TableIds(faction));
    std::vector<uint32_t> walked;
    // Four steps over three entries. The cursor starts at the end position, so the first step
    // lands on 0x30, the next two on 0x10 and 0x20, and the fourth on the end again.
    for (int step = 0; step < 4; ++step)
    {
        faction.AdvanceBrigadeCursor();
        walked.push_back(CursorId(faction));
    }
    // Past the last entry the cursor rests at the end, then starts again at the first.
    EXPECT_EQ((std::vector<uint32_t>{0x30, 0x10, 0x20, 0}), walked);
    faction.AdvanceBrigadeCursor();
    EXPECT_EQ(0x30u, CursorId(faction));
}

TEST_F(RMEntityFactionTest, ShouldKeepTheEntryOfADestroyedBrigadeAsAnEmptyReference)
{
    RMEntityFaction& faction = Wardens();
    RMBrigade& brigade = AddBrigade(0x51);
    faction.AddObject(Link(brigade));
    EXPECT_EQ(&brigade, faction.FindBrigade(0x51));
    Game().GetBrigades().erase(Game().GetBrigades().begin());
    EXPECT_EQ(nullptr, faction.FindBrigade(0x51));
    // The entry stays until it is removed by hand, so FindBrigade answers null although the table
    // is not empty. RemoveBrigade still finds it because the id is kept in the entry.
    EXPECT_EQ(1u, faction.GetBrigades().size());
    EXPECT_FALSE(faction.GetBrigades().front().brigade.IsValid());
    faction.RemoveBrigade(0x51);
    EXPECT_TRUE(faction.GetBrigades().empty());
}

namespace
{
// Brigades 1, 2 and 3 in that order, the cursor on one of them; one id is removed.
struct CursorCase
{
    // Ids match positions here, so this is also the number of steps that brings the cursor from
    // the end to that brigade.
    uint32_t cursorOn;
    uint32_t removed;
    uint32_t cursorAfter; // 0: the end position
};

class RMEntityFactionCursor : public RMEntityFactionTest, public testing::WithParamInterface<CursorCase>
{
};
} // namespace

TEST_P(RMEntityFactionCursor, ShouldMoveTheCursorOnlyWhenItsEntryGoes)
{
    RMEntityFaction& faction = Wardens();
    for (uint32_t id = 1; id <= 3; ++id)
        faction.AddBrigade(BrigadeLink(AddBrigade(id)));
    for (uint32_t step = 0; step < GetParam().cursorOn; ++step)
        faction.AdvanceBrigadeCursor();
    // Stops the test if the cursor is not where the case needs it, as the removal would then prove
    // nothing.
    ASSERT_EQ(GetParam().cursorOn, CursorId(faction));
    faction.RemoveBrigade(GetParam().removed);
    EXPECT_EQ(GetParam().cursorAfter, CursorId(faction));
}

// Removing the entry under the cursor moves it to the next one, 2 to 3 or 1 to 2, and to the end
// when the last goes. Removing a neighbour, or the unknown id 9, leaves it on 2.
INSTANTIATE_TEST_SUITE_P(Removals, RMEntityFactionCursor,
                         testing::Values(CursorCase{2, 2, 3}, CursorCase{2, 1, 2}, CursorCase{2, 3, 2},
                                         CursorCase{2, 9, 2}, CursorCase{3, 3, 0}, CursorCase{1, 1, 2}));

namespace
{
// A sequence of id requests: 0 allocates, any other value reserves it; the answers of the
// allocations in order, and the highest id at the end.
struct IdCase
{
    const char* name;
    std::vector<uint32_t> requests;
    std::vector<uint32_t> allocated;
    uint32_t maxId;
};

class RMEntityFactionIds : public RMEntityFactionTest, public testing::WithParamInterface<IdCase>
{
};
} // namespace

TEST_P(RMEntityFactionIds, ShouldHandOutUnusedIdsAboveTheHighest)
{
    RMEntityFaction& faction = Wardens();
    std::vector<uint32_t> allocated;
    for (uint32_t request : GetParam().requests)
    {
        if (request == 0)
            allocated.push_back(faction.AllocateId());
        else
            faction.ReserveId(request);
    }
    EXPECT_EQ(GetParam().allocated, allocated);
    EXPECT_EQ(GetParam().maxId, faction.GetMaxFactionId());
    // Each request, reserved or allocated, adds exactly one used id.
    EXPECT_EQ(GetParam().requests.size(), faction.GetUsedIds().size());
}

// Allocation goes one above the highest id and does not fill gaps. In ReservedBelow, 7 is
// reserved, then 2 leaves the highest at 7, and the next id is 8 although 1 and 3 to 6 are free.
INSTANTIATE_TEST_SUITE_P(Sequences, RMEntityFactionIds,
                         testing::Values(IdCase{"Allocations", {0, 0, 0}, {1, 2, 3}, 3},
                                         IdCase{"ReservedAbove", {0, 5, 0}, {1, 6}, 6},
                                         IdCase{"ReservedBelow", {7, 2, 0}, {8}, 8},
                                         IdCase{"ReservedBetween", {0, 0, 0, 1000, 0}, {1, 2, 3, 1001}, 1001}),
                         [](const testing::TestParamInfo<IdCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityFactionTest, ShouldRefuseToReserveAnIdInUse)
{
    RMEntityFaction& faction = Wardens();
    faction.ReserveId(4);
    EXPECT_EQ(L"Faction id collision", ThrownMessage([&] { faction.ReserveId(4); }));
    // The new id is 5, one above the reserved 4. Being allocated, it must collide with a later
    // reservation just as a reserved one does.
    EXPECT_EQ(1u, faction.AllocateId() - 4);
    EXPECT_EQ(L"Faction id collision", ThrownMessage([&] { faction.ReserveId(5); }));
    // The two refused calls left no trace: the ids in use are 4 and 5, and the highest is 5.
    EXPECT_EQ(5u, faction.GetMaxFactionId());
    EXPECT_EQ(2u, faction.GetUsedIds().size());
}

TEST_F(RMEntityFactionTest, ShouldReadTheCurrentDayOfTheGameClock)
{
    const RMEntityFaction& faction = Wardens();
    // The clock is set after the faction is made, so the day has to be read at the call and not
    // stored.
    SetDay(12.5f);
    EXPECT_FLOAT_EQ(12.5f, faction.GetCurrentDay());
}

TEST_F(RMEntityFactionTest, ShouldBeSavedAndLoadedByTheNameOfItsType)
{
    DefineFactionType("Wardens", "<article>Wardens</article>");
    VX5XMLTree element(L"faction");
    // The temporary faction is gone at the end of this statement. The use count of 1 checked below
    // therefore belongs to the loaded faction alone.
    AIMakeFaction(*App(), "Wardens")->Save(element);
    const std::unique_ptr<RMEntityFaction> loaded = RMEntityFaction::Load(App(), element);
    EXPECT_EQ("Wardens", loaded->GetTypeName());
    EXPECT_EQ(1, loaded->GetType()->GetUseCount());
    VX5XMLTree unknown(L"faction");
    std::string stranger = "Strangers";
    // Writes the type attribute by hand, in the form the loader reads, to name a type that was not
    // defined.
    VX5Serializer<std::string>().Bind(stranger)->SaveAttribute(L"enttype", unknown);
    EXPECT_EQ(L"Entity not found: Faction(Strangers)", ThrownMessage([&] { RMEntityFaction::Load(App(), unknown); }));
    // Without the attribute the load fails as for an unknown type, with nothing between the
    // parentheses.
    EXPECT_EQ(L"Entity not found: Faction()", ThrownMessage([&] { RMEntityFaction::Load(App(), VX5XMLTree(L"faction")); }));
}
