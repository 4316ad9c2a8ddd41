// RMFormationTestSupport: formation types read from definition text, and small brigades that hold a formation block, for the formation tests.
#pragma once

#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityFormationCircleType.h"
#include "game/units/RMEntityFormationWedgeType.h"
#include "game/units/RMFormationManager.h"
#include "game/units/RMFormationOwner.h"
#include "support/EntityTestSupport.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5PtrList.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A box type of one slot: centred on the brigade's position, or half a row (0.24) behind it.
struct OneSlotFormationType
{
    OneSlotFormationType(VX5App* application, bool centred)
        : definition(ParseDefinition(application, std::string("<entity><class>formationbox</class><type>one</type>"
                                                              "<centerformation>") +
                                                      (centred ? "true" : "false") + "</centerformation></entity>")),
          type(application, definition.definition)
    {
    }
    // Makes a new formation with one slot on each call, and the caller owns it.
    std::unique_ptr<RMEntityFormation> Formation() { return std::unique_ptr<RMEntityFormation>(type.CreateFormation(1)); }

    // Must stay declared before type, which is built from it: members are initialised in
    // declaration order and destroyed in reverse.
    ParsedDefinition definition;
    RMEntityFormationBoxType type;
};

// A brigade as far as the formations need one: its block, its anchor in the fixture's list, the
// values of its type, and a record of the brigade operations the formation code called.
class TestFormationBrigade : public RMFormationOwner
{
public:
    // The block is given this brigade's address as its owner, so a brigade has to stay where it
    // was created and must not be copied or moved.
    TestFormationBrigade(float rank, uint32_t formationSize) : m_rank(rank), m_size(formationSize) {}

    RMFormationManager& GetFormationManager() override { return m_block; }
    const TrackedLink& GetAnchorLink() const override { return m_anchor; }
    // The anchor comes from the list entry, which exists only after the brigade has been created
    // and added, so it can't be a constructor argument.
    void SetAnchor(const TrackedLink& anchor) { m_anchor = anchor; }
    bool IsDefunct() const override { return defunct; }
    bool IsDummy() const override { return dummy; }
    // The leader's first row member: whom its layer's behind link names.
    RMFormationOwner* GetNextGroupMember(uint32_t layer, uint32_t) const override
    {
        return m_block.GetLinked(RMFormationManager::behind, layer);
    }
    float GetGroupPosRank() const override { return m_rank; }
    float GetRearGuardRank() const override { return rearGuardRank; }
    uint32_t GetDefaultFormation() const override { return defaultFormation; }
    RMEntityFormationType* GetFormationTypeFor(uint32_t id) const override
    {
        // An id without an entry gives null. Looking it up with find also keeps the map unchanged,
        // which this const method requires.
        const auto found = formationTypes.find(id);
        return found != formationTypes.end() ? found->second : nullptr;
    }
    uint32_t GetFormationSize() const override { return m_size; }
    bool IsInContainer() const override { return inContainer; }
    void PreviewFormationType(uint32_t id) override
    {
        RMEntityFormationType* type = GetFormationTypeFor(id);
        // An unknown id puts null into the preview slot, so an earlier preview is dropped and not
        // kept.
        m_block.SetFormation(RMFormationManager::Preview,
                             std::unique_ptr<RMEntityFormation>(type != nullptr ? type->CreateFormation(m_size) : nullptr));
    }
    // Throws while the preview slot is empty, so PreviewFormationType must have run with a known
    // id, or the slot must have been filled directly.
    RMEntityFormation* GetPreviewFormation() override
    {
        RMEntityFormation* preview = m_block.GetFormation(RMFormationManager::Preview);
        if (preview == nullptr)
            VX5_THROW(VX5Exception, "Preview formation not defined.");
        return preview;
    }
    // Only counts the calls; the argument is ignored and no formation is changed.
    void ArrangeFormation(bool) override { ++arranged; }
    // Undoes the preview state: the links of layer 1, the preview offset and the preview
    // formation. Layer 0 and the other slots stay as they are.
    void RemoveFromPreviewList(bool) override
    {
        ++deselected;
        m_block.ClearLinks(1);
        m_block.SetGroupOffset(RMFormationManager::Preview, VX5Vector(0.0f, 0.0f));
        // A dummy keeps its preview formation; only its links and offset are cleared.
        if (!dummy)
            m_block.SetFormation(RMFormationManager::Preview, nullptr);
    }
    void SetGroupWidth(float width) override { groupWidth = width; }

    // The fields from here to formationTypes are what the overrides above return, so a test sets
    // them directly to choose a case.
    bool defunct = false;
    bool dummy = false;
    bool inContainer = false;
    float rearGuardRank = 0.0f;
    // The map below starts empty, so even this default id finds no type until a test adds one.
    uint32_t defaultFormation = 1;
    std::map<uint32_t, RMEntityFormationType*> formationTypes;
    int arranged = 0;
    int deselected = 0;
    // Starts below zero, so a test can tell a width of 0 that was set from one that was never set.
    float groupWidth = -1.0f;

private:
    RMFormationManager m_block{this};
    TrackedLink m_anchor;
    float m_rank;
    uint32_t m_size;
};

