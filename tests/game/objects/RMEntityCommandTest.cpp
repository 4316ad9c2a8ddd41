// Tests of commands: the error texts read from "commanderrors.xnt", and commands made from the sample game's types with their targets, variables, path requests and saved form.
#include "game/objects/RMEntityCommand.h"

#include "game/objects/RMCommandTestSupport.h"
#include "game/settlements/RMRaidNode.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMCommandKeys.h"
#include "support/FastInfosetPeer.h"
#include "support/FastInfosetTrees.h"
#include "support/ThrownMessage.h"
#include "support/XMLTreeCompare.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Serializer.h"
#include "vx5/types/VX5SznMap.h"

#include "support/EntityTestSupport.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <bit>
#include <sstream>
#include <string>

namespace
{
// Checks the static table that binds command errors to language strings, and then single commands:
// their targets, variables, path requests and saved form. The first fixture writes a commanderrors
// file at this path under a temporary folder and loads it through an application rooted there. The
// second makes commands from the sample game's types and keeps the raid nodes and path requests
// they point to, since commands hold links and counted references to them. Saved commands go
// through XML text and Fast Infoset and are compared as trees, as text and as octets.
constexpr const char* Path = "resources/data/commanderrors.xnt";

const char* const GameNames[] = {"Blocked",          "Gold",          "Later",
                                 "Strings::Blocked", "Strings::Gold", "Strings::Later"};

class RMEntityCommandTest : public testing::Test
{
protected:
    // Empties the static error table, so that bindings from an earlier test cannot answer here,
    // and registers the names the files refer to. Names have to be known before Load, which turns
    // each into its index.
    RMEntityCommandTest()
    {
        RMEntityCommand::ClearCommandErrors();
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(GameNames, {});
    }
    ~RMEntityCommandTest() override { RMEntityCommand::ClearCommandErrors(); }

    uint32_t Index(const char* name) const
    {
        return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
    }
    // The file has to be written before this call. The application is needed just for the reading;
    // the bindings remain in the static table after it is gone.
    void Load()
    {
        TestApplication application(m_folder.WideText());
        RMEntityCommand::LoadCommandErrors(&application);
    }

    ScopedLanguageTables m_tables;
    TempFolder m_folder;
};

TEST_F(RMEntityCommandTest, ShouldBindEachErrorKeyToTheStringItNames)
{
    // The second key is in mixed case and must still be found. The third element has a valid key
    // but another element name, so its error must stay unbound.
    m_folder.Write(Path, "<?xml version=\"1.0\"?>\n<commanderrors>\n"
                         "  <string cmderr=\"cmderrterrainblocked\">Strings::Blocked</string>\n"
                         "  <string cmderr=\"CmdErrInsufficientGold\">Strings::Gold</string>\n"
                         "  <other cmderr=\"cmderrincombat\">Strings::Later</other>\n"
                         "</commanderrors>\n");
    Load();
    EXPECT_EQ(Index("Strings::Blocked"), RMEntityCommand::GetErrorTextIndex(1));
    EXPECT_EQ(Index("Strings::Gold"), RMEntityCommand::GetErrorTextIndex(9));
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(29)) << "children of other names are passed over";
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(0));
    // Numbers with nothing bound to them, a negative one included, answer 0 instead of raising.
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(52));
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(-1));
}

TEST_F(RMEntityCommandTest, ShouldLetALaterStringReplaceAnEarlierAndAnEmptyOneBindNothing)
{
    // Error 38 is bound twice and keeps the later string. The empty text for error 29 is accepted
    // without an error and leaves it at 0.
    m_folder.Write(Path, "<?xml version=\"1.0\"?>\n<commanderrors>\n"
                         "  <string cmderr=\"cmderrtrademinecity\">Strings::Gold</string>\n"
                         "  <string cmderr=\"cmderrtrademinecity\">Strings::Later</string>\n"
                         "  <string cmderr=\"cmderrincombat\"></string>\n"
                         "</commanderrors>\n");
    Load();
    EXPECT_EQ(Index("Strings::Later"), RMEntityCommand::GetErrorTextIndex(38));
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(29));
}

TEST_F(RMEntityCommandTest, ShouldLeaveTheTableAsItIsWithoutAFileOrWithoutItsRoot)
{
    // Nothing has been written yet, so this first load finds no file and must pass quietly. The
    // second finds a file whose root is not commanderrors, and its valid key must not be bound
    // either.
    Load();
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(1));
    m_folder.Write(Path,
                   "<?xml version=\"1.0\"?>\n<errors><string cmderr=\"cmderrterrainblocked\">Strings::Blocked"
                   "</string></errors>\n");
    Load();
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(1));
}

