// mapwrite: writes a binary map file from its XML description, or lists the sections it wrote.
//
//   mapwrite DESCRIPTION.xml MAP [--dump]
//
// The description's root "map" carries the header values as attributes; its children are
// "region", "link", "city" (with "cluster" and "wallnode" children), "prop" (type, id, position,
// scale, heading, height, reflect, refract), "mapregion", "textureslot",
// "patchtype" (a flat height, or a square grid of "heights" over the patch, and a square grid of
// texture slot numbers, "splat") and "patch" elements, and "building" elements (a farm with "cropfield" and a fort with
// "tradenode" children; a villa's tail is written for it), and "raidnode" elements (id, name,
// position, region, the landing point and its shore region when raiders come by sea, and the
// targets' ids), and "bases" elements (the owner's id and its "entries", pairs of an object id and
// a value) (see tools/maps/).
#include "RMMapWriter.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Reads a map description into an RMMapWriter and saves the bytes that its Write returns. The
// small readers build on one another: attribute text becomes a number, a list of numbers, then
// points, and the element readers are made of these. Elements go into the writer's lists in
// document order, and ids that refer to other elements are not looked up here. Bad input throws up
// to main, which reports it and returns 1. The output file is opened after Write has returned, so
// a description that fails to read leaves an existing map as it was.
std::wstring Attribute(const VX5XMLTree& element, const wchar_t* name, const wchar_t* fallback)
{
    const VX5XMLDataAny* value = element.GetAttribute(std::wstring(name));
    return value != nullptr ? *value->GetText() : std::wstring(fallback);
}

// A missing attribute and an empty one both give the fallback. Otherwise the whole text must be
// one number; text that does not begin with a number makes std::stod throw by itself.
double Number(const VX5XMLTree& element, const wchar_t* name, double fallback)
{
    const std::wstring text = Attribute(element, name, L"");
    if (text.empty())
        return fallback;
    size_t used = 0;
    const double value = std::stod(text, &used);
    // std::stod stops quietly at the first character it cannot use: "12x" gives 12 with used at 2
    // of 3 characters, which must be refused.
    if (used != text.size())
        VX5_THROW(VX5Exception, L"Not a number: " + text);
    return value;
}

// Reads numbers separated by whitespace. A missing or empty attribute gives an empty list, so
// callers that need values have to check the size.
std::vector<double> Numbers(const VX5XMLTree& element, const wchar_t* name)
{
    std::wistringstream text(Attribute(element, name, L""));
    std::vector<double> values;
    double value = 0.0;
    while (text >> value)
        values.push_back(value);
    // The loop ends both at the end of the text and at a bad word. For "1 2 x" it stops at x
    // before the end is reached, so eof is not set and the list is refused.
    if (!text.eof())
        VX5_THROW(VX5Exception, std::wstring(L"Not a list of numbers: ") + name);
    return values;
}

// Takes the numbers two at a time: "1 2 3 4" gives (1, 2) and (3, 4). An odd count is refused
// first, which keeps the k + 1 below within the list.
std::vector<VX5Vector> Points(const VX5XMLTree& element, const wchar_t* name)
{
    const std::vector<double> values = Numbers(element, name);
    if (values.size() % 2 != 0)
        VX5_THROW(VX5Exception, std::wstring(L"Points come in pairs: ") + name);
    std::vector<VX5Vector> points;
    for (size_t k = 0; k < values.size(); k += 2)
        points.emplace_back(static_cast<float>(values[k]), static_cast<float>(values[k + 1]));
    return points;
}

// Attributes are read as double, which holds every 32-bit integer exactly, so ids come through
// unchanged. The cast drops a fraction toward zero: 2.9 becomes 2 and -1.7 becomes -1.
template <class T> T Whole(double value)
{
    return static_cast<T>(value);
}

// For a point that may be left out: a missing or empty attribute gives a default VX5Vector. The
// argument what names the kind of element in the error text.
VX5Vector OnePoint(const VX5XMLTree& element, const wchar_t* name, const wchar_t* what)
{
    const std::vector<VX5Vector> points = Points(element, name);
    // The second test catches an attribute that holds nothing but spaces: its text is not empty,
    // yet it yields no point.
    if (points.size() > 1 || (points.empty() && !Attribute(element, name, L"").empty()))
        VX5_THROW(VX5Exception, std::wstring(what) + L" takes one point: " + name);
    return points.empty() ? VX5Vector() : points.front();
}

