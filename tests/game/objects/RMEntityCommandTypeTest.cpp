// Tests of the command type: its definition keys and their defaults, the name tables of commands, variables and sounds, the command button, and the sample game's commands.
#include "game/objects/RMEntityCommandType.h"

#include "game/objects/RMCommandTestSupport.h"
#include "game/objects/RMEntityCommand.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIButtonType.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// The shortest definition that loads. A definition without an article is refused, so the test
// strings below start from this one, and a refusal they meet comes from the key they add.
constexpr const char* Article = "<article>Command_Move</article>";

// Common base of the plain tests and of the parameterised ones below, which add WithParamInterface
// to it and so can use both the scene's helpers and GetParam.
class RMEntityCommandTypeTest : public RMCommandFixture
{
protected:
    uint32_t StringIndex(const std::string& name) const
    {
        // Article getters return an index into the game's string table. Looking the index up by
        // name keeps the tests independent of the order of the strings in that table.
        return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
    }
};

// What a definition reads as: the command, target method, the two formation codes and the
// sound, or the message it is refused with.
struct KeysCase
{
    // A bare pointer, not a copy: the text behind it must outlive the test run. Literals do, and
    // so do the namespace-scope strings below whose c_str() is passed.
    const char* keys;
    int32_t command;
    int32_t targetMethod;
    int32_t siegeFormation;
    int32_t showFormation;
    int32_t sound;
    // Null when the definition is expected to load. Otherwise it is the full message, and the five
    // numbers before it are never read.
    const wchar_t* refusal;
};

class RMEntityCommandTypeKeys : public RMEntityCommandTypeTest, public testing::WithParamInterface<KeysCase>
{
};

// One body serves both outcomes. A refused definition yields no type to ask, so that branch has to
// return before the getters are reached.
TEST_P(RMEntityCommandTypeKeys, ShouldReadTheKeysOrRefuseTheDefinition)
{
    const KeysCase& c = GetParam();
    if (c.refusal != nullptr)
    {
        // The whole text is compared, so a changed word, space or full stop in a message fails the
        // case.
        EXPECT_EQ(c.refusal, ThrownMessage([&] { TypeFrom(c.keys); }));
        return;
    }
    const std::unique_ptr<RMEntityCommandType> type = TypeFrom(c.keys);
    EXPECT_EQ(c.command, type->GetCommand());
    EXPECT_EQ(c.targetMethod, type->GetTargetMethod());
    EXPECT_EQ(c.siegeFormation, type->GetUseSiegeFormation());
    EXPECT_EQ(c.showFormation, type->GetShowFormation());
    EXPECT_EQ(c.sound, type->GetExecuteSound());
}

// A std::string, so that + can join it to literals. It must stay above the constants that use it,
// because objects of one source file are initialised in the order they are defined.
const std::string A(Article);
const std::string CreateTradeRoute = A + "<command>createtraderoute</command>";
// The same command as above in capitals. Both must give 66, which shows that a definition's
// command is matched without regard to case.
const std::string Capitals = A + "<command>CREATETRADEROUTE</command>";
// Command 0 does carry the name Unknown in the name table, yet writing it in a definition is
// refused just like a name that is in no table. A definition gets command 0 only by leaving the
// key out.
const std::string NamedUnknown = A + "<command>Unknown</command>";
const std::string Teleport = A + "<command>Teleport</command>";
const std::string Mouse = A + "<targetmethod>Mouse</targetmethod>";
// The refusal quotes this word as "jump", in lower case, whereas a refused command name is quoted
// as it was written.
const std::string Jump = A + "<targetmethod>Jump</targetmethod>";
// Two keys in one definition, each with its own numbering: here usesiegeformation gives 2 and
// showformation gives 3. The mixed capitals show that neither key cares about case.
const std::string Always = A + "<usesiegeformation>Always</usesiegeformation><showformation>targetchosen</showformation>";
const std::string Information = A + "<usesiegeformation>information</usesiegeformation><showformation>NEVER</showformation>";
// Words that neither formation key knows are not refused. The type keeps 1 and 2, the same values
// as a definition that leaves both keys out.
const std::string Sometimes = A + "<usesiegeformation>sometimes</usesiegeformation><showformation>maybe</showformation>";
const std::string Sprint = A + "<executesound>commandsprint</executesound>";
const std::string Capital = A + "<executesound>CommandError</executesound>";
// Loads with sound 17 and not with 12, the value of a definition that has no executesound key.
// GuiSoundFromName gives the same 17 for this word.
const std::string Fanfare = A + "<executesound>fanfare</executesound>";
// The icon sheet is a grid of 8 x 8 cells numbered from 0, so 63 is the last valid cell. The next
// two strings step just outside the range, at 64 and -1.
const std::string LastIcon = A + "<btniconslot>63</btniconslot>";
const std::string IconBeyond = A + "<btniconslot>64</btniconslot>";
const std::string IconBelow = A + "<btniconslot>-1</btniconslot>";