TEST_F(RMEntityCommandTest, ShouldRefuseAKeyThatNamesNoError)
{
    m_folder.Write(Path, "<?xml version=\"1.0\"?>\n<commanderrors>\n"
                         "  <string cmderr=\"cmderrnosuchthing\">Strings::Blocked</string>\n"
                         "</commanderrors>\n");
    // An unknown key is an error, unlike a child with another element name, which is passed over.
    EXPECT_THROW(Load(), VX5Exception);
}

TEST_F(RMEntityCommandTest, ShouldBindTheSampleGamesErrorsToItsLanguageFile)
{
    m_folder.Write(Path, ReadWholeFile(SampleGameDir() / "Resources/data/commanderrors.xnt"));
    VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
    // The reference is to the shared table, so this assignment drops the names the fixture
    // registered. The language file then fills it alone, and it must do so before Load looks up
    // the names.
    table = VX5Language();
    table.LoadLanguageFile((SampleGameDir() / "Resources/Entities/language.str").string(), "en");
    Load();
    EXPECT_EQ(table.FindIndex("CmdErrInsufficientGold"), RMEntityCommand::GetErrorTextIndex(9));
    EXPECT_EQ(table.FindIndex("CmdErrNotSupported"), RMEntityCommand::GetErrorTextIndex(6)) << "bound twice";
    EXPECT_EQ(table.FindIndex("CmdErrInCombat"), RMEntityCommand::GetErrorTextIndex(29)) << "a key in capitals";
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(16)) << "an empty text";
    // These codes are checked for having some string, without saying which.
    for (const int32_t code : {1, 4, 17, 19, 22, 23, 24, 28, 30, 35, 37, 39, 40, 41, 42, 46, 47, 48, 50, 51})
        EXPECT_NE(0u, RMEntityCommand::GetErrorTextIndex(code)) << code;
}
} // namespace

// Commands made from the sample game's types: targets, variables, path requests and the saved form.
namespace
{
using Data = RMEntityCommandType::RMCommandVariableData;

// A raid node whose anchor point tells the command number it was asked for.
class AnchoredNode : public RMRaidNode
{
public:
    // RMWorldObject is a virtual base, so the most derived class has to construct it; the
    // initialiser in RMRaidNode is not used for it.
    explicit AnchoredNode(RMApp* application) : RMWorldObject(application), RMRaidNode(application) {}
    // Puts the command number into x, so a target point shows which number was passed: 8 gives (8,
    // 20).
    VX5Vector GetAnchorPoint(int32_t command) const override { return VX5Vector(static_cast<float>(command), 20.0f); }
};

class RMEntityCommandInstanceTest : public RMCommandFixture
{
protected:
    // The game's list holds plain pointers to the nodes, so they are taken out before m_nodes
    // destroys them. Nodes that a test has already removed are simply not found again.
    ~RMEntityCommandInstanceTest() override
    {
        for (auto& node : m_nodes)
            Remove(*node);
    }

    // A request for the way from start to end, owned by the test, with the one reference that the
    // path finder hands its requester.
    RMPathRequest* Request(const VX5Vector& start, const VX5Vector& end)
    {
        m_requests.push_back(std::make_unique<RMPathRequest>(nullptr));
        m_requests.back()->Begin(start, end, nullptr, nullptr, false, 1.0f, false, false, false);
        m_requests.back()->AddRef();
        // The pointer stays valid when later requests make the vector grow, because the vector
        // moves its unique pointers and not the requests.
        return m_requests.back().get();
    }

    // A node of the game's raid-node list with that id, and the link to it.
    RMEntityCommand::TargetLink Node(uint32_t id)
    {
        m_nodes.push_back(std::make_unique<AnchoredNode>(App()));
        AnchoredNode& node = *m_nodes.back();
        // The id is what a saved command stores for its target, so loading can find this node
        // again by it.
        node.CheckIDConflict(id);
        return RMEntityCommand::TargetLink(Game().GetRaidNodes().push_back(&node));
    }
    // Takes the node out of the game, as when it is destroyed: links to it fall empty.
    void Remove(AnchoredNode& node)
    {
        for (auto entry = Game().GetRaidNodes().begin(); entry != Game().GetRaidNodes().end(); ++entry)
            if (*entry == &node)
            {
                // Erasing invalidates the iterator, so the loop is left at once instead of
                // stepping on.
                Game().GetRaidNodes().erase(entry);
                return;
            }
    }