// Flags are written as numbers: a missing attribute or 0 is false and another number is true. A
// word such as "true" is an error, because it goes through Number.
bool Flag(const VX5XMLTree& element, const wchar_t* name)
{
    return Number(element, name, 0.0) != 0.0;
}

// The name is the one attribute a city must have; the rest fall back to defaults. The turret type
// and class are not read from the description, so they keep the values that RMMapWriter gives
// them.
RMMapWriter::City ReadCity(const VX5XMLTree& element)
{
    RMMapWriter::City city;
    city.name = VX5ToNarrow(Attribute(element, L"name", L""));
    if (city.name.empty())
        VX5_THROW(VX5Exception, L"A city needs a name.");
    city.id = Whole<uint32_t>(Number(element, L"id", 0));
    city.anchor = OnePoint(element, L"anchor", L"A city");
    city.region = Whole<uint32_t>(Number(element, L"region", 0));
    city.waterAccess = Flag(element, L"wateraccess");
    city.flag1 = Flag(element, L"flag1");
    city.flag2 = Flag(element, L"flag2");
    city.controlLayer = Whole<uint32_t>(Number(element, L"controllayer", 0));
    // The names are split at whitespace, so a mesh name cannot contain a space.
    std::wistringstream meshes(Attribute(element, L"meshes", L""));
    std::vector<std::string> names;
    for (std::wstring mesh; meshes >> mesh;)
        names.push_back(VX5ToNarrow(mesh));
    // All twelve or none: the names are matched by position, type then class, so a shorter list
    // would leave the meaning of the rest unclear. With none given, the loop below does nothing
    // and the default set stays.
    if (!names.empty() && names.size() != city.meshes.size())
        VX5_THROW(VX5Exception, L"A city's meshes are twelve names: type and class of each wall, tower and gate.");
    for (size_t k = 0; k < names.size(); ++k)
        city.meshes[k] = names[k];
    for (const VX5XMLElement* node : element.GetChildren())
    {
        // A child that is not a tree has no element name or attributes to read, so it is passed
        // over; a tree with an unknown name is an error.
        const VX5XMLTree* child = node->AsTree();
        if (child == nullptr)
            continue;
        if (child->GetName() == L"cluster")
        {
            RMMapWriter::CityCluster cluster;
            cluster.id = Whole<uint32_t>(Number(*child, L"id", 0));
            cluster.offset = OnePoint(*child, L"offset", L"A cluster");
            cluster.angle = static_cast<float>(Number(*child, L"angle", 0.0));
            cluster.height = static_cast<float>(Number(*child, L"height", 0.0));
            cluster.region = Whole<uint32_t>(Number(*child, L"region", 0));
            cluster.exit = OnePoint(*child, L"exit", L"A cluster");
            cluster.exitFacing = OnePoint(*child, L"facing", L"A cluster");
            cluster.flag1 = Flag(*child, L"flag1");
            cluster.flag2 = Flag(*child, L"flag2");
            cluster.typeName = VX5ToNarrow(Attribute(*child, L"type", L""));
            cluster.className = VX5ToNarrow(Attribute(*child, L"class", L"building"));
            city.clusters.push_back(cluster);
        }
        else if (child->GetName() == L"wallnode")
            city.wallNodes.push_back({OnePoint(*child, L"offset", L"A wall node"),
                                      static_cast<float>(Number(*child, L"gate", 0.0)),
                                      static_cast<float>(Number(*child, L"height", 0.0))});
        else
            VX5_THROW(VX5Exception, L"Unknown element of a city: " + child->GetName());
    }
    return city;
}