// The first row holds the defaults: command 0, target method 1, formation codes 1 and 2, sound 12.
// Each later row that loads differs from it just in the columns its keys set. In the icon messages
// the two spaces after "type" count, as the text is compared exactly. The last two rows show that
// an empty article is refused with the same message as a missing one.
INSTANTIATE_TEST_SUITE_P(
    Definitions, RMEntityCommandTypeKeys,
    testing::Values(KeysCase{Article, 0, 1, 1, 2, 12, nullptr},
                    KeysCase{CreateTradeRoute.c_str(), 66, 1, 1, 2, 12, nullptr},
                    KeysCase{Capitals.c_str(), 66, 1, 1, 2, 12, nullptr},
                    KeysCase{NamedUnknown.c_str(), 0, 0, 0, 0, 0, L"Unknown command type: Unknown."},
                    KeysCase{Teleport.c_str(), 0, 0, 0, 0, 0, L"Unknown command type: Teleport."},
                    KeysCase{Mouse.c_str(), 0, 2, 1, 2, 12, nullptr},
                    KeysCase{Jump.c_str(), 0, 0, 0, 0, 0, L"Unknown target method: jump"},
                    KeysCase{Always.c_str(), 0, 1, 2, 3, 12, nullptr},
                    KeysCase{Information.c_str(), 0, 1, 3, 1, 12, nullptr},
                    KeysCase{Sometimes.c_str(), 0, 1, 1, 2, 12, nullptr},
                    KeysCase{Sprint.c_str(), 0, 1, 1, 2, 13, nullptr},
                    KeysCase{Capital.c_str(), 0, 1, 1, 2, 15, nullptr},
                    KeysCase{Fanfare.c_str(), 0, 1, 1, 2, 17, nullptr},
                    KeysCase{LastIcon.c_str(), 0, 1, 1, 2, 12, nullptr},
                    KeysCase{IconBeyond.c_str(), 0, 0, 0, 0, 0,
                             L"The command type  has the icon cell 64, which is not one of 0 to 63."},
                    KeysCase{IconBelow.c_str(), 0, 0, 0, 0, 0,
                             L"The command type  has the icon cell -1, which is not one of 0 to 63."},
                    KeysCase{"<command>move</command>", 0, 0, 0, 0, 0,
                             L"All commands must have a valid article defined."},
                    KeysCase{"<command>move</command><article></article>", 0, 0, 0, 0, 0,
                             L"All commands must have a valid article defined."}));

// Covers the values that KeysCase has no column for. Changing a default in the type changes the
// meaning of every definition that leaves the key out, so such a change should fail here.
TEST_F(RMEntityCommandTypeTest, ShouldKeepEveryDefaultOfADefinitionWithOnlyAnArticle)
{
    const std::unique_ptr<RMEntityCommandType> type = TypeFrom(Article);
    EXPECT_EQ(StringIndex("Command_Move"), type->GetArticle());
    EXPECT_EQ(0.0f, type->GetMinTargetDist());
    EXPECT_EQ(0, type->GetCursor());
    // The extra parentheses are needed: without them the preprocessor would take the commas inside
    // the braces as separators between the macro's arguments.
    EXPECT_EQ((std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}), type->GetColour());
    EXPECT_EQ(0, type->GetButtonIconSlot());
    EXPECT_EQ("resources\\images\\gui\\buttons01.tga", type->GetButtonIconTexture());
    // The queue icon has a default of its own, 32, and does not follow the button's icon slot,
    // which starts at 0.
    EXPECT_EQ(32, type->GetQueueIconSlot());
    EXPECT_EQ(VX5EntitySpec(), type->GetTargetMesh());
    EXPECT_EQ(VX5EntitySpec(), type->GetAckMesh());
    // Loading a definition does not build the button. The pointer stays null until
    // CreateButtonMesh is called.
    EXPECT_EQ(nullptr, type->GetButtonType());
}