    std::unique_ptr<RMEntityCommand> Load(const VX5XMLTree& element) { return RMEntityCommand::LoadFrom(App(), element); }
    // SaveTo writes into an element its caller provides, so the element's name is chosen here and
    // not by the command.
    static std::unique_ptr<VX5XMLTree> Saved(const RMEntityCommand& command)
    {
        auto element = std::make_unique<VX5XMLTree>(L"command");
        command.SaveTo(*element);
        return element;
    }
    static std::unique_ptr<VX5XMLTree> Parsed(const std::string& text)
    {
        auto tree = std::make_unique<VX5XMLTree>();
        std::istringstream in(text);
        tree->ReadText(in);
        return tree;
    }
    static std::string Text(const VX5XMLTree& tree)
    {
        std::ostringstream out;
        tree.WriteText(out, "");
        return out.str();
    }

    // Owns the nodes, while the game's list just points to them. A test can therefore take a node
    // out of the game with its object still alive, and links must fall empty all the same.
    std::vector<std::unique_ptr<AnchoredNode>> m_nodes;
    std::vector<std::unique_ptr<RMPathRequest>> m_requests;
};

TEST_F(RMEntityCommandInstanceTest, ShouldStartWithItsTargetAndTheFreshValues)
{
    const RMEntityCommand::TargetLink target = Node(0x10010);
    const std::unique_ptr<RMEntityCommand> command =
        RMEntityCommand::CreateCommand(App(), "attack", &target, VX5Vector(1.0f, 2.0f), VX5Vector(0.0f, 1.0f), true);
    EXPECT_EQ(m_nodes.back().get(), command->GetTarget().Get());
    EXPECT_EQ(VX5Vector(1.0f, 2.0f), command->GetTargetOffset());
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), command->GetTargetDir());
    EXPECT_TRUE(command->IsTargetChosen());
    // A fresh command starts its progress day at -5, not 0.
    EXPECT_EQ(-5.0f, command->GetLastProgressDay());
    EXPECT_EQ(0u, command->GetError());
    EXPECT_FALSE(command->HasError());
    EXPECT_TRUE(command->GetVariables().empty());
    // The anchor for "Attack" (8) plus the offset.
    EXPECT_EQ(VX5Vector(9.0f, 22.0f), command->GetTargetPoint());
    command->SetError(29);
    EXPECT_TRUE(command->HasError());
}

TEST_F(RMEntityCommandInstanceTest, ShouldAimAtItsOffsetOnceTheTargetIsGone)
{
    const RMEntityCommand::TargetLink target = Node(0x10011);
    const std::unique_ptr<RMEntityCommand> command =
        RMEntityCommand::CreateCommand(App(), "move", &target, VX5Vector(3.0f, 4.0f), VX5Vector(), false);
    // With the node out of the list there is no anchor to add, so the target point is the bare
    // offset (3, 4).
    Remove(*m_nodes.back());
    EXPECT_EQ(nullptr, command->GetTarget().Get());
    EXPECT_EQ(VX5Vector(3.0f, 4.0f), command->GetTargetPoint());
}

TEST_F(RMEntityCommandInstanceTest, ShouldRefuseATypeThatIsNoCommand)
{
    EXPECT_THROW(Command("teleport"), VX5Exception);
    // This type does exist, but under another class. The lookup must refuse it just as it refuses
    // a name that is not defined at all.
    Entities().DefineType({.className = "guiwindow", .typeName = "notacommand"});
    EXPECT_THROW(Command("notacommand"), VX5Exception) << "no command type of that name";
}

TEST_F(RMEntityCommandInstanceTest, ShouldAddToAVariableFromItsDefaultAndKeepWhatItAdded)
{
    const std::unique_ptr<RMEntityCommand> command = Command("construct");
    // The variable does not exist yet, so the sum starts from the default: 0 + 0.25. The next call
    // finds 0.25 stored and ignores its default, giving 0.75. The third passes no default, which
    // is allowed because the variable is there by then, and reaches 1.0.
    command->AddToVariable(RMEntityCommandType::VariableWorkDone, 0.25f, Data::FromFloats(0.0f));
    EXPECT_EQ(0.25f, command->GetVariableValue(RMEntityCommandType::VariableWorkDone).GetFloat());
    command->AddToVariable(RMEntityCommandType::VariableWorkDone, 0.5f, Data::FromFloats(0.0f));
    EXPECT_EQ(0.75f, command->GetVariableValue(RMEntityCommandType::VariableWorkDone).GetFloat());
    command->AddToVariable(RMEntityCommandType::VariableWorkDone, 0.25f);
    EXPECT_EQ(1.0f, command->GetVariable(RMEntityCommandType::VariableWorkDone).GetFloat());
    EXPECT_EQ(L"Command variable not found and no default value was given.",
              ThrownMessage([&] { command->AddToVariable(RMEntityCommandType::VariableBribeCost, 1.0f); }));
}