// The records that a farm, a fort and a villa add after the building's: a farm's crop fields
// ("cropfield" children with x, z, cellx, cellz and variant), a fort's two trade nodes ("tradenode"
// children, in node order, with id, offset, angle and height; a node left out stands two units
// beside the fort), and a villa's two records that the game reads past, as the game writes them.
void WriteOwnRecord(const VX5XMLTree& element, const std::string& className, VX5Buffer& record)
{
    // Index 0 gathers crop fields and index 1 trade nodes, each in document order. They are
    // collected first because a farm's record starts with their count.
    std::vector<const VX5XMLTree*> children[2];
    for (const VX5XMLElement* node : element.GetChildren())
        if (const VX5XMLTree* child = node->AsTree())
        {
            // The child's name has to fit the class: a crop field under a fort ends in the error
            // below, as does any child element of a villa or a plain building.
            if (child->GetName() == L"cropfield" && className == "farm")
                children[0].push_back(child);
            else if (child->GetName() == L"tradenode" && className == "fort")
                children[1].push_back(child);
            else
                VX5_THROW(VX5Exception, L"Unknown element of a building: " + child->GetName());
        }
    if (className == "farm")
    {
        // The count is stored in 16 bits. Without this test 65536 fields would be written as a
        // count of 0 with all their records after it.
        if (children[0].size() > 0xFFFF)
            VX5_THROW(VX5Exception, L"A farm holds at most 65535 crop fields.");
        // The count comes first, then 13 bytes a field: two floats, two 16-bit cells and the
        // variant byte. Two fields therefore take 2 + 26 = 28 bytes.
        record.WriteUInt16(static_cast<uint16_t>(children[0].size()));
        for (const VX5XMLTree* field : children[0])
        {
            record.WriteFloat(static_cast<float>(Number(*field, L"x", 0.0)));
            record.WriteFloat(static_cast<float>(Number(*field, L"z", 0.0)));
            record.WriteUInt16(Whole<uint16_t>(Number(*field, L"cellx", 0)));
            record.WriteUInt16(Whole<uint16_t>(Number(*field, L"cellz", 0)));
            record.WriteUInt8(Whole<uint8_t>(Number(*field, L"variant", 0)));
        }
    }
    else if (className == "fort")
    {
        if (children[1].size() > 2)
            VX5_THROW(VX5Exception, L"A fort has two trade nodes.");
        // Both nodes are written whatever the description holds, with no count before them, so a
        // fort's part has a fixed length: 20 bytes a node, 40 in all.
        for (size_t k = 0; k < 2; ++k)
        {
            // Nodes are matched by order and not by id. With one child, k = 0 takes it and k = 1
            // gets null, so the second node is written with id 0 at (-2, 2).
            const VX5XMLTree* node = k < children[1].size() ? children[1][k] : nullptr;
            const VX5Vector beside(k == 0 ? 2.0f : -2.0f, 2.0f);
            // The place beside the fort is for a node that is left out. A node that is present
            // without an offset gets OnePoint's default vector instead.
            const VX5Vector offset = node != nullptr ? OnePoint(*node, L"offset", L"A trade node") : beside;
            record.WriteUInt32(node != nullptr ? Whole<uint32_t>(Number(*node, L"id", 0)) : 0);
            record.WriteFloat(offset.x);
            record.WriteFloat(offset.y);
            record.WriteFloat(node != nullptr ? static_cast<float>(Number(*node, L"angle", 0.0)) : 0.0f);
            record.WriteFloat(node != nullptr ? static_cast<float>(Number(*node, L"height", 0.0)) : 0.0f);
        }
    }
    else if (className == "villa")
        for (const float side : {2.0f, -2.0f})
        {
            // The same 20-byte shape as a fort's trade node: id 0, the offset (2, 2) and then (-2,
            // 2), and zero for the last two floats.
            record.WriteUInt32(0);
            for (const float value : {side, 2.0f, 0.0f, 0.0f})
                record.WriteFloat(value);
        }
}