TEST_F(RMEntityCommandTypeTest, ShouldReadEveryKeyThatIsGivenBesidesTheFlags)
{
    // The values checked below differ from the defaults, so a key that was ignored would show up.
    // The fractions are sums of powers of two, such as 0.125, which a float holds exactly, so they
    // can be compared with plain equality.
    const std::unique_ptr<RMEntityCommandType> type = TypeFrom(
        "<command>Siege</command><targetmethod>pos</targetmethod><mintargetdist>2.5</mintargetdist>"
        "<article>Command_Siege</article><cursor>Attack</cursor>"
        "<colour type=\"float\" numvals=\"4\">0.5, 0.25, 0.125, 0.75</colour>"
        "<btniconslot>13</btniconslot><btnicontexture>resources\\images\\gui\\other.tga</btnicontexture>"
        "<queueiconslot>7</queueiconslot>"
        "<targetmesh type=\"stringlist\">spritemesh, marker</targetmesh>"
        "<ackmesh type=\"stringlist\">objectmesh, flag</ackmesh>");
    EXPECT_EQ(RMEntityCommandType::CommandSiege, type->GetCommand());
    EXPECT_EQ(2.5f, type->GetMinTargetDist());
    EXPECT_EQ(StringIndex("Command_Siege"), type->GetArticle());
    // The getter's result is compared as a plain number, hence the cast of the cursor's
    // enumerator.
    EXPECT_EQ(static_cast<int32_t>(RMCursorAttack), type->GetCursor());
    EXPECT_EQ((std::array<float, 4>{0.5f, 0.25f, 0.125f, 0.75f}), type->GetColour());
    EXPECT_EQ(13, type->GetButtonIconSlot());
    EXPECT_EQ("resources\\images\\gui\\other.tga", type->GetButtonIconTexture());
    EXPECT_EQ(7, type->GetQueueIconSlot());
    // A string list of two entries becomes a spec: the first is the class and the second the type
    // name. The space after the comma is not part of the name.
    EXPECT_EQ((VX5EntitySpec{.className = "spritemesh", .typeName = "marker"}), type->GetTargetMesh());
    EXPECT_EQ((VX5EntitySpec{.className = "objectmesh", .typeName = "flag"}), type->GetAckMesh());
}

// Each flag of a definition: its default, and the other value when the definition gives it.
struct FlagCase
{
    const char* key;
    bool byDefault;
    // A pointer to the getter itself, so that one test body can ask a different flag in each case.
    bool (RMEntityCommandType::*flag)() const;
};

class RMEntityCommandTypeFlags : public RMEntityCommandTypeTest, public testing::WithParamInterface<FlagCase>
{
};

TEST_P(RMEntityCommandTypeFlags, ShouldKeepTheDefaultOfAFlagUntilTheDefinitionGivesIt)
{
    const FlagCase& c = GetParam();
    // The dereference binds before .*, so the getter is called on the type and not on the smart
    // pointer. The temporary pointer lives to the end of the statement, which keeps the type alive
    // during the call.
    EXPECT_EQ(c.byDefault, (*TypeFrom(A).*c.flag)());
    // Gives the key the opposite of its default, since repeating the default would prove nothing.
    // For showprogress, which is true by default, the added text is
    // <showprogress>false</showprogress>.
    const std::string given = std::string("<") + c.key + ">" + (c.byDefault ? "false" : "true") + "</" + c.key + ">";
    EXPECT_EQ(!c.byDefault, (*TypeFrom(A + given).*c.flag)());
}

