// Fuzz target: one holding record of a map file is read into its holding or refused with an error that leaves the holding as it was; a building, city, raid node, mine, villa, farm or fort record read is written back in the newest layout and reads again to the same fields.
#include "FuzzBuffer.h"
#include "game/app/RMApp.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMEntityFarmType.h"
#include "game/settlements/RMEntityFortType.h"
#include "game/settlements/RMEntityMineType.h"
#include "game/settlements/RMEntityVillaType.h"
#include "game/settlements/RMRaidNode.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace
{
constexpr uint8_t KindBuilding = 0;
constexpr uint8_t KindCity = 1;
constexpr uint8_t KindRaidNode = 2;
constexpr uint8_t KindMine = 3;
constexpr uint8_t KindVilla = 4;
constexpr uint8_t KindFarm = 5;
constexpr uint8_t KindFort = 6;
constexpr uint32_t NewestCityVersion = 54;
constexpr uint32_t NewestVersion = 43;
// The id a holding read lets go to, so that its copy can take the id it read; a record naming it
// is not read again.
constexpr uint32_t ParkedId = 0x7FFF0000u;

// A building of a type of the class Type, without keys, that lives and dies with it.
template <class Type = RMEntityBuildingType> struct PlainBuilding
{
    explicit PlainBuilding(RMApp* application) : type(application, nullptr)
    {
        type.IncrementUseCount();
        building.reset(static_cast<RMEntityBuilding*>(type.CreateEntity()));
    }
    ~PlainBuilding() { building.reset(); }

    Type type;
    std::unique_ptr<RMEntityBuilding> building;
};

bool SameFields(const RMEntityBuilding& a, const RMEntityBuilding& b)
{
    const auto same = [](float x, float y) { return x == y || (x != x && y != y); };
    return a.GetName() == b.GetName() && a.GetRegion() == b.GetRegion() && same(a.position.x, b.position.x) &&
           same(a.position.y, b.position.y) && same(a.entrance.x, b.entrance.x) && same(a.entrance.y, b.entrance.y) &&
           same(a.angle, b.angle) && same(a.height, b.height) && a.mapFlag1 == b.mapFlag1 && a.mapFlag2 == b.mapFlag2;
}

bool SameCropFields(const RMEntityFarm& a, const RMEntityFarm& b)
{
    const auto same = [](float x, float y) { return x == y || (x != x && y != y); };
    if (a.cropFields.size() != b.cropFields.size())
        return false;
    for (size_t k = 0; k < a.cropFields.size(); ++k)
        if (!same(a.cropFields[k].x, b.cropFields[k].x) || !same(a.cropFields[k].z, b.cropFields[k].z) ||
            a.cropFields[k].cellX != b.cropFields[k].cellX || a.cropFields[k].cellZ != b.cropFields[k].cellZ ||
            a.cropFields[k].variant != b.cropFields[k].variant)
            return false;
    return true;
}

// A building's record of the kind of Type. The mine's, villa's, farm's and fort's records are the
// building's with their own parts (a mine of a game without entities makes no ore pile; the fort's
// type names no node buildings, so its node records are read and make nothing). A refused record
// leaves no crop field behind; one read is written back and reads again to the same fields (the
// farm's and fort's: the same crop fields).
template <class Type = RMEntityBuildingType>
void ReadBuilding(RMApp* application, const uint8_t* data, size_t size, uint32_t version)
{
    PlainBuilding<Type> read(application);
    const uint32_t id = read.building->GetID();
    const std::unique_ptr<VX5Buffer> buffer = BufferOf(data, size);
    VX5TerrainRecordReader reader(*buffer, "building record");
    auto* farm = dynamic_cast<RMEntityFarm*>(read.building.get());
    // These kinds refuse a record of theirs after the building's part has been read; the map
    // reader then drops the holding whole.
    constexpr bool partAfterBuilding = std::is_same_v<Type, RMEntityVillaType> ||
                                       std::is_same_v<Type, RMEntityFarmType> || std::is_same_v<Type, RMEntityFortType>;
    try
    {
        read.building->ReadMapRecord(reader, version);
    }
    catch (const VX5Exception&)
    {
        // Refused: nothing of the record stays.
        if (farm != nullptr && !farm->cropFields.empty())
            std::abort();
        if (partAfterBuilding)
            return;
        if (read.building->GetID() != id || !read.building->GetName().empty())
            std::abort();
        return;
    }
    // Records before the region came in name no region, and the newest layout needs one: only
    // those that name it are written back and read again.
    constexpr uint32_t RegionVersion = 43;
    if (version < RegionVersion)
        return;
    if (read.building->GetID() == ParkedId)
        return;
    VX5Buffer out(nullptr);
    read.building->WriteMapRecord(out, true);
    // The copy takes the same id, so the first lets it go.
    read.building->CheckIDConflict(ParkedId);
    PlainBuilding<Type> again(application);
    const std::unique_ptr<VX5Buffer> written = BufferOf(out.GetData(), out.Tell());
    VX5TerrainRecordReader back(*written, "building record");
    again.building->ReadMapRecord(back, NewestVersion);
    constexpr bool farmOrFort = std::is_same_v<Type, RMEntityFarmType> || std::is_same_v<Type, RMEntityFortType>;
    if (!farmOrFort && !SameFields(*read.building, *again.building))
        std::abort();
    if (farm != nullptr && !SameCropFields(*farm, dynamic_cast<const RMEntityFarm&>(*again.building)))
        std::abort();
}
bool SameNode(const RMRaidNode& a, const RMRaidNode& b)
{
    const auto same = [](float x, float y) { return x == y || (x != x && y != y); };
    return a.GetName() == b.GetName() && a.region == b.region && a.landingRegionId == b.landingRegionId &&
           same(a.position.x, b.position.x) && same(a.position.y, b.position.y) &&
           same(a.landingPosition.x, b.landingPosition.x) && same(a.landingPosition.y, b.landingPosition.y) &&
           a.nearbyObjects.size() == b.nearbyObjects.size();
}

// The game's one region is land only: a record naming it as a landing is refused.
void ReadRaidNode(RMApp* application, const uint8_t* data, size_t size, uint32_t version)
{
    RMRaidNode read(application);
    const std::unique_ptr<VX5Buffer> buffer = BufferOf(data, size);
    VX5TerrainRecordReader reader(*buffer, "raid node record");
    try
    {
        read.ReadMapRecord(reader, version);
    }
    catch (const VX5Exception&)
    {
        // Refused: nothing of the record stays.
        if (read.GetID() != 0 || !read.GetName().empty() || !read.nearbyObjects.empty() || read.region != nullptr)
            std::abort();
        return;
    }
    if (read.GetID() == ParkedId)
        return;
    VX5Buffer out(nullptr);
    read.WriteMapRecord(out);
    // The copy takes the same id, so the first lets it go.
    read.CheckIDConflict(ParkedId);
    RMRaidNode again(application);
    const std::unique_ptr<VX5Buffer> written = BufferOf(out.GetData(), out.Tell());
    VX5TerrainRecordReader back(*written, "raid node record");
    again.ReadMapRecord(back, RMRaidNode::LandingVersion);
    if (!SameNode(read, again))
        std::abort();
}

bool SameCity(const RMCity& a, const RMCity& b)
{
    const auto same = [](float x, float y) { return x == y || (x != x && y != y); };
    if (a.GetName() != b.GetName() || a.GetRegion() != b.GetRegion() || !same(a.anchor.x, b.anchor.x) ||
        !same(a.anchor.y, b.anchor.y) || a.waterAccess != b.waterAccess || a.mapFlag1 != b.mapFlag1 ||
        a.mapFlag2 != b.mapFlag2 || a.GetControlLayer() != b.GetControlLayer() ||
        a.wallPoints.size() != b.wallPoints.size() || a.tallWallSpec.typeName != b.tallWallSpec.typeName ||
        a.shortGateSpec.className != b.shortGateSpec.className)
        return false;
    for (size_t k = 0; k < a.wallPoints.size(); ++k)
        if (!same(a.wallPoints[k].x, b.wallPoints[k].x) || !same(a.wallPoints[k].y, b.wallPoints[k].y) ||
            !same(a.wallPoints[k].height, b.wallPoints[k].height) || a.wallPoints[k].gate != b.wallPoints[k].gate)
            return false;
    return true;
}

// The game knows no building types here: a record naming a cluster is refused, one without is read.
void ReadCity(RMApp* application, RMGame& game, const uint8_t* data, size_t size, uint32_t version)
{
    std::string name = "Korthen";
    const char* text = "Korthen";
    uint32_t known = 0;
    if (!VX5Language::FindTable(VX5LanguageGameTable).TryFindIndex(name, known))
        VX5Language::FindTable(VX5LanguageGameTable).AddString(name, text, text + 7, true);
    auto read = std::make_unique<RMCity>(application);
    game.GetCities().Add(read.get(), false);
    const std::unique_ptr<VX5Buffer> buffer = BufferOf(data, size);
    VX5TerrainRecordReader reader(*buffer, "city record");
    bool refused = false;
    try
    {
        read->ReadMapRecord(reader, version);
    }
    catch (const VX5Exception&)
    {
        refused = true;
    }
    catch (const VX5LanguageException&)
    {
        // A name the game's strings lack fails with the string table's error.
        refused = true;
    }
    if (refused)
    {
        // Refused: nothing of the record stays, nothing joined the game's lists.
        if (!read->GetName().empty() || !read->wallPoints.empty() || !read->clusterBuildings.empty() ||
            !game.GetResidentialClusters().empty() || !game.GetBuildings().GetList().empty())
            std::abort();
        game.GetCities().Clear();
        return;
    }
    if (read->GetID() == ParkedId)
        return;
    VX5Buffer out(nullptr);
    read->WriteMapRecord(out);
    // The copy takes the same id, so the first lets it go.
    read->CheckIDConflict(ParkedId);
    auto again = std::make_unique<RMCity>(application);
    game.GetCities().Add(again.get(), false);
    const std::unique_ptr<VX5Buffer> written = BufferOf(out.GetData(), out.Tell());
    VX5TerrainRecordReader back(*written, "city record");
    again->ReadMapRecord(back, NewestCityVersion);
    if (!SameCity(*read, *again))
        std::abort();
    game.GetCities().Clear();
}

} // namespace