TEST_F(RMEntityCommandInstanceTest, ShouldStoreADefaultOnlyWhereItIsAskedFor)
{
    const std::unique_ptr<RMEntityCommand> command = Command("siege");
    const Data engaged = Data::FromInt(7);
    // GetVariableValue hands back the default as a value and stores nothing, so the GetVariable
    // call after it still raises. GetVariable with a default does store it, as the reference it
    // returns needs something to refer to.
    EXPECT_EQ(engaged, command->GetVariableValue(RMEntityCommandType::VariableEngagedEnemy, engaged));
    EXPECT_EQ(L"Command variable not found and no default value was given.",
              ThrownMessage([&] { command->GetVariable(RMEntityCommandType::VariableEngagedEnemy); }))
        << "the value's default is not stored";
    // This message differs from that of GetVariable: it names the variable by number and the
    // command by its type.
    EXPECT_EQ(L"Command variable (20) not found in Siege and no default value was given.",
              ThrownMessage([&] { command->GetVariableValue(RMEntityCommandType::VariableEngagedEnemy); }));
    // The reference's default is stored, and writing through it changes the variable.
    command->GetVariable(RMEntityCommandType::VariableDir, Data::FromFloats(0.0f, 1.0f)).SetFloat(0, 0.5f);
    Data found;
    ASSERT_TRUE(command->FindVariable(RMEntityCommandType::VariableDir, found));
    EXPECT_EQ(Data::FromFloats(0.5f, 1.0f), found);
    // Setting replaces the whole value, not just the first slot: the 1.0 that was in the second
    // slot must be gone.
    command->SetVariable(RMEntityCommandType::VariableDir, Data::FromInt(3));
    EXPECT_EQ(Data::FromInt(3), command->GetVariable(RMEntityCommandType::VariableDir));
    command->RemoveVariable(RMEntityCommandType::VariableDir);
    // The second removal finds nothing and must pass without raising.
    command->RemoveVariable(RMEntityCommandType::VariableDir);
    found = Data::FromInt(9);
    EXPECT_FALSE(command->FindVariable(RMEntityCommandType::VariableDir, found));
    EXPECT_EQ(Data::FromInt(9), found) << "a missing variable leaves the output alone";
}

TEST_F(RMEntityCommandInstanceTest, ShouldHandItsPathRequestsToItsCloneAndReleaseEachOnce)
{
    // Each request has the requester's reference, which AddPathRequest hands to the command
    // without adding another. With the test's own reference on top, the count is 2.
    RMPathRequest* first = Request(VX5Vector(0.0f, 0.0f), VX5Vector(5.0f, 0.0f));
    RMPathRequest* second = Request(VX5Vector(1.0f, 1.0f), VX5Vector(6.0f, 1.0f));
    // The test keeps one reference of its own to count with.
    first->AddRef();
    second->AddRef();
    {
        const RMEntityCommand::TargetLink target = Node(0x10012);
        std::unique_ptr<RMEntityCommand> command =
            RMEntityCommand::CreateCommand(App(), "createtraderoute", &target, VX5Vector(), VX5Vector(), true);
        command->AddPathRequest(0x10001, first);
        command->AddPathRequest(0x10002, second);
        command->SetVariable(RMEntityCommandType::VariableStartNodeId, Data::FromInt(4));
        command->SetError(40);
        command->SetLastProgressDay(12.0f);
        // Clone moves the path requests out of the source instead of sharing them. The source is
        // left without any, so its destructor has nothing to release.
        const std::unique_ptr<RMEntityCommand> copy(command->Clone());
        EXPECT_FALSE(command->HasPathRequests(0x10001));
        EXPECT_FALSE(command->HasPathRequests(0x10002));
        EXPECT_TRUE(copy->HasPathRequests(0x10001));
        EXPECT_TRUE(copy->HasPathRequests(0x10002));
        EXPECT_EQ(command->GetTarget().Get(), copy->GetTarget().Get());
        EXPECT_TRUE(copy->IsTargetChosen());
        EXPECT_EQ(Data::FromInt(4), copy->GetVariable(RMEntityCommandType::VariableStartNodeId));
        // The error and the progress day are not carried over: the source has 40 and 12, while the
        // copy starts with the fresh values 0 and -5.
        EXPECT_EQ(0u, copy->GetError());
        EXPECT_EQ(-5.0f, copy->GetLastProgressDay());
        // Still 2 with both commands alive: the reference changed hands and none was added. A
        // count of 3 would mean that the requests were shared.
        EXPECT_EQ(2, first->GetRefCount());
    }
    EXPECT_EQ(1, first->GetRefCount()) << "released once, by the copy";
    EXPECT_EQ(1, second->GetRefCount());
    first->Release();
    second->Release();
}

