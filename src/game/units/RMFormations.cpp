// RMFormations: writing and reading a brigade's formation record.
#include "game/units/RMFormations.h"

#include "game/units/RMEntityFormationBox.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityFormationCircle.h"
#include "game/units/RMEntityFormationCircleType.h"
#include "game/units/RMEntityFormationWedge.h"
#include "game/units/RMEntityFormationWedgeType.h"
#include "game/units/RMFormationManager.h"
#include "game/world/RMCommandKeys.h"
#include "game/world/RMDefaultSerializer.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Converts one formation slot of a brigade to and from an XML element. Saving writes the type
// name, then measurements and positions unless the brigade is in a container, then the part
// specific to the formation's shape. Loading resolves the name through the brigade, builds a
// formation by one of two routes, applies the shape's part and only then hands the result to the
// brigade's formation block. The save and load helpers share these keys and must agree on
// defaults, because a value equal to its default is left out of the record.
constexpr const wchar_t* TypeKey = L"formtype";
constexpr const wchar_t* UseDefaultKey = L"usedefault";
constexpr const wchar_t* WidthKey = L"width";
constexpr const wchar_t* LengthKey = L"length";
constexpr const wchar_t* ColSpaceKey = L"colspace";
constexpr const wchar_t* RowSpaceKey = L"rowspace";
constexpr const wchar_t* PosKey = L"pos";
constexpr const wchar_t* OffsetKey = L"offset";
constexpr const wchar_t* DirKey = L"dir";
constexpr const wchar_t* RankKey = L"rank";
constexpr const wchar_t* FlagsKey = L"flags";
constexpr const wchar_t* RowUnitsKey = L"rowunits";
constexpr const wchar_t* MaxColsKey = L"maxcols";
constexpr const wchar_t* StartRadiusKey = L"startradius";

// Default direction for both saving and loading positions. Changing it would change the meaning of
// records in which the direction was left out.
const VX5Vector Forwards(0.0f, 1.0f);

void SavePos(const RMEntityFormation::FormationPos& pos, VX5XMLTree& element)
{
    auto* child = new VX5XMLTree;
    element.AddChild(child);
    child->SetName(PosKey);
    // Bind takes a variable that loading can also write to, so each field of the const position is
    // copied to a local first.
    VX5Vector offset = pos.offset;
    VX5Serializer<VX5Vector>().Bind(offset)->SaveChild(OffsetKey, *child);
    VX5Vector dir = pos.dir;
    RMDefaultSerializer(Forwards).Bind(dir)->SaveChild(DirKey, *child);
    uint32_t rank = pos.rank;
    RMDefaultSerializer(0u).Bind(rank)->SaveChild(RankKey, *child);
    uint32_t flags = pos.flags;
    RMDefaultSerializer(0u).Bind(flags)->SaveChild(FlagsKey, *child);
}

// Mirrors SavePos: the offset is stored without a default, while direction, rank and flags fall
// back to the same defaults that saving leaves out.
RMEntityFormation::FormationPos LoadPos(const VX5XMLTree& element)
{
    RMEntityFormation::FormationPos pos;
    VX5Serializer<VX5Vector>().Bind(pos.offset)->LoadChildren(OffsetKey, element);
    RMDefaultSerializer(Forwards).Bind(pos.dir)->LoadChildren(DirKey, element);
    RMDefaultSerializer(0u).Bind(pos.rank)->LoadChildren(RankKey, element);
    RMDefaultSerializer(0u).Bind(pos.flags)->LoadChildren(FlagsKey, element);
    return pos;
}

// Takes the rows by value because the container wrapper is bound to a modifiable vector.
void SaveRowUnits(std::vector<uint32_t> rows, VX5XMLTree& element)
{
    VX5SznContainer container(rows);
    VX5Serializer<decltype(container)>().Bind(container)->SaveChild(RowUnitsKey, element);
}

// The rows stored, or those given when the record holds none.
std::vector<uint32_t> LoadRowUnits(const VX5XMLTree& element, std::vector<uint32_t> rows)
{
    // Tested before binding, so a record without this element leaves the caller's rows untouched
    // instead of replacing them with an empty list.
    if (element.FindChild(RowUnitsKey, false) == nullptr)
        return rows;
    // The wrapper loads into rows itself, which is why rows is what gets returned.
    VX5SznContainer container(rows);
    VX5Serializer<decltype(container)>().Bind(container)->LoadChildren(RowUnitsKey, element);
    return rows;
}

