// Tests of the saved formation record: what it writes and leaves out, the round trip through XML text and Fast Infoset, the rebuilt default and the refused records.
#include "game/units/RMFormations.h"

#include "game/units/RMEntityFormationBox.h"
#include "game/units/RMEntityFormationCircle.h"
#include "game/units/RMEntityFormationWedge.h"
#include "game/units/RMFormationTestSupport.h"
#include "support/FastInfosetPeer.h"
#include "support/FastInfosetTrees.h"
#include "support/TempFolder.h"
#include "support/ThrownMessage.h"
#include "support/XMLLint.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"
#include "support/XMLChildNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Saving, loading and looking up all go through this one slot, so the helpers below cannot
// disagree on which of a brigade's formations a test means.
constexpr uint32_t Slot = RMFormationManager::GroupTarget;

std::string TextOf(const VX5XMLTree& element)
{
    std::ostringstream out;
    element.WriteText(out, "");
    return out.str();
}


class RMFormationsTest : public RMFormationFixture
{
protected:
    // A brigade of size units that takes the type for its id.
    TestFormationBrigade& BrigadeWith(RMEntityFormationType& type, uint32_t size)
    {
        TestFormationBrigade& brigade = AddBrigade(0.0f, size);
        // The key is the type's own number. Tests reach back through the same map, where a Column
        // stands under 2 and a Wedge under 4, so a type entered under another key would not be
        // found there.
        brigade.formationTypes[type.GetFormationType()] = &type;
        return brigade;
    }
    // The brigade's slot saved as the element "formation" of a document.
    static std::unique_ptr<VX5XMLTree> Save(TestFormationBrigade& brigade)
    {
        // The caller owns the whole document. Record() hands out references into it, so the root
        // must outlive them; a temporary root, as in Record(*Save(empty)), lasts just to the end
        // of the full expression.
        auto root = std::make_unique<VX5XMLTree>();
        root->SetName(L"saved");
        auto* element = new VX5XMLTree;
        root->AddChild(element);
        element->SetName(L"formation");
        RMFormations(brigade, Slot).SaveBrigadeFormation(*element);
        return root;
    }
    static const VX5XMLTree& Record(const VX5XMLTree& root)
    {
        const VX5XMLTree* element = root.FindChild(L"formation", false);
        // EXPECT and not ASSERT, because an ASSERT can only return from a function without a
        // result.
        EXPECT_NE(nullptr, element);
        return *element;
    }
    static void Load(TestFormationBrigade& brigade, const VX5XMLTree& root)
    {
        RMFormations(brigade, Slot).LoadBrigadeFormation(Record(root));
    }
    static RMEntityFormation* Held(TestFormationBrigade& brigade)
    {
        // Null stands for an empty slot. The refusal tests rely on that to show that a failed load
        // has put nothing in place.
        return brigade.GetFormationManager().GetFormation(Slot);
    }
    // The slots match in everything stored; the loaded ones have no jitter.
    static void ExpectSameSlots(const RMEntityFormation& saved, const RMEntityFormation& loaded)
    {
        // The counts must agree first, since the loop indexes both formations by the saved count.
        // The ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(saved.GetNumPositions(), loaded.GetNumPositions());
        for (uint32_t i = 0; i < saved.GetNumPositions(); ++i)
        {
            EXPECT_EQ(saved.GetPos(i).offset, loaded.GetPos(i).offset);
            EXPECT_EQ(saved.GetPos(i).dir, loaded.GetPos(i).dir);
            EXPECT_EQ(saved.GetPos(i).rank, loaded.GetPos(i).rank);
            EXPECT_EQ(saved.GetPos(i).flags, loaded.GetPos(i).flags);
            // Compared with zero rather than with the saved slot: whatever jitter the saved
            // formation had, the loaded one must start without any.
            EXPECT_EQ(VX5Vector(0.0f, 0.0f), loaded.GetPos(i).jitter);
        }
    }
};