// A building standing on its own: its class and type names, then its map record in the newest
// layout (name, id, place, region, entrance and its facing, angle, height, the two map flags and
// no dummy brigades).
RMMapWriter::Building ReadBuilding(const VX5XMLTree& element)
{
    RMMapWriter::Building building;
    building.className = VX5ToNarrow(Attribute(element, L"class", L"building"));
    building.typeName = VX5ToNarrow(Attribute(element, L"type", L""));
    if (building.typeName.empty())
        VX5_THROW(VX5Exception, L"A building needs a type.");
    // Id 0 stands for a missing id, so an explicit id="0" is refused as well.
    const uint32_t id = Whole<uint32_t>(Number(element, L"id", 0));
    if (id == 0)
        VX5_THROW(VX5Exception, L"A building needs an id.");
    const VX5Vector position = OnePoint(element, L"position", L"A building");
    // The fields carry no tags or lengths of their own, so their order and widths below are the
    // format. After the name come 43 bytes, counting the three single bytes at the end, before
    // anything that the class adds.
    VX5Buffer record(nullptr);
    record.WriteString(VX5ToNarrow(Attribute(element, L"name", L"")));
    record.WriteUInt32(id);
    record.WriteFloat(position.x);
    record.WriteFloat(position.y);
    record.WriteUInt32(Whole<uint32_t>(Number(element, L"region", 0)));
    const VX5Vector entrance = OnePoint(element, L"entrance", L"A building");
    record.WriteFloat(entrance.x);
    record.WriteFloat(entrance.y);
    const VX5Vector facing = OnePoint(element, L"facing", L"A building");
    record.WriteFloat(facing.x);
    record.WriteFloat(facing.y);
    record.WriteFloat(static_cast<float>(Number(element, L"angle", 0.0)));
    record.WriteFloat(static_cast<float>(Number(element, L"height", 0.0)));
    record.WriteUInt8(Flag(element, L"flag1") ? 1 : 0);
    record.WriteUInt8(Flag(element, L"flag2") ? 1 : 0);
    // The number of dummy brigades. Being 0, it is followed directly by the class's own part.
    record.WriteUInt8(0);
    // This has to come after the common fields, as it appends to the same buffer.
    WriteOwnRecord(element, building.className, record);
    const uint8_t* bytes = record.GetData();
    // Tell gives the position after the last write, which is the record's length. The bytes are
    // copied into the building because the buffer ends with this function.
    building.record.assign(bytes, bytes + record.Tell());
    return building;
}

// An object's bases: its id ("owner") and its entries, an object id and a value each.
RMMapWriter::Bases ReadBases(const VX5XMLTree& element)
{
    RMMapWriter::Bases bases;
    bases.owner = Whole<uint32_t>(Number(element, L"owner", 0));
    // An owner of 0 counts as missing, as with a building's id.
    if (bases.owner == 0)
        VX5_THROW(VX5Exception, L"Bases need their owner's id.");
    // Ids and values share one list of doubles: "7 1.5 9 2" gives entry 7 with 1.5 and entry 9
    // with 2. The test for an even count keeps entries[k + 1] in range.
    const std::vector<double> entries = Numbers(element, L"entries");
    if (entries.size() % 2 != 0)
        VX5_THROW(VX5Exception, L"Base entries come in pairs of an id and a value.");
    for (size_t k = 0; k < entries.size(); k += 2)
        bases.entries.push_back({Whole<uint32_t>(entries[k]), static_cast<float>(entries[k + 1])});
    return bases;
}