TEST_F(RMEntityCommandInstanceTest, ShouldReleaseTakeAndAnswerForThePathRequestsOfEachKey)
{
    RMPathRequest* failed = Request(VX5Vector(), VX5Vector(2.0f, 3.0f));
    RMPathRequest* found = Request(VX5Vector(), VX5Vector(8.0f, 9.0f));
    RMPathRequest* taken = Request(VX5Vector(), VX5Vector());
    // Raises each count to 2, one for the command and one for the test, so that a release by the
    // command shows as a drop to 1.
    for (RMPathRequest* request : {failed, found, taken})
        request->AddRef();
    // The three requests end up in different states: this one finished as failed, the next
    // finished with a line, and the third not finished at all.
    failed->Finish(true, nullptr);
    auto line = std::make_unique<VX5LineSegment>();
    line->SetPoints(1.0f, 2.0f, 4.0f, 6.0f);
    found->Finish(false, std::move(line));

    const std::unique_ptr<RMEntityCommand> command = Command("move");
    command->AddPathRequest(1, failed);
    command->AddPathRequest(2, found);
    command->AddPathRequest(3, taken);
    EXPECT_TRUE(command->HasFailedPathRequest());
    // The end point comes from the request itself, so it is known even though the search failed. A
    // key without requests gives the zero vector.
    EXPECT_EQ(VX5Vector(2.0f, 3.0f), command->GetPathEndPoint(1));
    EXPECT_EQ(VX5Vector(), command->GetPathEndPoint(4));
    VX5Vector start(-1.0f, -1.0f);
    EXPECT_FALSE(command->GetPathStart(1, start)) << "no path found for it";
    EXPECT_TRUE(command->GetPathStart(2, start));
    // The start is the first point of the line found, (1, 2), and not the zero start with which
    // the request was made.
    EXPECT_EQ(VX5Vector(1.0f, 2.0f), start);
    EXPECT_FALSE(command->GetPathStart(4, start));

    command->ReleasePathRequests(1);
    EXPECT_EQ(1, failed->GetRefCount());
    EXPECT_FALSE(command->HasPathRequests(1));
    // The failed request was the one just released. A request that has not finished does not count
    // as failed.
    EXPECT_FALSE(command->HasFailedPathRequest());
    command->ReleasePathRequests(1);
    EXPECT_EQ(1, failed->GetRefCount()) << "a key released twice releases nothing more";

    // Taking removes the list from the command and passes its reference to the caller, who must
    // release it. That is why the count stays at 2 and why taken stands twice in the last loop,
    // while the other two are released once.
    const RMEntityCommand::PathRequestList list = command->TakePathRequests(3);
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(taken, list.front());
    EXPECT_EQ(2, taken->GetRefCount()) << "taken, not released";
    EXPECT_TRUE(command->TakePathRequests(3).empty());
    EXPECT_TRUE(command->GetPathRequests(5).empty());

    command->ReleaseAllPathRequests();
    EXPECT_EQ(1, found->GetRefCount());
    EXPECT_FALSE(command->HasPathRequests(2));
    for (RMPathRequest* request : {failed, found, taken, taken})
        request->Release();
}

// The siege type answers true even when asked without information, but it must have a target and
// raises without one. The attack type answers false with no target set, so it must not raise over
// that.
TEST_F(RMEntityCommandInstanceTest, ShouldUseASiegeFormationOnlyWhenItsTypeSaysAlwaysAndItHasATarget)
{
    const RMEntityCommand::TargetLink target = Node(0x10013);
    const std::unique_ptr<RMEntityCommand> siege =
        RMEntityCommand::CreateCommand(App(), "siege", &target, VX5Vector(), VX5Vector(), true);
    EXPECT_TRUE(siege->UsesSiegeFormation(false));
    EXPECT_FALSE(Command("attack")->UsesSiegeFormation(true));
    EXPECT_EQ(L"Siege command does not have target obj.",
              ThrownMessage([&] { Command("siege")->UsesSiegeFormation(false); }));
    Remove(*m_nodes.back());
    EXPECT_THROW(siege->UsesSiegeFormation(false), VX5Exception) << "a target that is gone is none";
}

// The saved form read back from XML text and from Fast Infoset.
enum class Form
{
    Text,
    FastInfoset,
};