TEST_F(RMFormationsTest, ShouldWriteTheTypeNameMeasurementsAndSlotsWithDefaultsLeftOut)
{
    TestFormationBrigade& brigade = BrigadeWith(Box("<formationtype>Column</formationtype>"), 2);
    brigade.GetFormationManager().SetFormation(Slot, Make(*brigade.formationTypes[2], 2));
    const auto root = Save(brigade);
    const VX5XMLTree& record = Record(*root);
    ASSERT_NE(nullptr, record.GetAttribute(L"formtype"));
    EXPECT_EQ(L"Column", *record.GetAttribute(L"formtype")->GetText());
    // This brigade is not in a container, so its record carries the full measurements and slots.
    // The test with inContainer set shows the other form.
    EXPECT_EQ(nullptr, record.GetAttribute(L"usedefault"));
    // The order counts as well as the names: measurements first, then one "pos" for each slot,
    // then one "rowunits" for each row. Two units in a Column stand one behind the other, which
    // gives two slots and two rows.
    EXPECT_EQ((std::vector<std::wstring>{L"width", L"length", L"colspace", L"rowspace", L"pos", L"pos", L"rowunits",
                                         L"rowunits"}),
              ChildNames(record));
    for (const VX5XMLElement* child : record.GetChildren())
        if (child->AsTree()->GetName() == L"pos")
        {
            // Direction, rank and flags still have their defaults here, so a slot is written with
            // its offset alone.
            EXPECT_EQ(std::vector<std::wstring>{L"offset"}, ChildNames(*child->AsTree()));
        }
}

struct FormCase
{
    const char* name;
    // Carries the saved document through one format into an empty tree. The test body stays the
    // same for both formats, and a new format needs just another FormCase.
    std::function<void(const VX5XMLTree&, VX5XMLTree&)> reread;
};

class RMFormationsForms : public RMFormationsTest, public testing::WithParamInterface<FormCase>
{
};