// Sets the header values, then sorts the root's children into the writer's lists by element name.
// Elements of different kinds may be mixed freely, while the order within a kind is kept. An
// unknown element name is an error, so a misspelt one is not lost silently.
void ReadDescription(const VX5XMLTree& root, RMMapWriter& map)
{
    // Each header value is its own fallback, so an attribute left out keeps the writer's default,
    // such as version 54 or 33 samples a side. The floats pass through double and back without
    // change.
    map.version = Whole<uint32_t>(Number(root, L"version", map.version));
    map.compiled = Whole<uint32_t>(Number(root, L"compiled", map.compiled));
    map.samplesX = Whole<uint32_t>(Number(root, L"samplesx", map.samplesX));
    map.samplesZ = Whole<uint32_t>(Number(root, L"samplesz", map.samplesZ));
    map.spacing = static_cast<float>(Number(root, L"spacing", map.spacing));
    map.heightScale = static_cast<float>(Number(root, L"heightscale", map.heightScale));
    map.bits = Whole<int8_t>(Number(root, L"bits", map.bits));
    for (const VX5XMLElement* node : root.GetChildren())
    {
        const VX5XMLTree* child = node->AsTree();
        if (child == nullptr)
            continue;
        const std::wstring& name = child->GetName();
        if (name == L"region")
        {
            RMMapWriter::Region region;
            region.id = Whole<uint32_t>(Number(*child, L"id", 0));
            region.flags = Whole<uint32_t>(Number(*child, L"flags", 1));
            region.points = Points(*child, L"points");
            const std::vector<VX5Vector> centre = Points(*child, L"centre");
            // Points is used here instead of OnePoint because the centre is required: OnePoint
            // would turn a missing one into a default vector without an error.
            if (centre.size() != 1)
                VX5_THROW(VX5Exception, L"A region needs one centre.");
            region.centre = centre.front();
            region.radius = static_cast<float>(Number(*child, L"radius", 0.0));
            map.regions.push_back(region);
        }
        else if (name == L"soundregion")
        {
            RMMapWriter::SoundRegion region;
            const std::vector<VX5Vector> centre = Points(*child, L"centre");
            if (centre.size() != 1)
                VX5_THROW(VX5Exception, L"A sound region needs one centre.");
            region.centre = centre.front();
            // The fallback is the struct's own radius of 1, whereas a plain region without a
            // radius gets 0.
            region.radius = static_cast<float>(Number(*child, L"radius", region.radius));
            region.sound = Whole<uint8_t>(Number(*child, L"sound", 0));
            region.name = VX5ToNarrow(Attribute(*child, L"name", L""));
            map.soundRegions.push_back(region);
        }
        else if (name == L"city")
            map.cities.push_back(ReadCity(*child));
        else if (name == L"building")
            map.buildings.push_back(ReadBuilding(*child));
        else if (name == L"raidnode")
        {
            RMMapWriter::RaidNode node;
            node.id = Whole<uint32_t>(Number(*child, L"id", 0));
            if (node.id == 0)
                VX5_THROW(VX5Exception, L"A raid node needs an id.");
            node.name = VX5ToNarrow(Attribute(*child, L"name", L""));
            node.position = OnePoint(*child, L"position", L"A raid node");
            node.region = Whole<uint32_t>(Number(*child, L"region", 0));
            node.landingRegion = Whole<uint32_t>(Number(*child, L"landingregion", 0));
            // A landing region of 0 means no landing by sea. A landing point given without a
            // region is then not even parsed, and the node keeps its default vector.
            if (node.landingRegion != 0)
                node.landing = OnePoint(*child, L"landing", L"A raid node");
            for (double target : Numbers(*child, L"targets"))
                node.targets.push_back(Whole<uint32_t>(target));
            map.raidNodes.push_back(node);
        }
        else if (name == L"bases")
            map.bases.push_back(ReadBases(*child));
        else if (name == L"prop")
        {
            RMMapWriter::Prop prop;
            prop.typeName = VX5ToNarrow(Attribute(*child, L"type", L""));
            if (prop.typeName.empty())
                VX5_THROW(VX5Exception, L"A prop needs a type.");
            prop.id = Whole<uint32_t>(Number(*child, L"id", 0));
            prop.position = OnePoint(*child, L"position", L"A prop");
            const std::vector<double> scale = Numbers(*child, L"scale");
            // Either no scale or all three values. With none, the loop below does not run and the
            // scale stays 1, 1, 1; the limit of three also keeps it inside the array.
            if (!scale.empty() && scale.size() != 3)
                VX5_THROW(VX5Exception, L"A prop's scale has three values.");
            for (size_t k = 0; k < scale.size(); ++k)
                prop.scale[k] = static_cast<float>(scale[k]);
            prop.heading = static_cast<float>(Number(*child, L"heading", 0.0));
            prop.height = static_cast<float>(Number(*child, L"height", 0.0));
            prop.reflect = Number(*child, L"reflect", 0.0) != 0.0;
            prop.refract = Number(*child, L"refract", 0.0) != 0.0;
            map.props.push_back(prop);
        }
        else if (name == L"link")
            map.links.push_back({Whole<uint32_t>(Number(*child, L"a", 0)), Whole<uint32_t>(Number(*child, L"b", 0)),
                                 Whole<uint8_t>(Number(*child, L"slot", 0))});
        else if (name == L"mapregion")
        {
            RMMapWriter::MapRegion region;
            region.id = Whole<uint32_t>(Number(*child, L"id", 0));
            region.name = VX5ToNarrow(Attribute(*child, L"name", L""));
            region.outline = Points(*child, L"points");
            const std::vector<double> spans = Numbers(*child, L"spans");
            // Each span is three whole numbers: "0 4 9 1 3 8" gives {0, 4, 9} and {1, 3, 8}. A
            // remainder would make the loop read past the end of the list.
            if (spans.size() % 3 != 0)
                VX5_THROW(VX5Exception, L"Cell spans come in threes.");
            for (size_t k = 0; k < spans.size(); k += 3)
                region.spans.push_back({Whole<int32_t>(spans[k]), Whole<int32_t>(spans[k + 1]), Whole<int32_t>(spans[k + 2])});
            map.mapRegions.push_back(region);
        }
        else if (name == L"textureslot")
        {
            RMMapWriter::TextureSlot slot;
            slot.name = VX5ToNarrow(Attribute(*child, L"name", L""));
            slot.id = Whole<uint32_t>(Number(*child, L"id", 0));
            slot.atlasCell = Whole<uint32_t>(Number(*child, L"cell", 0));
            slot.textureFile = VX5ToNarrow(Attribute(*child, L"texture", L""));
            // A slot without a scale keeps the struct's 2.
            slot.scale = static_cast<float>(Number(*child, L"scale", slot.scale));
            map.textureSlots.push_back(slot);
        }
        else if (name == L"patchtype")
        {
            RMMapWriter::PatchType type;
            // The default id of 1 matches the default type of a patch below, so a map with a
            // single patch type can leave out both.
            type.id = Whole<uint32_t>(Number(*child, L"id", 1));
            type.height = Whole<int32_t>(Number(*child, L"height", 0));
            // Heights belong to the corners of the cells and splat numbers to the cells: a patch
            // of 2 x 2 cells takes nine heights and four slot numbers. Left empty, the lists mean
            // a flat patch and slot 0 everywhere.
            for (double height : Numbers(*child, L"heights"))
                type.heights.push_back(Whole<int32_t>(height));
            for (double slot : Numbers(*child, L"splat"))
                type.splat.push_back(Whole<uint8_t>(slot));
            map.patchTypes.push_back(type);
        }
        else if (name == L"patch")
        {
            RMMapWriter::Patch patch;
            patch.column = Whole<uint32_t>(Number(*child, L"column", 0));
            patch.row = Whole<uint32_t>(Number(*child, L"row", 0));
            patch.type = Whole<uint32_t>(Number(*child, L"type", 1));
            for (double region : Numbers(*child, L"regions"))
                patch.regions.push_back(Whole<uint32_t>(region));
            // Every ground-cover block of the patch holds that many placed patches.
            const uint32_t placed = Whole<uint32_t>(Number(*child, L"groundcoverpatches", 0));
            // The types are listed and the count is shared: groundcover "3 5" with
            // groundcoverpatches 10 gives the blocks {3, 10} and {5, 10}.
            for (double type : Numbers(*child, L"groundcover"))
                patch.groundCover.push_back({Whole<uint32_t>(type), placed});
            // -1 means no mask and has to stay distinct from 0, which is a mask byte like any
            // other; hence the signed type wider than a byte.
            patch.seasonal = Whole<int32_t>(Number(*child, L"seasonal", -1));
            patch.mapRegion = Whole<uint32_t>(Number(*child, L"mapregion", 0));
            map.patches.push_back(patch);
        }
        else
            VX5_THROW(VX5Exception, L"Unknown element of a map description: " + name);
    }
}
} // namespace

// Returns 2 for wrong arguments, 1 when reading, building or writing fails, and 0 when the map is
// written.
int main(int argc, char** argv)
{
    // argv[3] is looked at only once argc is known to be 4. A fourth argument other than --dump is
    // refused, not ignored.
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--dump"))
    {
        std::fprintf(stderr, "usage: mapwrite DESCRIPTION.xml MAP [--dump]\n");
        return 2;
    }
    try
    {
        VX5XMLTree root;
        root.LoadFile(VX5ToWide(argv[1]));
        RMMapWriter map;
        ReadDescription(root, map);
        // Build the whole map before opening the output, because opening it with trunc empties an
        // existing file at once.
        const std::vector<uint8_t> bytes = map.Write();
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a full disk, for example, shows in the test
        // that follows.
        out.close();
        if (!out)
        {
            std::fprintf(stderr, "mapwrite: could not write %s\n", argv[2]);
            return 1;
        }
        // Dump lists the sections recorded by the last Write, so it has to follow it. It goes to
        // standard output, apart from the errors on stderr, and is printed once the file has been
        // written.
        if (argc == 4)
            std::cout << map.Dump();
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "mapwrite: %s\n", error.what());
        return 1;
    }
    return 0;
}