// The first byte chooses the record kind, the second the map version; the rest is the record.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    auto application = std::make_unique<RMApp>(nullptr);
    auto* game = new RMGame(application.get());
    application->SetGame(game);
    auto region = std::make_unique<RMPathRegion>(nullptr, 1);
    region->SetFlags(RMPathRegion::FlagLand);
    region->SetOutline({VX5Vector(0.0f, 0.0f), VX5Vector(10.0f, 0.0f), VX5Vector(10.0f, 10.0f), VX5Vector(0.0f, 10.0f)});
    game->AddPathRegion(std::move(region));
    if (data[0] == KindBuilding)
        ReadBuilding(application.get(), data + 2, size - 2, data[1]);
    else if (data[0] == KindCity)
        ReadCity(application.get(), *game, data + 2, size - 2, data[1]);
    else if (data[0] == KindRaidNode && data[1] >= RMRaidNode::FirstVersion)
        ReadRaidNode(application.get(), data + 2, size - 2, data[1]);
    else if (data[0] == KindMine)
        ReadBuilding<RMEntityMineType>(application.get(), data + 2, size - 2, data[1]);
    else if (data[0] == KindVilla)
        ReadBuilding<RMEntityVillaType>(application.get(), data + 2, size - 2, data[1]);
    else if (data[0] == KindFarm)
        ReadBuilding<RMEntityFarmType>(application.get(), data + 2, size - 2, data[1]);
    else if (data[0] == KindFort)
        ReadBuilding<RMEntityFortType>(application.get(), data + 2, size - 2, data[1]);
    return 0;
}
