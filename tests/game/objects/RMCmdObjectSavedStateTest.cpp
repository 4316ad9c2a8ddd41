// Tests of the commandable object's saved state: its keys in order, factions by name, the id check, refused names, and the round trip through XML text and Fast Infoset.
#include "game/objects/RMCmdObject.h"

#include "game/RMCmdObjectTestSupport.h"
#include "support/ThrownMessage.h"
#include "game/objects/RMCmdObjectSerializer.h"
#include "support/FastInfosetPeer.h"
#include "support/FastInfosetTrees.h"
#include "vx5/VX5Exception.h"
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
std::string Text(const VX5XMLTree& tree)
{
    std::ostringstream out;
    tree.WriteText(out, "");
    return out.str();
}

// Saves and loads go through the same serializer binding and the same element name, so a test can
// change the tree or its stored form between the two and see what the object makes of it.
class RMCmdObjectSavedState : public RMCmdObjectFixture
{
protected:
    // The object saved through its binding as the element "cmdobject" of a document.
    // Script tag "the bridge", id 0x10007, owner "blue" and captor "green".
    static void SetEveryKey(RMCmdObject& object)
    {
        object.scriptTag = L"the bridge";
        // This call is how the tests give an object its id; GetID returns the number afterwards.
        object.CheckIDConflict(0x10007);
        // Factions are held as indexes and saved as names: 1 is written as "blue" and 2 as
        // "green", while -1 stands for none.
        object.faction = 1;
        object.captorFaction = 2;
    }
    static void SaveInto(RMCmdObject& object, VX5XMLTree& root)
    {
        root.SetName(L"saved");
        VX5Serializer<RMCmdObject>().Bind(object)->SaveChild(L"cmdobject", root);
    }
    static void LoadInto(RMCmdObject& object, const VX5XMLTree& root)
    {
        const VX5XMLTree* element = root.FindChild(L"cmdobject", false);
        // A fatal assertion returns from this helper alone. The calling test runs on with an
        // object that was not loaded, so its later checks fail as well.
        ASSERT_NE(nullptr, element);
        VX5Serializer<RMCmdObject>().Bind(object)->LoadFrom(*element);
    }
    // The text of a child element.
    static std::wstring TextOf(const VX5XMLTree& element, const wchar_t* name)
    {
        std::wstring text;
        // A missing child gives an empty text, the same answer as a child without text, so this
        // helper cannot tell the two apart.
        if (const VX5XMLTree* child = element.FindChild(name, false))
            VX5Serializer<std::wstring>().Bind(text)->LoadFrom(*child);
        return text;
    }
};

TEST_F(RMCmdObjectSavedState, ShouldWriteTheFourKeysInOrderWithFactionsByName)
{
    PlainCmdObject object(App());
    SetEveryKey(object);
    VX5XMLTree root;
    SaveInto(object, root);
    const VX5XMLTree* element = root.FindChild(L"cmdobject", false);
    ASSERT_NE(nullptr, element);
    // Comparing the whole list checks the order and also that no further child was written.
    EXPECT_EQ((std::vector<std::wstring>{L"scripttag", L"faction", L"captorfaction"}), ChildNames(*element));
    // The id stands beside the element's type, as an attribute.
    ASSERT_NE(nullptr, element->GetAttribute(L"id"));
    // The attribute holds the id in decimal, so 0x10007 is written as 65543.
    EXPECT_EQ(std::to_wstring(object.GetID()), *element->GetAttribute(L"id")->GetText());
    EXPECT_EQ(L"blue", TextOf(*element, L"faction"));
    EXPECT_EQ(L"green", TextOf(*element, L"captorfaction"));
}

// The owner is written even when it is -1, because a fresh object's owner is 0 and a missing key
// could not be told from that. Script tag, captor and id are left out while they have their fresh
// values.
TEST_F(RMCmdObjectSavedState, ShouldWriteOnlyTheOwnerForAFreshObjectAndTheEmptyNameForNoOwner)
{
    PlainCmdObject object(App());
    object.faction = -1;
    VX5XMLTree root;
    SaveInto(object, root);
    const VX5XMLTree* element = root.FindChild(L"cmdobject", false);
    ASSERT_NE(nullptr, element);
    EXPECT_EQ(std::vector<std::wstring>{L"faction"}, ChildNames(*element));

    PlainCmdObject loaded(App());
    LoadInto(loaded, root);
    // A fresh object starts with owner 0, so -1 here can only come from the saved element.
    EXPECT_EQ(-1, loaded.faction);
    EXPECT_EQ(-1, loaded.captorFaction);
    EXPECT_EQ(0u, loaded.GetID());
}

struct FormCase
{
    const char* name;
    // The document as stored and read back.
    std::function<void(const VX5XMLTree&, VX5XMLTree&)> roundTrip;
};