// An application with an entity manager, formation types read from definition bodies, and a list
// of brigades whose entries are their anchors. Types outlive the brigades (declared first).
class RMFormationFixture : public testing::Test
{
protected:
    // The fixture is built anew for each test, so every test starts from the same random sequence,
    // whatever ran before it.
    RMFormationFixture() { VX5SRand(1); }

    // A type of the class ("formationbox", "formationcircle", "formationwedge") read from body.
    template <class Type> Type& MakeType(const std::string& className, const std::string& body)
    {
        // The type's name ends in the number of types made so far, whatever their class: a Box
        // followed by a Circle gives t0 and t1.
        m_definitions.push_back(ParseDefinition(&m_application, "<entity><class>" + className + "</class><type>t" +
                                                                    std::to_string(m_types.size()) + "</type>" + body +
                                                                    "</entity>"));
        auto type = std::make_unique<Type>(&m_application, m_definitions.back().definition);
        // Taken before the pointer is moved into the list, which leaves type empty. The object
        // itself stays in place, so the reference remains valid while the fixture lives.
        Type& made = *type;
        m_types.push_back(std::move(type));
        return made;
    }
    RMEntityFormationBoxType& Box(const std::string& body = "")
    {
        return MakeType<RMEntityFormationBoxType>("formationbox", body);
    }
    RMEntityFormationCircleType& Circle(const std::string& body = "")
    {
        return MakeType<RMEntityFormationCircleType>("formationcircle", body);
    }
    RMEntityFormationWedgeType& Wedge(const std::string& body = "")
    {
        return MakeType<RMEntityFormationWedgeType>("formationwedge", body);
    }
    // The cast is not checked: a caller that names a Formation class must pass a type that creates
    // that class. The default is right for any type.
    template <class Formation = RMEntityFormation>
    std::unique_ptr<Formation> Make(RMEntityFormationType& type, uint32_t count)
    {
        return std::unique_ptr<Formation>(static_cast<Formation*>(type.CreateFormation(count)));
    }

    TestFormationBrigade& AddBrigade(float rank = -10.0f, uint32_t size = 1)
    {
        auto* brigade = new TestFormationBrigade(rank, size);
        // Adding the brigade to the list yields its entry, and the link to that entry becomes the
        // anchor by which other brigades link to it.
        brigade->SetAnchor(RMFormationOwner::TrackedLink(m_brigades.push_back(brigade)));
        return *brigade;
    }
    // Takes the brigade out of the list without detaching it first, so its neighbours' links are
    // left as they were. A brigade that is not in the list changes nothing.
    void RemoveBrigade(TestFormationBrigade& brigade)
    {
        for (auto it = m_brigades.begin(); it != m_brigades.end(); ++it)
            if (*it == &brigade)
            {
                // The loop must end here, because the iterator may not be advanced once its entry
                // is erased.
                m_brigades.erase(it);
                return;
            }
    }

    // Declared first, so it is destroyed last: the types are built with a pointer to it.
    TestApplication m_application;
    std::vector<ParsedDefinition> m_definitions;
    std::vector<std::unique_ptr<RMEntityFormationType>> m_types;
    VX5PtrList<RMFormationOwner, VX5PtrListLinkTypes::TrackedLink<RMFormationOwner>> m_brigades;
};

// Offsets of the slots, in slot order.
inline std::vector<VX5Vector> Offsets(const RMEntityFormation& formation)
{
    std::vector<VX5Vector> offsets;
    for (const RMEntityFormation::FormationPos& pos : formation.GetPositions())
        offsets.push_back(pos.offset);
    return offsets;
}

// Whether the offsets match the expected ones to within a thousandth.
inline testing::AssertionResult OffsetsNear(const std::vector<VX5Vector>& expected, const RMEntityFormation& formation)
{
    const std::vector<VX5Vector> actual = Offsets(formation);
    // The sizes are compared first, because the loop indexes both lists with the same i.
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "slots: " << actual.size() << ", expected " << expected.size();
    // Each axis is compared on its own and the first slot that differs is reported: a difference
    // of 0.0005 passes, one of 0.002 fails.
    for (size_t i = 0; i < actual.size(); ++i)
        if (std::fabs(actual[i].x - expected[i].x) > 1e-3f || std::fabs(actual[i].y - expected[i].y) > 1e-3f)
            return testing::AssertionFailure() << "slot " << i << ": (" << actual[i].x << ", " << actual[i].y
                                               << "), expected (" << expected[i].x << ", " << expected[i].y << ")";
    return testing::AssertionSuccess();
}