// A flag added to the command type needs a row here with its key, its default and its getter. Four
// of these flags default to true, so an absent key does not always mean false.
INSTANTIATE_TEST_SUITE_P(Keys, RMEntityCommandTypeFlags,
                         testing::Values(
                         FlagCase{"lastcommand", false, &RMEntityCommandType::IsLastCommand},
                         FlagCase{"parentmenu", false, &RMEntityCommandType::IsParentMenu},
                         FlagCase{"usespath", false, &RMEntityCommandType::UsesPath},
                         FlagCase{"changeactivecommand", true, &RMEntityCommandType::ChangesActiveCommand},
                         FlagCase{"useoffset", false, &RMEntityCommandType::UsesOffset},
                         FlagCase{"showprogress", true, &RMEntityCommandType::ShowsProgress},
                         FlagCase{"showtargettag", true, &RMEntityCommandType::ShowsTargetTag},
                         FlagCase{"showactivetag", false, &RMEntityCommandType::ShowsActiveTag},
                         FlagCase{"work", false, &RMEntityCommandType::IsWork},
                         FlagCase{"mustexitcontainer", true, &RMEntityCommandType::MustExitContainer},
                         FlagCase{"trackxp", false, &RMEntityCommandType::TracksXp},
                         FlagCase{"interruptable", false, &RMEntityCommandType::IsInterruptable}));

TEST_F(RMEntityCommandTypeTest, ShouldRefuseAnArticleOrACursorThatIsNotKnown)
{
    // An article must name an existing string of the game's table, and the message quotes the name
    // that was not found. This is a different refusal from the one for a missing or empty article.
    EXPECT_EQ(L"The command article Command_NoSuchThing is not a string of the game.",
              ThrownMessage([&] { TypeFrom("<article>Command_NoSuchThing</article>"); }));
    EXPECT_THROW(TypeFrom(A + "<cursor>Lasso</cursor>"), VX5Exception);
}

TEST_F(RMEntityCommandTypeTest, ShouldBeOfItsClassAndMakeCommandsThatItsUseCountFollows)
{
    RMEntityCommandType& type = Type("move");
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("CMND")));
    // IsKindOf accepts more than one class code for the same type, and still refuses the code of
    // an unrelated class.
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(type.IsKindOf(VX5FourCC("GBTN")));
    // The type belongs to the scene and may already be in use there, so the test compares against
    // this starting count and not against zero.
    const int32_t before = type.GetUseCount();
    {
        // The inner block matters: both commands are destroyed at its end, and the count can be
        // checked again afterwards.
        std::unique_ptr<RMEntityCommand> first = Command("move");
        // Clone hands back a raw pointer that the caller owns. A clone counts as a use of the type
        // just like the command it was made from, hence the + 2 below.
        std::unique_ptr<RMEntityCommand> second(first->Clone());
        EXPECT_EQ(&type, first->GetType());
        EXPECT_EQ(&type, second->GetType());
        EXPECT_EQ(before + 2, type.GetUseCount());
    }
    EXPECT_EQ(before, type.GetUseCount());
}

struct NameCase
{
    int32_t command;
    const char* name;
};

class RMEntityCommandTypeNames : public testing::TestWithParam<NameCase>
{
};

// Both ends of the table are tested. Numbers 0 to 87 are inside it, while -1 and 88 fall outside
// and give "unknown" in lower case. Number 0 gives "Unknown" with a capital, so the two results
// can be told apart.
TEST_P(RMEntityCommandTypeNames, ShouldNameEachCommandAndOnlyThose)
{
    EXPECT_EQ(GetParam().name, RMEntityCommandType::GetCommandName(GetParam().command));
}

INSTANTIATE_TEST_SUITE_P(Commands, RMEntityCommandTypeNames,
                         testing::Values(NameCase{-1, "unknown"}, NameCase{0, "Unknown"}, NameCase{3, "MoveNear"},
                                         NameCase{66, "CreateTradeRoute"}, NameCase{87, "SelectContainer"},
                                         NameCase{88, "unknown"}));