class RMCmdObjectSavedForms : public RMCmdObjectSavedState, public testing::WithParamInterface<FormCase>
{
};

TEST_P(RMCmdObjectSavedForms, ShouldReadBackWhatItWrote)
{
    // No owner, the owner a fresh object has, and an owner together with a captor.
    for (const int32_t owner : {-1, 0, 2})
    {
        PlainCmdObject expected(App());
        VX5XMLTree saved;
        {
            // This object lives in an inner scope so that it is gone before the load, when another
            // object takes the same id. What the checks need is copied out first. The id is not
            // copied to the expected object, since two live objects would then claim it, and is
            // compared as a number instead.
            PlainCmdObject object(App());
            // The accented letter lies outside ASCII, so the tag also tests how each format
            // encodes its characters.
            object.scriptTag = L"ford \u00e9";
            // Adding 1 keeps the offset from going negative: owners -1, 0 and 2 give the ids
            // 0x10020, 0x10021 and 0x10023, a different one in each pass.
            object.CheckIDConflict(0x10020 + static_cast<uint32_t>(owner + 1));
            object.faction = owner;
            object.captorFaction = owner == 2 ? 1 : -1;
            SaveInto(object, saved);
            expected.scriptTag = object.scriptTag;
            expected.faction = object.faction;
            expected.captorFaction = object.captorFaction;
        }
        VX5XMLTree read;
        GetParam().roundTrip(saved, read);
        PlainCmdObject loaded(App());
        LoadInto(loaded, read);
        EXPECT_EQ(expected.scriptTag, loaded.scriptTag);
        EXPECT_EQ(0x10020u + static_cast<uint32_t>(owner + 1), loaded.GetID());
        EXPECT_EQ(expected.faction, loaded.faction);
        EXPECT_EQ(expected.captorFaction, loaded.captorFaction);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, RMCmdObjectSavedForms,
                         testing::Values(FormCase{"XMLText",
                                                  [](const VX5XMLTree& saved, VX5XMLTree& read)
                                                  {
                                                      std::istringstream in(Text(saved));
                                                      read.ReadText(in);
                                                  }},
                                         FormCase{"FastInfoset",
                                                  [](const VX5XMLTree& saved, VX5XMLTree& read)
                                                  {
                                                      std::ostringstream out;
                                                      saved.WriteFastInfoset(out);
                                                      // The binary document travels in a std::string,
                                                      // which carries its own length, so a zero byte
                                                      // inside does not cut it short.
                                                      std::istringstream in(out.str());
                                                      read.ReadStream(in);
                                                  }}),
                         [](const testing::TestParamInfo<FormCase>& info)
                         { return std::string(info.param.name); });

TEST_F(RMCmdObjectSavedState, ShouldWriteAFastInfosetFormThatTheReferenceReadsToTheSameTree)
{
    // The comparison needs an outside reader. Where that is not available the test is reported as
    // skipped with the reason, not as passed.
    if (!FastInfosetPeerAvailable())
        GTEST_SKIP() << FastInfosetPeerMissingReason();
    PlainCmdObject object(App());
    SetEveryKey(object);
    VX5XMLTree saved;
    SaveInto(object, saved);
    std::ostringstream document;
    saved.WriteFastInfoset(document);
    const std::vector<std::string> dumps = FastInfosetPeerDump({document.str()});
    // Fatal, because the next line reads the first dump and there must be one.
    ASSERT_EQ(1u, dumps.size());
    EXPECT_EQ(FastInfosetDumpOf(saved), dumps[0]);
}

// The two ids are 0x10006, or 65542, in the saved tree and 0x10005, or 65541, on the object. Both
// appear in decimal in the message.
TEST_F(RMCmdObjectSavedState, ShouldRefuseAnIdOtherThanTheObjectsOwnAndLeaveTheObjectAsItWas)
{
    PlainCmdObject source(App());
    source.CheckIDConflict(0x10006);
    source.faction = 2;
    VX5XMLTree root;
    SaveInto(source, root);
    PlainCmdObject other(App());
    other.CheckIDConflict(0x10005);
    EXPECT_EQ(L"Error loading cmd object. Loaded id (65542) does not match object id (65541).",
              ThrownMessage([&] { LoadInto(other, root); }));
    EXPECT_EQ(0x10005u, other.GetID());
    // The saved owner was 2. Finding the fresh 0 shows that a refused load does not leave the
    // owner changed.
    EXPECT_EQ(0, other.faction);
}

TEST_F(RMCmdObjectSavedState, ShouldTakeTheSavedIdWhenTheObjectHasNone)
{
    PlainCmdObject source(App());
    source.CheckIDConflict(0x10006);
    VX5XMLTree root;
    SaveInto(source, root);
    // The source moves on to another id before the load, so the registry entry checked below has
    // to belong to the loaded object.
    source.CheckIDConflict(0x10009);
    PlainCmdObject loaded(App());
    LoadInto(loaded, root);
    EXPECT_EQ(0x10006u, loaded.GetID());
    // The registry must lead to the loaded object too, not just the object know its id. A missing
    // entry makes at() throw, which also fails the test.
    EXPECT_EQ(&loaded, Game().GetIDRegistry().at(0x10006));
}

TEST_F(RMCmdObjectSavedState, ShouldStillReadTheIdOfAnOlderSaveFromItsChildElement)
{
    VX5XMLTree root;
    // Built by hand, because saving through the binding now writes the id as an attribute and
    // cannot produce this older form.
    auto* element = new VX5XMLTree(L"cmdobject");
    root.AddChild(element);
    auto* id = new VX5XMLTree(L"id");
    element->AddChild(id);
    uint32_t saved = 0x10008;
    VX5Serializer<uint32_t>().Bind(saved)->SaveTo(*id);
    PlainCmdObject loaded(App());
    LoadInto(loaded, root);
    EXPECT_EQ(0x10008u, loaded.GetID());
}

struct NameCase
{
    const char* name;
    // The element that carries the unknown name.
    const wchar_t* key;
};

class RMCmdObjectUnknownFactions : public RMCmdObjectSavedState, public testing::WithParamInterface<NameCase>
{
};

// A valid tag and a valid owner stand before the bad name, so a loader that stored values as it
// read them would leave a half-loaded object. All names have to be resolved before a refused load
// can leave no trace.
TEST_P(RMCmdObjectUnknownFactions, ShouldRefuseAFactionNameTheGameDoesNotKnowAndChangeNothing)
{
    VX5XMLTree root(L"saved");
    auto* element = new VX5XMLTree(L"cmdobject");
    root.AddChild(element);
    element->AddChild(new VX5XMLTree(L"scripttag", new VX5XMLCData(L"tagged")));
    element->AddChild(new VX5XMLTree(L"faction", new VX5XMLCData(L"blue")));
    // For the owner case this is a second "faction" child after the valid one, and its name must
    // be refused all the same.
    element->AddChild(new VX5XMLTree(GetParam().key, new VX5XMLCData(L"purple")));
    PlainCmdObject object(App());
    EXPECT_EQ(L"Faction not found: 'purple'.", ThrownMessage([&] { LoadInto(object, root); }));
    EXPECT_EQ(L"", object.scriptTag);
    // "blue" would have made this 1, so 0 shows that the valid owner was not kept either.
    EXPECT_EQ(0, object.faction);
    EXPECT_EQ(-1, object.captorFaction);
}

INSTANTIATE_TEST_SUITE_P(Keys, RMCmdObjectUnknownFactions,
                         testing::Values(NameCase{"Owner", L"faction"}, NameCase{"Captor", L"captorfaction"}),
                         [](const testing::TestParamInfo<NameCase>& info)
                         { return std::string(info.param.name); });

TEST_F(RMCmdObjectSavedState, ShouldReadFactionNamesWhateverTheirLetterCase)
{
    PlainCmdObject object(App());
    // The saved form of this faction is "green"; the capital letter must not matter when the name
    // is looked up.
    object.SetFactionName(L"Green");
    EXPECT_EQ(2, object.faction);
    object.SetCaptorFactionName(L"");
    EXPECT_EQ(-1, object.captorFaction);
}

struct CargoNameCase
{
    RMCmdObject::CargoType type;
    const wchar_t* name;
};

class RMCmdObjectCargoNames : public testing::TestWithParam<CargoNameCase>
{
};

// Covers both directions separately: the name written for a type, then the type read from the
// expected name and not from the text just written.
TEST_P(RMCmdObjectCargoNames, ShouldWriteAndReadTheCargoTypeByName)
{
    RMCmdObject::CargoType type = GetParam().type;
    std::wstring text;
    VX5Serializer<RMCmdObject::CargoType>().Bind(type)->ToText(text);
    EXPECT_EQ(GetParam().name, text);
    // Starts at a type other than none and supplies, so in those two cases a match has to come
    // from the reading itself.
    RMCmdObject::CargoType read = RMCmdObject::CargoOre;
    VX5Serializer<RMCmdObject::CargoType>().Bind(read)->FromText(GetParam().name);
    EXPECT_EQ(GetParam().type, read);
}

INSTANTIATE_TEST_SUITE_P(Names, RMCmdObjectCargoNames,
                         testing::Values(CargoNameCase{RMCmdObject::CargoNone, L"none"},
                                         CargoNameCase{RMCmdObject::CargoSupplies, L"supplies"},
                                         CargoNameCase{RMCmdObject::CargoOre, L"ore"}));
} // namespace