class RMEntityCommandSavedForm : public RMEntityCommandInstanceTest, public testing::WithParamInterface<Form>
{
protected:
    // Writes the tree in the form under test and reads it back, so what is loaded has gone through
    // real text or octets and is not the tree that was saved.
    std::unique_ptr<VX5XMLTree> ThroughForm(const VX5XMLTree& tree) const
    {
        return GetParam() == Form::Text ? Parsed(Text(tree)) : FastInfosetRead(FastInfosetWrite(tree));
    }
};

TEST_P(RMEntityCommandSavedForm, ShouldReadBackEveryMemberWithFloatsAsTheirBits)
{
    const RMEntityCommand::TargetLink target = Node(0x10020);
    const std::unique_ptr<RMEntityCommand> command =
        RMEntityCommand::CreateCommand(App(), "siege", &target, VX5Vector(1.5f, -2.0f), VX5Vector(0.0f, -1.0f), true);
    command->SetLastProgressDay(3.25f);
    // The variables cover one float, three floats, integers, a negative integer and a raw value
    // whose first word has all bits set. They are stored as bits, so the maps are compared for
    // equality and not within a tolerance.
    command->SetVariable(RMEntityCommandType::VariableWorkDone, Data::FromFloats(0.75f));
    command->SetVariable(RMEntityCommandType::VariableDir, Data::FromFloats(-0.5f, 0.25f, -1.0f));
    command->SetVariable(RMEntityCommandType::VariableSiegeBesiegers, Data::FromInt(6));
    command->SetVariable(RMEntityCommandType::VariableSiegeEngineering, Data::FromFloats(2.5f));
    command->SetVariable(RMEntityCommandType::VariableBrigadeIndex, Data::FromInt(-3));
    command->SetVariable(RMEntityCommandType::VariableUnknown, Data{{0xFFFFFFFFu, 1u, 2u}});
    const std::unique_ptr<VX5XMLTree> saved = Saved(*command);

    const std::unique_ptr<RMEntityCommand> loaded = Load(*ThroughForm(*saved));
    EXPECT_EQ(&Type("siege"), loaded->GetType());
    EXPECT_EQ(m_nodes.back().get(), loaded->GetTarget().Get());
    EXPECT_EQ(VX5Vector(1.5f, -2.0f), loaded->GetTargetOffset());
    EXPECT_EQ(VX5Vector(0.0f, -1.0f), loaded->GetTargetDir());
    EXPECT_TRUE(loaded->IsTargetChosen());
    EXPECT_EQ(3.25f, loaded->GetLastProgressDay());
    EXPECT_EQ(command->GetVariables(), loaded->GetVariables());
    // Saving the loaded command again must give the same tree, which also catches a member written
    // differently after loading.
    EXPECT_TRUE(SameTree(*saved, *Saved(*loaded)));
}

TEST_P(RMEntityCommandSavedForm, ShouldSaveAGoneTargetAsNoneAndReadItBackEmpty)
{
    const RMEntityCommand::TargetLink target = Node(0x10021);
    const std::unique_ptr<RMEntityCommand> command =
        RMEntityCommand::CreateCommand(App(), "attack", &target, VX5Vector(), VX5Vector(), true);
    // The target is removed before saving, so the id written is 0, and reading 0 must give an
    // empty link instead of an error.
    Remove(*m_nodes.back());
    const std::unique_ptr<VX5XMLTree> saved = Saved(*command);
    const VX5XMLTree* targetId = saved->FindChild(L"targetid", false);
    ASSERT_NE(nullptr, targetId);
    EXPECT_EQ("<targetid>0</targetid>", XMLMarkup(*targetId));
    EXPECT_EQ(nullptr, Load(*ThroughForm(*saved))->GetTarget().Get());
}

INSTANTIATE_TEST_SUITE_P(Forms, RMEntityCommandSavedForm, testing::Values(Form::Text, Form::FastInfoset));

TEST_F(RMEntityCommandInstanceTest, ShouldWriteTheMembersInOrderWithTheUnnamedVariablesByNumber)
{
    const std::unique_ptr<RMEntityCommand> command = Command("buildbrigade");
    command->SetVariable(RMEntityCommandType::VariableBrigadeIndex, Data::FromInt(2));
    command->SetVariable(RMEntityCommandType::VariableWorkDone, Data::FromFloats(1.0f));
    // The variables come out in the order of their numbers and not in the order they were set:
    // workdone precedes 24, though the latter was set first. Floats are written as the integer
    // with the same bits, so 1.0 appears as 1065353216, and unused slots as 0.
    EXPECT_EQ("<command><type>buildbrigade</type><targetid>0</targetid><targetoffset>0 0</targetoffset>"
              "<targetdir>0 0</targetdir><targetchosen>false</targetchosen><lastprogressday>-5</lastprogressday>"
              "<variable type='workdone'>" +
                  std::to_string(std::bit_cast<int32_t>(1.0f)) +
                  " 0 0</variable><variable type='24'>2 0 0</variable></command>",
              XMLMarkup(*Saved(*command)));
}