TEST(RMEntityCommandTypeTables, ShouldFindCommandsAndSoundsWithoutRegardToCase)
{
    EXPECT_EQ(RMEntityCommandType::CommandCreateTradeRoute, RMEntityCommandType::CommandFromName("createTRADEroute"));
    // The lookup itself does not throw for a name it does not know but returns CommandUnknown. The
    // refusal seen for a definition is a separate step.
    EXPECT_EQ(RMEntityCommandType::CommandUnknown, RMEntityCommandType::CommandFromName("teleport"));
    EXPECT_EQ(13, RMEntityCommandType::GuiSoundFromName("CommandSprint"));
    EXPECT_EQ(0, RMEntityCommandType::GuiSoundFromName("buttondefault"));
    EXPECT_EQ(17, RMEntityCommandType::GuiSoundFromName("fanfare"));
}

// The command numbers of saved games, scripts and AI goals: lower-case names, and none for the
// numbers the saved forms never hold.
struct SavedCommandCase
{
    int32_t command;
    // Null marks a number that has no saved form, for which writing must throw.
    const wchar_t* name;
};

class RMEntityCommandTypeSavedCommands : public testing::TestWithParam<SavedCommandCase>
{
};

TEST_P(RMEntityCommandTypeSavedCommands, ShouldWriteAndReadTheCommandByItsLowerCaseName)
{
    // Casting from the number lets the cases cover commands by value, including those that cannot
    // be saved.
    auto command = static_cast<RMEntityCommandType::RMCommand>(GetParam().command);
    std::wstring text;
    if (GetParam().name == nullptr)
    {
        // The serializer is a temporary that lives until the statement ends, so Bind and ToText
        // have to be chained in one statement.
        EXPECT_THROW(VX5Serializer<RMEntityCommandType::RMCommand>().Bind(command)->ToText(text), VX5Exception);
        return;
    }
    VX5Serializer<RMEntityCommandType::RMCommand>().Bind(command)->ToText(text);
    EXPECT_EQ(GetParam().name, text);
    // Starts from CommandUnknown, which is 0, so for every case but the first the final check
    // fails if FromText leaves the value untouched.
    auto read = RMEntityCommandType::CommandUnknown;
    VX5Serializer<RMEntityCommandType::RMCommand>().Bind(read)->FromText(text);
    EXPECT_EQ(GetParam().command, read);
}

// The cases sit on both sides of the gaps: 2 and 4 can be saved while 3 cannot, and 58 can while
// 59 cannot. Having a display name is not enough: 3 is MoveNear and 87 is SelectContainer in the
// name table, yet neither can be written.
INSTANTIATE_TEST_SUITE_P(
    Numbers, RMEntityCommandTypeSavedCommands,
    testing::Values(SavedCommandCase{0, L"unknown"}, SavedCommandCase{2, L"move"}, SavedCommandCase{3, nullptr},
                    SavedCommandCase{4, L"movedrag"}, SavedCommandCase{58, L"loot"}, SavedCommandCase{59, nullptr},
                    SavedCommandCase{63, nullptr}, SavedCommandCase{64, L"taunt"},
                    SavedCommandCase{66, L"createtraderoute"}, SavedCommandCase{68, nullptr},
                    SavedCommandCase{70, nullptr}, SavedCommandCase{71, L"buildpyre"}, SavedCommandCase{76, nullptr},
                    SavedCommandCase{78, L"buildmenuback"}, SavedCommandCase{79, nullptr},
                    SavedCommandCase{87, nullptr}));

// Reading a saved command is stricter than CommandFromName, which ignores case. "Move" fails
// because of its capital, and "movenear" fails even in lower case because command 3 has no saved
// name.
TEST(RMEntityCommandTypeTables, ShouldReadOnlyTheLowerCaseCommandNames)
{
    auto read = RMEntityCommandType::CommandUnknown;
    EXPECT_THROW(VX5Serializer<RMEntityCommandType::RMCommand>().Bind(read)->FromText(L"Move"), VX5Exception);
    EXPECT_THROW(VX5Serializer<RMEntityCommandType::RMCommand>().Bind(read)->FromText(L"movenear"), VX5Exception);
}

struct VariableNameCase
{
    int32_t variable;
    // The exact saved text: a name for a named variable, or the number in digits for one without a
    // name.
    const char* written;
};

class RMEntityCommandTypeVariables : public testing::TestWithParam<VariableNameCase>
{
};