// Writes the fields of the formation's class, found by asking its type for the class ids.
void SaveClassPart(const RMEntityFormation& formation, VX5XMLTree& element)
{
    // The kind test is what makes the static casts below valid, so each cast must stay under the
    // test for its own class. A type of none of the three kinds writes nothing here.
    const VX5EntityBaseType* type = formation.GetType();
    if (type->IsKindOf(RMEntityFormationBoxType::ClassId))
        SaveRowUnits(static_cast<const RMEntityFormationBox&>(formation).GetRowUnits(), element);
    else if (type->IsKindOf(RMEntityFormationWedgeType::ClassId))
    {
        const auto& wedge = static_cast<const RMEntityFormationWedge&>(formation);
        SaveRowUnits(wedge.GetRowUnits(), element);
        uint32_t maxcols = wedge.GetMaxCols();
        RMDefaultSerializer(0u).Bind(maxcols)->SaveChild(MaxColsKey, element);
    }
    else if (type->IsKindOf(RMEntityFormationCircleType::ClassId))
    {
        const auto& circle = static_cast<const RMEntityFormationCircle&>(formation);
        SaveRowUnits(circle.GetRowUnits(), element);
        float radius = circle.GetStartRadius();
        RMDefaultSerializer(0.0f).Bind(radius)->SaveChild(StartRadiusKey, element);
    }
}

// Tests the kinds in the same order as SaveClassPart, so a formation is read back through the
// branch that wrote it.
void LoadClassPart(const VX5XMLTree& element, RMEntityFormation& formation)
{
    const VX5EntityBaseType* type = formation.GetType();
    if (type->IsKindOf(RMEntityFormationBoxType::ClassId))
    {
        auto& box = static_cast<RMEntityFormationBox&>(formation);
        // The rows the formation already has serve as the fallback, so one built with default rows
        // keeps them when the record holds none.
        box.SetRowUnits(LoadRowUnits(element, box.GetRowUnits()));
    }
    else if (type->IsKindOf(RMEntityFormationWedgeType::ClassId))
    {
        auto& wedge = static_cast<RMEntityFormationWedge&>(formation);
        wedge.SetRowUnits(LoadRowUnits(element, wedge.GetRowUnits()));
        // Unlike the rows, a missing value does not keep what the formation had: it is set to 0,
        // the value that saving leaves out.
        uint32_t maxcols = 0;
        RMDefaultSerializer(0u).Bind(maxcols)->LoadChildren(MaxColsKey, element);
        wedge.SetMaxCols(maxcols);
    }
    else if (type->IsKindOf(RMEntityFormationCircleType::ClassId))
    {
        auto& circle = static_cast<RMEntityFormationCircle&>(formation);
        circle.SetRowUnits(LoadRowUnits(element, circle.GetRowUnits()));
        float radius = 0.0f;
        RMDefaultSerializer(0.0f).Bind(radius)->LoadChildren(StartRadiusKey, element);
        circle.SetStartRadius(radius);
    }
}
} // namespace

void RMFormations::SaveBrigadeFormation(VX5XMLTree& element) const
{
    // Checked before anything is written, so an empty slot raises with the element still
    // unchanged.
    const RMEntityFormation* formation = m_brigade.GetFormationManager().GetFormation(m_slot);
    if (formation == nullptr)
        VX5_THROW(VX5Exception, "This should never happen; the save code assumes that the object has been "
                                "initialized.  Did you specify .Default() for the serializer object?");
    std::string name = RMFormationName(static_cast<int32_t>(formation->GetFormationType()->GetFormationType()));
    VX5Serializer<std::string>().Bind(name)->SaveAttribute(TypeKey, element);
    // A brigade in a container stores no measurements or positions; loading rebuilds them from the
    // type and the brigade's size.
    bool useDefault = m_brigade.IsInContainer();
    RMDefaultSerializer(false).Bind(useDefault)->SaveAttribute(UseDefaultKey, element);
    if (!useDefault)
    {
        float width = formation->GetWidth();
        VX5Serializer<float>().Bind(width)->SaveChild(WidthKey, element);
        float length = formation->GetLength();
        VX5Serializer<float>().Bind(length)->SaveChild(LengthKey, element);
        float colspace = formation->GetColSpace();
        VX5Serializer<float>().Bind(colspace)->SaveChild(ColSpaceKey, element);
        float rowspace = formation->GetRowSpace();
        VX5Serializer<float>().Bind(rowspace)->SaveChild(RowSpaceKey, element);
        // Positions are written in list order and read back in document order, so each keeps its
        // index.
        for (const RMEntityFormation::FormationPos& pos : formation->GetPositions())
            SavePos(pos, element);
    }
    // Written in both cases, so the shape's own fields survive even when the rest is left to
    // defaults.
    SaveClassPart(*formation, element);
}

