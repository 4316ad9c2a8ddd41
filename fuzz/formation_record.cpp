// Fuzz target: a brigade's saved formation record is read or refused with an error that leaves the brigade's slot as it was; what is read saves and reads back the same.
#include "FuzzDocument.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityFormationCircleType.h"
#include "game/units/RMEntityFormationWedgeType.h"
#include "game/units/RMFormationManager.h"
#include "game/units/RMFormationOwner.h"
#include "game/units/RMFormations.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace
{
constexpr uint32_t Slot = RMFormationManager::Current;

// The brigade side the record needs: its block and its type's formation types by id.
class FuzzBrigade : public RMFormationOwner
{
public:
    // Keeps a reference to the map, not a copy, so the map must outlive the brigade. Both brigades
    // of a run use the map in World(), which lives until the process ends.
    explicit FuzzBrigade(const std::map<uint32_t, RMEntityFormationType*>& types) : m_types(types) {}

    RMFormationManager& GetFormationManager() override { return m_block; }
    const TrackedLink& GetAnchorLink() const override { return m_anchor; }
    bool IsDefunct() const override { return false; }
    bool IsDummy() const override { return false; }
    // No next member is ever reported, so a walk over the group ends at this brigade.
    RMFormationOwner* GetNextGroupMember(uint32_t, uint32_t) const override { return nullptr; }
    float GetGroupPosRank() const override { return -10.0f; }
    float GetRearGuardRank() const override { return 0.0f; }
    uint32_t GetDefaultFormation() const override { return 1; }
    // An id outside the map gives null: with the types of FormationWorld, 4 finds the wedge and 2
    // finds nothing. A record can therefore ask for a type that the brigade does not have.
    RMEntityFormationType* GetFormationTypeFor(uint32_t id) const override
    {
        const auto found = m_types.find(id);
        return found != m_types.end() ? found->second : nullptr;
    }
    uint32_t GetFormationSize() const override { return 12; }
    bool IsInContainer() const override { return false; }
    void PreviewFormationType(uint32_t) override {}
    RMEntityFormation* GetPreviewFormation() override { return nullptr; }
    void ArrangeFormation(bool) override {}
    void RemoveFromPreviewList(bool) override {}
    void SetGroupWidth(float) override {}

private:
    const std::map<uint32_t, RMEntityFormationType*>& m_types;
    // The block receives this while the brigade is still being built, and m_anchor is constructed
    // after it. A block constructor that called GetAnchorLink would reach a member that does not
    // exist yet.
    RMFormationManager m_block{this};
    TrackedLink m_anchor;
};

// One application and the formation types of the run: a box "Line", a wedge "Wedge" and a
// circle "Circle".
struct FormationWorld
{
    // Both managers are installed in the application before the definitions are parsed and the
    // types built from them, as both steps are given that application.
    FormationWorld()
    {
        auto* expressions = new VX5ExpressionManager();
        expressions->Initialize(&application);
        application.SetExpressionManager(expressions);
        auto* entities = new VX5EntityManager();
        entities->Init(&application);
        application.SetEntityManager(entities);
        definitions = VX5ConfigNode::FromXMLText(
            &application, "<box><formationtype>Line</formationtype></box><wedge><formationtype>Wedge</formationtype>"
                          "</wedge><circle><formationtype>Circle</formationtype></circle>");
        // FirstChild moves the node's current child and CurrentChild returns it, so each type has
        // to be built before the next FirstChild call selects another definition.
        definitions->FirstChild("box");
        box = std::make_unique<RMEntityFormationBoxType>(&application, definitions->CurrentChild());
        definitions->FirstChild("wedge");
        wedge = std::make_unique<RMEntityFormationWedgeType>(&application, definitions->CurrentChild());
        definitions->FirstChild("circle");
        circle = std::make_unique<RMEntityFormationCircleType>(&application, definitions->CurrentChild());
        types = {{1, box.get()}, {4, wedge.get()}, {9, circle.get()}};
    }

    // Declared first and so destroyed last: the definitions and the types were built with a
    // pointer to this application and go before it does.
    VX5App application;
    std::unique_ptr<VX5ConfigNode> definitions;
    std::unique_ptr<RMEntityFormationType> box;
    std::unique_ptr<RMEntityFormationType> wedge;
    std::unique_ptr<RMEntityFormationType> circle;
    std::map<uint32_t, RMEntityFormationType*> types;
};

// Built on first use and then shared by all inputs, so managers and types are set up once. What
// changes from input to input lives in the brigades and trees.
FormationWorld& World()
{
    static FormationWorld world;
    return world;
}

// Gives the saved record in two forms: the tree stays with the caller, which can load it again,
// and the returned text is for comparison. Each call in this target passes a new tree.
std::string SavedText(FuzzBrigade& brigade, VX5XMLTree& saved)
{
    saved.SetName(L"formation");
    RMFormations(brigade, Slot).SaveBrigadeFormation(saved);
    std::ostringstream out;
    saved.WriteText(out, "");
    return out.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VX5XMLTree document;
    if (!FuzzReadDocument(data, size, document))
        return 0;
    // A new brigade for each input means the slot starts out empty, which is why a null check is
    // enough to show that a refused record left it unchanged.
    FuzzBrigade brigade(World().types);
    try
    {
        RMFormations(brigade, Slot).LoadBrigadeFormation(document);
    }
    catch (const std::exception&)
    {
        // A refused record stores nothing.
        if (brigade.GetFormationManager().GetFormation(Slot) != nullptr)
            std::abort();
        return 0;
    }
    // A load that returns normally must have filled the slot; accepting a record without storing a
    // formation counts as a failure.
    if (brigade.GetFormationManager().GetFormation(Slot) == nullptr)
        std::abort();
    // What was read saves and reads back as the same record.
    VX5XMLTree saved;
    const std::string text = SavedText(brigade, saved);
    FuzzBrigade again(World().types);
    // This load stands outside any try on purpose: the brigade wrote this record itself, so
    // refusing it is a failure, and the exception ends the run.
    RMFormations(again, Slot).LoadBrigadeFormation(saved);
    VX5XMLTree resaved;
    // The two saved texts are compared with each other and not with the input, which may spell the
    // same record differently. Only what the writer produces has to stay the same.
    if (SavedText(again, resaved) != text)
        std::abort();
    return 0;
}