// Goes out through the serializer and back through VariableFromName, so the two have to agree on
// every form, including the digits.
TEST_P(RMEntityCommandTypeVariables, ShouldReadBackWhatEachVariableIsSavedAs)
{
    const VariableNameCase& c = GetParam();
    std::wstring text;
    auto variable = static_cast<RMEntityCommandType::RMCommandVariableType>(c.variable);
    VX5Serializer<RMEntityCommandType::RMCommandVariableType>().Bind(variable)->ToText(text);
    EXPECT_EQ(VX5ToWide(c.written), text);
    EXPECT_EQ(c.variable, RMEntityCommandType::VariableFromName(c.written));
}

// Variables 9, 10 and 24 have no name and are saved as their digits. -1 is a value of its own,
// saved as "unknown", and that word reads back as -1 without being refused.
INSTANTIATE_TEST_SUITE_P(Names, RMEntityCommandTypeVariables,
                         testing::Values(VariableNameCase{-1, "unknown"}, VariableNameCase{0, "targetheight"},
                                         VariableNameCase{8, "workdone"}, VariableNameCase{9, "9"},
                                         VariableNameCase{10, "10"}, VariableNameCase{11, "exitpt"},
                                         VariableNameCase{22, "sprint"}, VariableNameCase{24, "24"},
                                         VariableNameCase{34, "clickmappos"}));

TEST(RMEntityCommandTypeTables, ShouldRefuseAVariableNameOrNumberTheGameDoesNotKnow)
{
    // Unlike CommandFromName, this lookup throws for a name it does not know, and it respects
    // case, so "WorkDone" is refused although "workdone" is variable 8. Digits are checked for
    // range: 34 is the highest number saved above, and 35 and -2 are refused.
    EXPECT_EQ(L"Unknown command variable: teleport", ThrownMessage([] { RMEntityCommandType::VariableFromName("teleport"); }));
    EXPECT_EQ(L"Unknown command variable: 35", ThrownMessage([] { RMEntityCommandType::VariableFromName("35"); }));
    EXPECT_EQ(L"Unknown command variable: -2", ThrownMessage([] { RMEntityCommandType::VariableFromName("-2"); }));
    EXPECT_EQ(L"Unknown command variable: ", ThrownMessage([] { RMEntityCommandType::VariableFromName(""); }));
    EXPECT_EQ(L"Unknown command variable: WorkDone", ThrownMessage([] { RMEntityCommandType::VariableFromName("WorkDone"); }));
    // A number is read for every variable, named or not.
    EXPECT_EQ(RMEntityCommandType::VariableWorkDone, RMEntityCommandType::VariableFromName("8"));
}

// The button's icon cell for a slot: the corner of the cell in the 8 x 8 grid.
struct SlotCase
{
    int32_t slot;
    // The column divided by 8, with y the row divided by 8. Slot 13 is row 1, column 5, since 13 =
    // 1 * 8 + 5, so x is 0.625 and y is 0.125.
    float x;
    float y;
};

class RMEntityCommandTypeButton : public RMEntityCommandTypeTest, public testing::WithParamInterface<SlotCase>
{
};

// Follows one slot number from the definition to the shader parameter that the button is drawn
// with. The ASSERT checks end the test before a null pointer would be used.
TEST_P(RMEntityCommandTypeButton, ShouldShowTheIconCellOfItsSlotThroughTheCommandButtonShader)
{
    const std::unique_ptr<RMEntityCommandType> type =
        TypeFrom(A + "<btniconslot>" + std::to_string(GetParam().slot) + "</btniconslot>");
    ASSERT_TRUE(type->CreateButtonMesh());
    VX5EntityGUIButtonType* button = type->GetButtonType();
    ASSERT_NE(nullptr, button);
    // rfind with position 0 looks at the start of the string alone, so a result of 0 means that
    // the generated type name begins with "Anon".
    EXPECT_EQ(0u, button->GetSpec().typeName.rfind("Anon", 0)) << button->GetSpec().typeName;
    auto* offset = dynamic_cast<VX5ShaderVectorParam*>(button->GetParams().Find("TexOffset"));
    ASSERT_NE(nullptr, offset);
    // Only the first two components carry the cell's corner; the other two must be zero.
    EXPECT_EQ((std::array<float, 4>{GetParam().x, GetParam().y, 0.0f, 0.0f}), offset->GetValue());
    auto* texture = dynamic_cast<VX5ShaderTextureParam*>(button->GetParams().Find("TexClr"));
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ("resources\\images\\gui\\buttons01.tga", texture->GetFileName());
    ASSERT_NE(nullptr, button->GetShader());
    // Searches within the path, so the folder in front of the shader's file name does not matter.
    EXPECT_NE(std::string::npos, button->GetShader()->GetPath().find("CommandButton.shd"));
}