// The saved form as the value serializers write it, member by member: the form saved games
// hold, which the command's own quicker writing must match node for node and octet for octet.
std::unique_ptr<VX5XMLTree> SavedThroughSerializers(const RMEntityCommand& command)
{
    auto element = std::make_unique<VX5XMLTree>(L"command");
    // The serializers bind to a variable, so each value is first copied into a local that lives
    // until it has been saved. The order of the calls is the order of the children, and the
    // comparison depends on it.
    std::string typeName = command.GetType()->GetSpec().typeName;
    VX5Serializer<std::string>().Bind(typeName)->SaveChild(L"type", *element);
    // A command without a target, or with one that is gone, is saved with the id 0.
    uint32_t targetId = command.GetTarget().Get() != nullptr ? command.GetTarget().Get()->GetID() : 0;
    VX5Serializer<uint32_t>().Bind(targetId)->SaveChild(L"targetid", *element);
    VX5Vector offset = command.GetTargetOffset();
    VX5Serializer<VX5Vector>().Bind(offset)->SaveChild(L"targetoffset", *element);
    VX5Vector dir = command.GetTargetDir();
    VX5Serializer<VX5Vector>().Bind(dir)->SaveChild(L"targetdir", *element);
    bool chosen = command.IsTargetChosen();
    VX5Serializer<bool>().Bind(chosen)->SaveChild(L"targetchosen", *element);
    float day = command.GetLastProgressDay();
    VX5Serializer<float>().Bind(day)->SaveChild(L"lastprogressday", *element);
    // The map is sorted by variable, and so the children come out in the same order whatever the
    // order in which they were set.
    std::map<RMEntityCommand::Variable, RMEntityCommand::VariableData> variables = command.GetVariables();
    VX5SznMap<std::map<RMEntityCommand::Variable, RMEntityCommand::VariableData>> map(variables, L"type");
    VX5Serializer<decltype(map)>().Bind(map)->SaveChild(L"variable", *element);
    return element;
}

TEST_F(RMEntityCommandInstanceTest, ShouldSaveTheSameOctetsAsTheValueSerializers)
{
    const RMEntityCommand::TargetLink target = Node(0x10030);
    struct Case
    {
        const char* type;
        bool aimed;
        bool withVariables;
    };
    // The three cases cover a target with variables, variables without a target, and neither. The
    // last must write no variable child at all.
    const Case cases[] = {{"siege", true, true}, {"move", false, true}, {"camp", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Values such as 0.1 and -2.5e-7 have no exact binary form, so a difference in how the two
        // writers format floats would show in the text.
        const std::unique_ptr<RMEntityCommand> command =
            RMEntityCommand::CreateCommand(App(), c.type, c.aimed ? &target : nullptr, VX5Vector(0.1f, -2.5e-7f),
                                           VX5Vector(0.6f, -0.8f), c.aimed);
        command->SetLastProgressDay(1234.5678f);
        if (c.withVariables)
        {
            command->SetVariable(RMEntityCommandType::VariableWorkDone, Data::FromFloats(0.001f));
            command->SetVariable(RMEntityCommandType::VariableDir, Data::FromFloats(0.6f, -0.8f, 0.0f));
            command->SetVariable(RMEntityCommandType::VariableSiegeBesiegers, Data::FromInt(-7));
            command->SetVariable(RMEntityCommandType::VariableUnknown, Data{{0xFFFFFFFFu, 1u, 2u}});
        }
        const std::unique_ptr<VX5XMLTree> saved = Saved(*command);
        const std::unique_ptr<VX5XMLTree> reference = SavedThroughSerializers(*command);
        EXPECT_EQ(Text(*reference), Text(*saved));
        // The text comparison alone would not prove the binary form equal, so the octets are
        // compared as well.
        EXPECT_EQ(FastInfosetWrite(*reference), FastInfosetWrite(*saved));
    }
}

TEST_F(RMEntityCommandInstanceTest, ShouldReadWhatAShortSavedCommandLeavesOut)
{
    // Leaves out the offset, direction, chosen flag and progress day, which must not be an error.
    // The second variable is given by number and with two values instead of three.
    const std::unique_ptr<RMEntityCommand> loaded = Load(*Parsed(
        "<command><type>camp</type><targetid>70000</targetid><variable type=\"campfireid\">12</variable>"
        "<variable type=\"9\">3 4</variable></command>"));
    EXPECT_EQ(nullptr, loaded->GetTarget().Get()) << "no object has the id";
    EXPECT_EQ(VX5Vector(), loaded->GetTargetOffset());
    EXPECT_FALSE(loaded->IsTargetChosen());
    // An absent progress day is read as 0, not as the -5 of a newly made command.
    EXPECT_EQ(0.0f, loaded->GetLastProgressDay());
    EXPECT_EQ(Data::FromInt(12), loaded->GetVariable(RMEntityCommandType::VariableCampfireId));
    // The number 9 stands for the same variable as the constant, and the slot that was not given
    // is filled with 0.
    EXPECT_EQ((Data{{3u, 4u, 0u}}), loaded->GetVariable(RMEntityCommandType::VariableSiegeBesiegers));
}

// Saved commands that must be refused, each with the name of what is wrong in the message.
struct RefusedCase
{
    const char* document;
    // A part of the message that must be present. The rest of the message is left open.
    const char* named;
};

class RMEntityCommandRefused : public RMEntityCommandInstanceTest, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RMEntityCommandRefused, ShouldRefuseTheSavedCommandNamingWhatIsWrong)
{
    const std::unique_ptr<VX5XMLTree> document = Parsed(GetParam().document);
    std::string message;
    try
    {
        Load(*document);
        // Reached when nothing was thrown. This text contains none of the expected parts, so the
        // check below fails and prints it.
        message = "(nothing thrown)";
    }
    catch (const VX5Exception& error)
    {
        message = error.what();
    }
    EXPECT_NE(std::string::npos, message.find(GetParam().named)) << message;
}