void RMFormations::LoadBrigadeFormation(const VX5XMLTree& element) const
{
    std::string name;
    if (element.GetAttribute(TypeKey) != nullptr)
        VX5Serializer<std::string>().Bind(name)->LoadAttribute(TypeKey, element);
    const uint32_t id = RMEntityFormationType::FormationTypeFromName(name);
    // The name only selects an id; the brigade decides which formation type, if any, it has for
    // it. The same record can therefore load for one brigade and raise for another.
    RMEntityFormationType* type = m_brigade.GetFormationTypeFor(id);
    if (type == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error loading brigade. %s formation is not defined.", name.c_str()));
    bool useDefault = false;
    RMDefaultSerializer(false).Bind(useDefault)->LoadAttribute(UseDefaultKey, element);

    // Held locally until the end: if a later step raises, the unfinished formation is deleted and
    // the slot keeps its old one.
    std::unique_ptr<RMEntityFormation> formation;
    // The size comes from the brigade as it is now, not from the record, so it must already report
    // its units when this runs.
    if (useDefault)
        formation.reset(type->CreateFormation(m_brigade.GetFormationSize()));
    else
    {
        // This route creates the entity directly, as its measurements and positions come from the
        // record. A type without an application, or an application without an entity manager, ends
        // in the error below.
        VX5EntityManager* manager =
            type->GetApplication() != nullptr ? type->GetApplication()->GetEntityManager() : nullptr;
        VX5EntityBase* entity = manager != nullptr ? manager->CreateFromType(type) : nullptr;
        formation.reset(dynamic_cast<RMEntityFormation*>(entity));
        if (formation == nullptr)
        {
            // The failed cast left the unique_ptr empty, so an entity of another class is still
            // owned here and must be deleted. Deleting null is harmless when nothing was created.
            delete entity;
            VX5_THROW(VX5Exception, VX5FormatString("Error creating brigade formation entity: %s", name.c_str()));
        }
        // Each local starts from the formation's own value, and all four are applied together once
        // they have been read.
        float width = formation->GetWidth();
        VX5Serializer<float>().Bind(width)->LoadChildren(WidthKey, element);
        float length = formation->GetLength();
        VX5Serializer<float>().Bind(length)->LoadChildren(LengthKey, element);
        float colspace = formation->GetColSpace();
        VX5Serializer<float>().Bind(colspace)->LoadChildren(ColSpaceKey, element);
        float rowspace = formation->GetRowSpace();
        VX5Serializer<float>().Bind(rowspace)->LoadChildren(RowSpaceKey, element);
        formation->SetMeasurements(width, length, colspace, rowspace);
        std::vector<RMEntityFormation::FormationPos> positions;
        for (const VX5XMLElement* node : element.GetChildren())
        {
            // The element also holds measurements and class fields as children, so everything but
            // position trees is skipped.
            const VX5XMLTree* child = node->AsTree();
            if (child != nullptr && child->GetName() == PosKey)
                positions.push_back(LoadPos(*child));
        }
        formation->SetStoredPositions(std::move(positions));
    }
    // Only the default route can get here with null; the other has already raised.
    if (formation == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error creating brigade formation entity: %s", name.c_str()));
    LoadClassPart(element, *formation);
    m_brigade.GetFormationManager().SetFormation(m_slot, std::move(formation));
}