// The first cell, one in the middle whose row and column differ, and the last. Slot 13 would
// expose swapped axes, which 0 and 63 cannot, as their x and y are equal.
INSTANTIATE_TEST_SUITE_P(Slots, RMEntityCommandTypeButton,
                         testing::Values(SlotCase{0, 0.0f, 0.0f}, SlotCase{13, 0.625f, 0.125f},
                                         SlotCase{63, 0.875f, 0.875f}));

TEST_F(RMEntityCommandTypeTest, ShouldGiveTheButtonFourSpritesInsideTheirTextureAndLeavePressedAndLitAlone)
{
    RMEntityCommandType& type = Type("attack");
    ASSERT_TRUE(type.CreateButtonMesh());
    const auto& meshes = type.GetButtonType()->GetMeshSpecs();
    // The specs are indexed by the state bits joined together. The button type leaves the entry
    // for pressed and lit at once empty, so code that reads this table must cope with an empty
    // spec.
    EXPECT_EQ(VX5EntitySpec(), meshes[VX5EntityGUIButton::StatePressed | VX5EntityGUIButton::StateLit]);
    std::set<std::string> names;
    // The plain state is 0, with no bit set. The list names its type through StateLit, so all four
    // values are uint32_t.
    for (uint32_t state : {0u, VX5EntityGUIButton::StateLit, VX5EntityGUIButton::StatePressed,
                           VX5EntityGUIButton::StateDisabled})
    {
        EXPECT_EQ("spritemesh", meshes[state].className) << state;
        names.insert(meshes[state].typeName);
        auto* sprite = dynamic_cast<VX5EntitySpriteMeshType*>(Entities().FindType(meshes[state], VX5EntityManager::AnyClass));
        ASSERT_NE(nullptr, sprite) << state;
        const float* rect = sprite->GetTextureRect();
        // The rectangle is drawn in by 1/1024 on each side: 0.0009765625 is 1/1024 and
        // 0.9990234375 is 1023/1024. A float holds both exactly, so equality is a fair check.
        EXPECT_EQ(0.0009765625f, rect[0]);
        EXPECT_EQ(0.0009765625f, rect[1]);
        EXPECT_EQ(0.9990234375f, rect[2]);
        EXPECT_EQ(0.9990234375f, rect[3]);
    }
    // A set drops repeats, so four names mean that no two states share a sprite type.
    EXPECT_EQ(4u, names.size()) << "each state has a sprite of its own";
}

TEST_F(RMEntityCommandTypeTest, ShouldBuildTheButtonOnceUntilItIsReleased)
{
    RMEntityCommandType& type = Type("stop");
    ASSERT_TRUE(type.CreateButtonMesh());
    VX5EntityGUIButtonType* first = type.GetButtonType();
    // The number of registered types reveals hidden work: it must not move on a second build, and
    // must grow by a known amount on a real rebuild.
    const size_t types = Entities().GetTypes().size();
    EXPECT_TRUE(type.CreateButtonMesh());
    EXPECT_EQ(types, Entities().GetTypes().size()) << "a second build defines no new types";
    EXPECT_EQ(first, type.GetButtonType());
    // Releasing clears the command type's own pointer but does not destroy the button type. That
    // is why first can still be used in the next check.
    type.ReleaseButtonMesh();
    EXPECT_EQ(nullptr, type.GetButtonType());
    EXPECT_NE(nullptr, Entities().FindType(first->GetSpec(), VX5EntityManager::AnyClass))
        << "the released button stays with the entity manager";
    ASSERT_TRUE(type.CreateButtonMesh());
    // The old button type still exists, so a new one cannot have the same address, and different
    // pointers do prove a rebuild.
    EXPECT_NE(first, type.GetButtonType());
    // The first button and its sprites are still registered, so the rebuild adds to them: one
    // button type and four sprite types. Each release followed by a build therefore enlarges the
    // manager's list by five.
    EXPECT_EQ(types + 5, Entities().GetTypes().size()) << "a button and its four sprites";
}