// Among the values refused for a variable are four numbers where three fit, a fraction, an empty
// text, and 4294967296, which is one more than 32 bits can hold. A numeric type is accepted in
// itself, as 9 is above, but 35 names no variable. A second entry for the same variable is refused
// rather than replacing the first.
INSTANTIATE_TEST_SUITE_P(
    Documents, RMEntityCommandRefused,
    testing::Values(RefusedCase{"<command><type>teleport</type></command>", "teleport"},
                    RefusedCase{"<command><targetid>1</targetid></command>", "command"},
                    RefusedCase{"<command><type>move</type><variable type=\"teleport\">1</variable></command>",
                                "Unknown command variable: teleport"},
                    RefusedCase{"<command><type>move</type><variable type=\"35\">1</variable></command>",
                                "Unknown command variable: 35"},
                    RefusedCase{"<command><type>move</type><variable>1</variable></command>", "type"},
                    RefusedCase{"<command><type>move</type><variable type=\"dir\">1 2 3 4</variable></command>",
                                "1 2 3 4"},
                    RefusedCase{"<command><type>move</type><variable type=\"dir\">1.5</variable></command>", "1.5"},
                    RefusedCase{"<command><type>move</type><variable type=\"dir\"></variable></command>",
                                "one to three"},
                    RefusedCase{"<command><type>move</type><variable type=\"dir\">4294967296</variable></command>",
                                "4294967296"},
                    RefusedCase{"<command><type>move</type><targetoffset>north</targetoffset></command>",
                                "Could not read the saved command move"},
                    RefusedCase{"<command><type>move</type><variable type=\"dir\">1</variable>"
                                "<variable type=\"dir\">2</variable></command>",
                                "duplicate"}));

TEST_F(RMEntityCommandInstanceTest, ShouldWriteTheFastInfosetFormThatThePeerReadsToTheSameTree)
{
    // Fails the test when the peer cannot be run, instead of skipping it, and gives the reason.
    ASSERT_TRUE(FastInfosetPeerAvailable()) << FastInfosetPeerMissingReason();
    const RMEntityCommand::TargetLink target = Node(0x10030);
    const std::unique_ptr<RMEntityCommand> command =
        RMEntityCommand::CreateCommand(App(), "bribe", &target, VX5Vector(0.5f, 0.25f), VX5Vector(1.0f, 0.0f), true);
    command->SetVariable(RMEntityCommandType::VariableBribeCost, Data::FromFloats(150.0f));
    command->SetVariable(RMEntityCommandType::VariableFactionId, Data::FromInt(2));
    const std::unique_ptr<VX5XMLTree> saved = Saved(*command);
    // The peer takes a list of documents and answers with a list of dumps. The size is checked
    // first, because the comparison reads the front element.
    const std::vector<std::string> dumps = FastInfosetPeerDump({FastInfosetWrite(*saved)});
    ASSERT_EQ(1u, dumps.size());
    // Both sides are dumps of a tree: one as the peer understood the octets, the other made
    // directly from the saved tree. This shows that the octets can be read by something other than
    // the code that wrote them.
    EXPECT_EQ(FastInfosetDumpOf(*saved), dumps.front());
}
} // namespace