TEST_P(RMFormationsForms, ShouldReadEveryShapeBackEqual)
{
    // The three types differ on purpose: a staggered box with random offsets, a circle with a
    // start radius and an open wedge. Together they cover the stored values that not every shape
    // has.
    RMEntityFormationType& box = Box("<staggered>true</staggered><random>0.1 0.1</random>");
    RMEntityFormationType& circle = Circle("<formationtype>Ring</formationtype><minrows>1</minrows>");
    RMEntityFormationType& wedge = Wedge("<formationtype>Wedge</formationtype><open>true</open>");
    for (RMEntityFormationType* type : {&box, &circle, &wedge})
    {
        TestFormationBrigade& brigade = BrigadeWith(*type, 9);
        auto formation = Make(*type, 9);
        // Rank and flags are only stored; give two slots values of their own.
        std::vector<RMEntityFormation::FormationPos> positions = formation->GetPositions();
        positions[1].rank = 3;
        positions[2].flags = 0x11;
        // Taken before the slots are replaced. The check after SetStoredPositions then shows that
        // storing positions leaves the measurements alone.
        const float width = formation->GetWidth();
        formation->SetStoredPositions(positions);
        // A start radius exists only on the circle; for box and wedge the cast gives null and the
        // step is skipped. The value must not be zero, because a zero radius is left out of the
        // record and its round trip would prove nothing.
        if (auto* ring = dynamic_cast<RMEntityFormationCircle*>(formation.get()))
            ring->SetStartRadius(0.75f);
        ASSERT_FLOAT_EQ(width, formation->GetWidth());
        brigade.GetFormationManager().SetFormation(Slot, std::move(formation));
        // The formation has been moved into the manager, so the local pointer is empty from here
        // on and the saved state is read through the slot.
        const RMEntityFormation& saved = *Held(brigade);
        const auto root = Save(brigade);

        VX5XMLTree read;
        GetParam().reread(*root, read);
        // The loading brigade has one unit while the record was made for nine. The nine slots
        // expected below can therefore come only from the record, not from a fresh layout for the
        // brigade's own size.
        TestFormationBrigade& other = BrigadeWith(*type, 1);
        Load(other, read);
        const RMEntityFormation* loaded = Held(other);
        ASSERT_NE(nullptr, loaded);
        EXPECT_TRUE(saved.IsEqual(*loaded)) << type->GetFormationType();
        EXPECT_EQ(saved.GetColSpace(), loaded->GetColSpace());
        EXPECT_EQ(saved.GetRowSpace(), loaded->GetRowSpace());
        EXPECT_EQ(saved.GetWidth(), loaded->GetWidth());
        EXPECT_EQ(saved.GetLength(), loaded->GetLength());
        // Loading also sets the target width to the stored width, so the restored formation does
        // not start out wanting another one.
        EXPECT_EQ(saved.GetWidth(), loaded->GetTargetWidth());
        EXPECT_EQ(9u, loaded->GetSize());
        ExpectSameSlots(saved, *loaded);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, RMFormationsForms,
                         testing::Values(FormCase{"XMLText",
                                                  [](const VX5XMLTree& saved, VX5XMLTree& read)
                                                  {
                                                      std::istringstream in(TextOf(saved));
                                                      read.ReadText(in);
                                                  }},
                                         FormCase{"FastInfoset",
                                                  [](const VX5XMLTree& saved, VX5XMLTree& read)
                                                  {
                                                      std::ostringstream out;
                                                      // The encoding is binary. The string between the two
                                                      // streams keeps its length, so zero bytes inside the
                                                      // document do not cut it short.
                                                      saved.WriteFastInfoset(out);
                                                      std::istringstream in(out.str());
                                                      read.ReadStream(in);
                                                  }}),
                         [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST_F(RMFormationsTest, ShouldWriteARecordThatTheIndependentReadersRead)
{
    TestFormationBrigade& brigade = BrigadeWith(Wedge("<formationtype>Wedge</formationtype>"), 6);
    brigade.GetFormationManager().SetFormation(Slot, Make(*brigade.formationTypes[4], 6));
    const auto root = Save(brigade);
    TempFolder folder;
    folder.Write("formation.xml", TextOf(*root));
    // With --noout xmllint prints no document, so what it reports is its verdict on the text and
    // its errors.
    const XMLLintRun lint = RunXMLLint({"--noout"}, folder.Path() / "formation.xml");
    EXPECT_TRUE(lint.succeeded) << lint.errors;
    // The peer comes with the project's dependencies; without it the check must fail, not pass.
    ASSERT_TRUE(FastInfosetPeerAvailable()) << FastInfosetPeerMissingReason();
    std::ostringstream document;
    root->WriteFastInfoset(document);
    const std::vector<std::string> dumps = FastInfosetPeerDump({document.str()});
    // One document went in, so one dump must come out; checked before dumps[0] is read.
    ASSERT_EQ(1u, dumps.size());
    // The peer decodes the bytes on its own, and its dump is compared with one made straight from
    // the tree. A mistake shared by the project's writer and reader would pass the round trip
    // above but not this.
    EXPECT_EQ(FastInfosetDumpOf(*root), dumps[0]);
}

TEST_F(RMFormationsTest, ShouldLeaveOutZeroMaxColsAndStartRadius)
{
    RMEntityFormationType& wedge = Wedge("<formationtype>Wedge</formationtype>");
    TestFormationBrigade& empty = BrigadeWith(wedge, 0);
    empty.GetFormationManager().SetFormation(Slot, Make(wedge, 0));
    // Without units there are no slots and no rows, so neither "pos" nor "rowunits" appears, and a
    // zero maximum of columns is not written either. The four measurements are written all the
    // same.
    EXPECT_EQ((std::vector<std::wstring>{L"width", L"length", L"colspace", L"rowspace"}),
              ChildNames(Record(*Save(empty))));

    RMEntityFormationType& circle = Circle("<formationtype>Circle</formationtype>");
    TestFormationBrigade& ring = BrigadeWith(circle, 1);
    ring.GetFormationManager().SetFormation(Slot, Make(circle, 1));
    const auto root = Save(ring);
    EXPECT_EQ((std::vector<std::wstring>{L"width", L"length", L"colspace", L"rowspace", L"pos", L"rowunits"}),
              ChildNames(Record(*root)));
    // Loaded into the brigade it was saved from, so the load also has to replace a formation
    // already in the slot. The radius missing from the record must read back as 0.
    Load(ring, *root);
    EXPECT_FLOAT_EQ(0.0f, static_cast<RMEntityFormationCircle*>(Held(ring))->GetStartRadius());
}

TEST_F(RMFormationsTest, ShouldRebuildTheFormationOfABrigadeHeldInAContainer)
{
    RMEntityFormationType& type = Box();
    TestFormationBrigade& brigade = BrigadeWith(type, 7);
    // This flag alone switches the save to the short form: the "usedefault" attribute and the row
    // sizes, without measurements or slots.
    brigade.inContainer = true;
    auto formation = Make<RMEntityFormationBox>(type, 7);
    // Seven units end up in rows of 3, 3 and 1, hence three "rowunits" in the record. The
    // arrangement is made by hand so that the stored rows are known and can be told apart after
    // the load.
    formation->ArrangeUnits(3, 3);
    brigade.GetFormationManager().SetFormation(Slot, std::move(formation));
    const auto root = Save(brigade);
    const VX5XMLTree& record = Record(*root);
    ASSERT_NE(nullptr, record.GetAttribute(L"usedefault"));
    EXPECT_EQ((std::vector<std::wstring>{L"rowunits", L"rowunits", L"rowunits"}), ChildNames(record));

    TestFormationBrigade& other = BrigadeWith(type, 7);
    Load(other, *root);
    // A static_cast of null stays null, so the check on the next line still catches an empty slot.
    const auto* loaded = static_cast<RMEntityFormationBox*>(Held(other));
    ASSERT_NE(nullptr, loaded);
    // A fresh layout of the brigade's size, with the stored rows.
    EXPECT_EQ(7u, loaded->GetNumPositions());
    EXPECT_EQ((std::vector<uint32_t>{3, 3, 1}), loaded->GetRowUnits());
}

TEST_F(RMFormationsTest, ShouldRefuseAnEmptySlotAndRecordsTheBrigadeTypeCannotRebuild)
{
    RMEntityFormationType& type = Box();
    TestFormationBrigade& brigade = BrigadeWith(type, 2);
    // Nothing has been put into the slot yet, so the save itself must refuse. The formation is set
    // only after this check.
    EXPECT_EQ(L"This should never happen; the save code assumes that the object has been initialized.  Did you "
              "specify .Default() for the serializer object?",
              ThrownMessage([&] { Save(brigade); }));

    brigade.GetFormationManager().SetFormation(Slot, Make(type, 2));
    // "line" differs from the type's real name, "Line", just in its first letter, which shows that
    // names are matched with their case.
    for (const char* name : {"Square", "line", ""})
    {
        auto root = Save(brigade);
        // Record() gives a const view, but the tree behind it was not created const, so it may be
        // changed. The new value takes the place of the name the save wrote.
        const_cast<VX5XMLTree&>(Record(*root)).SetAttribute(L"formtype", new VX5XMLCData(VX5ToWide(name)));
        TestFormationBrigade& other = BrigadeWith(type, 2);
        EXPECT_EQ(VX5ToWide(std::string("Error loading brigade. ") + name + " formation is not defined."),
                  ThrownMessage([&] { Load(other, *root); }));
        // The refusal comes before anything reaches the slot, so the brigade is left as it was.
        EXPECT_EQ(nullptr, Held(other));
    }

    // A type that makes no entity.
    RMEntityFormationType plain(&m_application, nullptr);
    TestFormationBrigade& broken = AddBrigade(0.0f, 2);
    // Entered under 1, the number of Line, so the record's name is found and the load gets as far
    // as creating the entity. That step is the one that has to fail here, not the look-up.
    broken.formationTypes[1] = &plain;
    EXPECT_EQ(L"Error creating brigade formation entity: Line", ThrownMessage([&] { Load(broken, *Save(brigade)); }));
    EXPECT_EQ(nullptr, Held(broken));
    // A load that fails half-way must not leave a use counted on the type.
    EXPECT_EQ(0, plain.GetUseCount());
}
} // namespace