TEST_F(RMEntityCommandTypeTest, ShouldMakeButtonsThatShowTheirSprites)
{
    RMEntityCommandType& type = Type("camp");
    ASSERT_TRUE(type.CreateButtonMesh());
    // CreateFromType returns a base pointer that the caller owns. The cast below checks that the
    // button type makes a real GUI button.
    const std::unique_ptr<VX5EntityBase> button(Entities().CreateFromType(type.GetButtonType()));
    EXPECT_NE(nullptr, dynamic_cast<VX5EntityGUIButton*>(button.get()));
}

// The commands of the sample game: every one the game needs, each with an icon of its own and an
// article with a name, a tooltip and a status.
TEST_F(RMEntityCommandTypeTest, ShouldLoadTheSampleGamesCommandsWithTheirIconsAndTexts)
{
    // These are type names from the definitions. A command added to the sample game should be
    // listed here, with an icon slot that none of the others uses.
    const char* const names[] = {
        "move", "attack", "attackrange", "swarm", "stop", "walk", "run", "camp", "campbreak", "capture",
        "execute", "rescue", "siege", "bribe", "returnhome", "pickupcargo", "dropcargo", "destroycargo",
        "extinguishcargo", "createtraderoute", "construct", "destruct", "buildbrigade", "cancel", "formationmenu",
        "formationrotate", "formationrotatetarget", "formationresizenumrows", "formationresizenumcols",
        "formationcolumn", "formationline", "formationopen", "formationwedge", "formationchevron",
        "formationpincer", "formationechelonright", "formationechelonleft", "formationcircle", "formationring",
        "formationconvex", "formationconcave", "formationdiamond", "formationadvanced", "formationback",
        "centercameraselect", "lockcameraselect", "selecthomecity", "selectcontainer", "movesupplyrange", "rout",
        "surrender", "rebel", "enter", "settle", "detachgenerals", "deboardunits", "disband", "changehome",
        "disableunit", "merge", "split"};
    std::set<int32_t> slots;
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    for (const char* name : names)
    {
        RMEntityCommandType& type = Type(name);
        slots.insert(type.GetButtonIconSlot());
        // Turns the index back into the article's name, which is the stem of its texts: for an
        // article X the strings are X::NAME, X::TOOLTIP and X::STATUS.
        const std::string article = strings.GetName(type.GetArticle());
        for (const char* field : {"::NAME", "::TOOLTIP", "::STATUS"})
        {
            VX5UTF8String text;
            EXPECT_TRUE(strings.TryFindString(article + field, text)) << name << field;
        }
        // Every other listed type is named after its command, differing at most in case. This one
        // carries the pickup command, so its name cannot match and it is checked on its own below.
        if (std::string(name) != "movesupplyrange")
        {
            EXPECT_TRUE(VX5StringEqualsNoCase(name, RMEntityCommandType::GetCommandName(type.GetCommand()))) << name;
        }
    }
    // A set keeps one copy of each slot, so equal sizes mean that no two listed commands share an
    // icon.
    EXPECT_EQ(std::size(names), slots.size());
    // The set is sorted, so its last element is the largest slot.
    EXPECT_LE(*slots.rbegin(), 63);
    // One command under two types: the computer player scores the supply move as a pickup.
    EXPECT_EQ(RMEntityCommandType::CommandPickupCargo, Type("movesupplyrange").GetCommand());
    // The fleeing brigade's way home.
    EXPECT_EQ(RMEntityCommandType::CommandReturnHome, Type("return").GetCommand());
    // Samples of single keys in the real definitions, to show that they reach the type and are not
    // left at their defaults of 1 and plain white.
    EXPECT_EQ(RMEntityCommandType::FormationAlways, Type("siege").GetUseSiegeFormation());
    EXPECT_EQ((std::array<float, 4>{1.0f, 0.25f, 0.25f, 1.0f}), Type("attack").GetColour());
}
} // namespace
