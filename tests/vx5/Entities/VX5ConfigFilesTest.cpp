// Tests of configuration files read through the file manager: the sample definitions in both forms,
// writing them back as XML, includes and required definitions, and files that include or require
// themselves.
#include "vx5/Entities/VX5ConfigNode.h"

#include "support/ConfigTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5ConfigBinary.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigString.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Loads path from the application's entity file system into root as the entity manager does
// (no expected name, the brace form must begin with "class" or "type").
uint32_t LoadDefinitions(ConfigTestApp& app, const std::string& path, VX5ConfigNode& root)
{
    VX5ConfigFilePtr file = VX5OpenConfigFile(&app, path);
    // A fatal assertion cannot be used in a function that returns a value. The failure is recorded
    // here, and the 0 returned below also fails the callers that expect 1 definition.
    if (!file)
        ADD_FAILURE() << "cannot open " << path;
    return file ? root.Load(file.get(), "", VX5ConfigNode::LoadRequireClassOrType) : 0;
}

// The message of the VX5Exception that call raises.
template <class Call> std::string ErrorOf(Call&& call)
{
    // Other exception types are not caught and reach the test framework as failures of their own.
    try
    {
        call();
    }
    catch (const VX5Exception& e)
    {
        return e.what();
    }
    // Reached when the call returns normally. The empty string then also fails the caller's
    // comparison with the expected message.
    ADD_FAILURE() << "no VX5Exception";
    return std::string();
}

// The definition child ("entity" or "legacy") of a loaded root.
VX5ConfigNode* Definition(VX5ConfigNode& root)
{
    // FirstChild moves the root's cursor to the child it finds, and CurrentChild returns the child
    // at that cursor. The XML form names its definition "entity" and the brace form "legacy", so
    // one helper serves both.
    if (root.FirstChild("entity") || root.FirstChild("legacy"))
        return root.CurrentChild();
    return nullptr;
}

class VX5ConfigSample : public ::testing::Test
{
protected:
    // The sample definitions are of class "guiwindow", which the application has to know before
    // they are loaded.
    VX5ConfigSample() : app(TestDataDir() / "config") { app.AddClass("guiwindow"); }

    ConfigTestApp app;
};

TEST_F(VX5ConfigSample, ShouldReadBothFormsOfTheDefinitionIntoEqualTrees)
{
    VX5ConfigNode xml(&app, "entity", 0);
    VX5ConfigNode brace(&app, "entity", 0);
    ASSERT_EQ(LoadDefinitions(app, "scout.xnt", xml), 1u);
    // The spelling differs from the "scout.ent" used elsewhere on purpose: paths are found
    // regardless of case.
    ASSERT_EQ(LoadDefinitions(app, "Scout.ENT", brace), 1u);
    VX5ConfigNode* fromXML = Definition(xml);
    VX5ConfigNode* fromBrace = Definition(brace);
    ASSERT_TRUE(fromXML && fromBrace);
    EXPECT_EQ(fromBrace->GetName(), "legacy");
    EXPECT_TRUE(ConfigTreesEqual(*fromXML, *fromBrace));

    // A few of the values, read the way the types read them.
    std::string title;
    ASSERT_TRUE(fromBrace->FirstChild("title"));
    fromBrace->ReadChildString(title);
    EXPECT_EQ(title, "Scout & outrider");
    float size[3] = {};
    ASSERT_TRUE(fromXML->FirstChild("size"));
    // The result counts groups, not numbers: one group of three floats gives 1, and size[2] shows
    // that the whole group was filled.
    EXPECT_EQ(fromXML->ReadChildFloats(size, 3), 1u);
    EXPECT_FLOAT_EQ(size[2], 0.25f);
    int16_t frames[4] = {};
    ASSERT_TRUE(fromBrace->FirstChild("frames"));
    // Again 1 for a single group, here of four shorts.
    EXPECT_EQ(fromBrace->ReadChildShorts(frames, 4), 1u);
    EXPECT_EQ(frames[3], 4);
    ASSERT_TRUE(fromBrace->FirstChild("layout"));
    int32_t column = 0, row = 0;
    // Scan also answers 1 although it fills two integers, so the result must not be taken for a
    // count of converted fields.
    EXPECT_EQ(fromBrace->Scan("%d %d", &column, &row), 1u);
    EXPECT_EQ(row, 2);
}

TEST_F(VX5ConfigSample, ShouldDefineRequiredTypesFromEitherForm)
{
    for (const char* path : {"scout.ent", "scout.xnt"})
    {
        // Each form gets its own application. In a shared one the type defined by the first pass
        // would already satisfy the second, and the second file's requirement would go untested.
        ConfigTestApp fresh(TestDataDir() / "config");
        fresh.AddClass("guiwindow");
        VX5ConfigNode root(&fresh, "entity", 0);
        ASSERT_EQ(LoadDefinitions(fresh, path, root), 1u) << path;
        VX5ConfigNode* definition = Definition(root);
        ASSERT_TRUE(definition);
        EXPECT_EQ(definition->ProcessRequires(), 1u) << path;
        EXPECT_TRUE(fresh.HasType("guiwindow", "banner")) << path;
        // Once the type exists, the requirement reads nothing again.
        const size_t definitions = fresh.Prototype().Definitions().size();
        // The result is 1 whether the type was just defined or existed before, so it cannot tell
        // the two apart. The unchanged number of definitions does that.
        EXPECT_EQ(definition->ProcessRequires(), 1u) << path;
        EXPECT_EQ(fresh.Prototype().Definitions().size(), definitions) << path;
    }
}

TEST_F(VX5ConfigSample, ShouldWriteTreesAsXMLThatReadsBackEqual)
{
    for (const char* path : {"scout.xnt", "scout.ent"})
    {
        VX5ConfigNode root(&app, "entity", 0);
        ASSERT_EQ(LoadDefinitions(app, path, root), 1u) << path;
        VX5ConfigNode* definition = Definition(root);
        ASSERT_TRUE(definition);
        VX5Buffer written(nullptr);
        // The output is XML for both sources, so a tree read from the brace form is converted
        // here.
        definition->WriteXML(written, "");
        const std::string text = WrittenText(written);
        auto file = MemoryFile(text);
        VX5ConfigNode reread(&app, "entity", 0);
        // The flag is 0 because the check for a leading "class" or "type" concerns the brace form,
        // and this text is XML.
        ASSERT_EQ(reread.Load(file.get(), "", 0), 1u) << text;
        // Puts the cursor back on the first child, which is the definition that was just read.
        reread.Rewind();
        ASSERT_TRUE(reread.CurrentChild()) << text;
        // Compared on its own so that a "legacy" definition has to come back as "legacy" and not
        // turn into "entity".
        EXPECT_EQ(reread.CurrentChild()->GetName(), definition->GetName());
        EXPECT_TRUE(ConfigTreesEqual(*definition, *reread.CurrentChild())) << text;
    }
}

TEST_F(VX5ConfigSample, ShouldReadACachedIncludeOnceAndShareIt)
{
    VX5ConfigNode first(&app, "entity", 0);
    VX5ConfigNode second(&app, "entity", 0);
    ASSERT_EQ(LoadDefinitions(app, "scout.xnt", first), 1u);
    // Loading scout.xnt has put its include into the entity manager's cache. The lookup ignores
    // case, as the capitals here and the lower case below show.
    VX5ConfigNode* cached = app.GetEntityManager()->FindInclude("SCOUT_COMMON.XNT");
    ASSERT_TRUE(cached);
    ASSERT_EQ(LoadDefinitions(app, "scout.xnt", second), 1u);
    // The same pointer after the second load means that the cached tree was used again and not
    // replaced.
    EXPECT_EQ(app.GetEntityManager()->FindInclude("scout_common.xnt"), cached);
    // Sharing the include must neither lose nor double content in the second tree.
    EXPECT_EQ(Definition(second)->CountChildren("armour"), 1u);
}

// Definition files written into a folder of their own.
class VX5ConfigIncludes : public ::testing::Test
{
protected:
    VX5ConfigIncludes() : app(folder.Path()) { app.AddClass("guiwindow"); }

    // Loads path into a new root; answers the root's definition child, or null.
    VX5ConfigNode* Load(const std::string& path)
    {
        // The fixture keeps the root because the returned definition is a child owned by that
        // tree. Holding roots through unique_ptr lets the vector grow without moving them, so
        // pointers from earlier calls stay valid.
        roots.push_back(std::make_unique<VX5ConfigNode>(&app, "entity", 0));
        if (LoadDefinitions(app, path, *roots.back()) == 0)
            return nullptr;
        return Definition(*roots.back());
    }

    // Must be declared before the application, whose constructor is given this folder's path.
    TempFolder folder;
    ConfigTestApp app;
    // Declared after the application so that the nodes, which were given a pointer to it, are
    // destroyed first.
    std::vector<std::unique_ptr<VX5ConfigNode>> roots;
};

TEST_F(VX5ConfigIncludes, ShouldLeaveAMissingBraceIncludeAsAStatement)
{
    // In the brace form a missing include is no error, unlike in XML. The statement stays in the
    // tree as an ordinary value, and reading goes on with "speed".
    folder.Write("a.ent", "class = guiwindow\n_include = missing.ent\nspeed = 2\n");
    VX5ConfigNode* definition = Load("a.ent");
    ASSERT_TRUE(definition);
    ASSERT_TRUE(definition->FirstChild("_include"));
    std::string path;
    definition->ReadChildString(path);
    EXPECT_EQ(path, "missing.ent");
    EXPECT_EQ(definition->CountChildren("speed"), 1u);
}

TEST_F(VX5ConfigIncludes, ShouldExpandBraceIncludesTenLevelsDeep)
{
    // This file is level 0. File f1 adds "level1" and includes f2, and so on down the chain.
    folder.Write("f0.ent", "class = guiwindow\n_include = f1.ent\n");
    for (int i = 1; i <= 12; ++i)
        folder.Write("f" + std::to_string(i) + ".ent", "level" + std::to_string(i) + " = " +
                                                           std::to_string(i) + "\n_include = f" +
                                                           std::to_string(i + 1) + ".ent\n");
    VX5ConfigNode* definition = Load("f0.ent");
    ASSERT_TRUE(definition);
    // Files of levels 1 to 11 are read; the eleventh's include stays.
    EXPECT_EQ(definition->CountChildren("level11"), 1u);
    EXPECT_EQ(definition->CountChildren("level12"), 0u);
    // f12.ent does exist in the folder, so the include is left over because of the depth limit and
    // not because the file is missing.
    ASSERT_TRUE(definition->FirstChild("_include"));
    std::string path;
    definition->ReadChildString(path);
    EXPECT_EQ(path, "f12.ent");
}

struct CycleCase
{
    // Also becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores, and must differ between cases.
    const char* name;
    // Files as path, then content, ending with the file to load.
    std::vector<std::pair<std::string, std::string>> files;
    // Searched for inside the raised message, so the beginning of a message is enough.
    const char* message;
};

// Takes the folder, application and Load from VX5ConfigIncludes and adds the case as a parameter.
class VX5ConfigCycles : public VX5ConfigIncludes, public ::testing::WithParamInterface<CycleCase>
{
};

TEST_P(VX5ConfigCycles, ShouldRefuseAFileThatIsAlreadyBeingRead)
{
    const CycleCase& c = GetParam();
    // The trailing spaces bring short files over the 32-byte minimum: "_include = A.ent" with its
    // line end has 17 bytes and becomes 49. Without them a file could be turned down for its
    // length before the cycle is met.
    for (const auto& [path, content] : c.files)
        folder.Write(path, content + std::string(32, ' '));
    const std::string message = ErrorOf(
        [&]
        {
            // Include cycles and the requirements of brace files raise their error inside Load,
            // while the requirements of an XML definition are followed when ProcessRequires is
            // called. Both calls sit in the lambda so that either point is covered.
            if (VX5ConfigNode* definition = Load(c.files.back().first))
                definition->ProcessRequires();
        });
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
}

// Long enough for every file that begins with it to be loaded on its own (32 bytes at least).
const std::string BraceHead = "# a definition of the tests\nclass = guiwindow\n";

INSTANTIATE_TEST_SUITE_P(
    Files, VX5ConfigCycles,
    ::testing::Values(
        CycleCase{"brace_direct",
                  {{"a.ent", BraceHead + "x = 1\n_include = a.ent\n"}},
                  "Configuration file 'a.ent' includes itself (it is already being read)."},
        CycleCase{"brace_through_another",
                  {{"b.ent", "_include = A.ent\n"}, {"a.ent", BraceHead + "_include = b.ent\n"}},
                  "Configuration file 'b.ent' includes itself"},
        CycleCase{"brace_through_a_block",
                  {{"a.ent", BraceHead + "b = @{\n_include = a.ent\n}\n"}},
                  "Configuration file 'a.ent' includes itself"},
        CycleCase{"brace_requires_each_other",
                  {{"b.ent", BraceHead + "type = b\n_requires = guiwindow, a, a.ent\n"},
                   {"a.ent", BraceHead + "type = a\n_requires = guiwindow, b, b.ent\n"}},
                  "Required file 'b.ent' requires itself (it is already being read)."},
        CycleCase{"xml_inline",
                  {{"a.xnt", "<entity><_include file=\"a.xnt\" dontcache=\"true\"/></entity>"}},
                  "Configuration file 'a.xnt' includes itself"},
        CycleCase{"xml_cached",
                  {{"b.xnt", "<x><_include file=\"a.xnt\"/></x>"},
                   {"a.xnt", "<entity><_include file=\"b.xnt\"/></entity>"}},
                  "Configuration file 'b.xnt' includes itself"},
        CycleCase{"xml_requires_each_other",
                  {{"b.xnt", "<entity><class>guiwindow</class><type>b</type>"
                             "<_requires type=\"stringlist\">guiwindow, a, a.xnt</_requires></entity>"},
                   {"a.xnt", "<entity><class>guiwindow</class><type>a</type>"
                             "<_requires type=\"stringlist\">guiwindow, b, b.xnt</_requires></entity>"}},
                  "Required file 'b.xnt' requires itself"},
        // An XML include reads a brace file that requires the XML file again.
        CycleCase{"mixed_forms",
                  {{"b.ent", BraceHead + "type = b\n_requires = guiwindow, zz, a.xnt\n"},
                   {"a.xnt", "<entity><_include file=\"b.ent\"/></entity>"}},
                  "Configuration file 'b.ent' includes itself"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VX5ConfigIncludes, ShouldRefuseXMLIncludesMoreThanTenLevelsDeep)
{
    // File f1 is level 1, so f11 is level 11 and one too deep. The brace form leaves a statement
    // in the tree at its limit, whereas XML raises an error.
    for (int i = 1; i <= 11; ++i)
        folder.Write("f" + std::to_string(i) + ".xnt", "<v" + std::to_string(i) + "/><_include file=\"f" +
                                                           std::to_string(i + 1) +
                                                           ".xnt\" dontcache=\"true\"/>");
    folder.Write("f12.xnt", "<last/>");
    folder.Write("top.xnt",
                 "<entity><_include file=\"f1.xnt\" dontcache=\"true\"/></entity>" + std::string(32, ' '));
    EXPECT_EQ(ErrorOf([&] { Load("top.xnt"); }),
              "Configuration file 'f11.xnt' is included more than 10 levels deep.");

    // Ten levels are read.
    folder.Write("f10.xnt", "<v10/>");
    VX5ConfigNode* definition = Load("top.xnt");
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->CountChildren("v10"), 1u);
}

TEST_F(VX5ConfigIncludes, ShouldReportMissingXMLIncludesAndRequiredFiles)
{
    folder.Write("inc.xnt", "<entity><_include file=\"Gone.xnt\"/></entity>" + std::string(32, ' '));
    // The message gives the path in lower case, although the file spells it "Gone.xnt".
    EXPECT_EQ(ErrorOf([&] { Load("inc.xnt"); }), "Entity include file not found: gone.xnt.");

    folder.Write("req.xnt", "<entity><class>guiwindow</class>"
                            "<_requires type=\"stringlist\">guiwindow, b, gone.xnt</_requires></entity>");
    VX5ConfigNode* definition = Load("req.xnt");
    // Loading succeeds because an XML requirement is not followed until ProcessRequires is called.
    // The missing file shows up there, with the cause wrapped in a message that names the required
    // file.
    ASSERT_TRUE(definition);
    EXPECT_EQ(ErrorOf([&] { definition->ProcessRequires(); }),
              "Error caught while parsing required file named 'gone.xnt':\n\nUnable to open required file "
              "'gone.xnt'.\n");

    // Defines "other" while req2.xnt asks for "zz". The file opens and parses, but the required
    // type is still absent afterwards, which is an error of its own.
    folder.Write("other.xnt",
                 "<entity><class>guiwindow</class><type>other</type></entity>" + std::string(32, ' '));
    folder.Write("req2.xnt", "<entity><class>guiwindow</class>"
                             "<_requires type=\"stringlist\">guiwindow, zz, other.xnt</_requires></entity>");
    VX5ConfigNode root2(&app, "entity", 0);
    ASSERT_EQ(LoadDefinitions(app, "req2.xnt", root2), 1u);
    EXPECT_EQ(ErrorOf([&] { Definition(root2)->ProcessRequires(); }),
              "Required entity (guiwindow - zz) was not found in given file (other.xnt).");
    // The type that was read stays defined in spite of the error; nothing is rolled back.
    EXPECT_TRUE(app.HasType("guiwindow", "other"));
}

TEST_F(VX5ConfigIncludes, ShouldStopBraceRequirementsAtTheFirstTypeThatExists)
{
    folder.Write("one.ent", BraceHead + "type = one\n");
    folder.Write("two.ent", BraceHead + "type = two\n");
    // The first line reads one.ent and defines "one". The second finds that type in place and ends
    // the processing, so two.ent is not read and missing.ent raises no error. Loading alone is
    // enough for this; ProcessRequires is not called.
    folder.Write("a.ent", BraceHead +
                              "_requires = guiwindow, one, one.ent\n_requires = guiwindow, one, one.ent\n"
                              "_requires = guiwindow, two, two.ent\n_requires = guiwindow, x, missing.ent\n");
    ASSERT_TRUE(Load("a.ent"));
    EXPECT_TRUE(app.HasType("guiwindow", "one"));
    EXPECT_FALSE(app.HasType("guiwindow", "two"));
    // A single entry shows that one.ent was read once although it is required twice.
    EXPECT_EQ(app.Prototype().Definitions(), (std::vector<std::string>{"guiwindow|one"}));
}

TEST_F(VX5ConfigIncludes, ShouldKeepTwoBytesPerValueInABlockOfShorts)
{
    // Whole numbers make a block of shorts, 3 values of 2 bytes each. A single fraction, as in
    // 1.5, turns the whole block into floats, so the 2 beside it takes 4 bytes as well.
    folder.Write("a.ent", BraceHead + "frames = @{1, 2, 3}\nsizes = @{1.5, 2}\n");
    VX5ConfigNode* definition = Load("a.ent");
    ASSERT_TRUE(definition);
    ASSERT_TRUE(definition->FirstChild("frames"));
    // Blocks of numbers become VX5ConfigBinary nodes. The cast gives null for another kind of
    // node, which the assertion below reports.
    const auto* frames = dynamic_cast<const VX5ConfigBinary*>(definition->CurrentChild());
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->GetByteSize(), 6u);
    EXPECT_EQ(frames->GetEncoding(), VX5ConfigBinary::EncodingBase64);
    VX5Buffer written(nullptr);
    frames->WriteXML(written, "");
    // The two spaces after the name are part of the written form. The 6 bytes fill exactly 8
    // base64 characters, so no padding sign follows.
    EXPECT_EQ(WrittenText(written),
              "<frames  type=\"short\" numvals=\"3\" encoding=\"base64\">AQACAAMA</frames>\n");
    ASSERT_TRUE(definition->FirstChild("sizes"));
    EXPECT_EQ(dynamic_cast<const VX5ConfigBinary*>(definition->CurrentChild())->GetByteSize(), 8u);
}

TEST_F(VX5ConfigIncludes, ShouldReadTheBraceTextTreeAsThePartsOfTheFormSay)
{
    // Each entry tries one rule: a block whose brace opens on the next line, blocks that hold no
    // numbers, text after a closed block, a number with a space inside, and commas with and
    // without quotes.
    folder.Write("a.ent", BraceHead +
                              "unit = @\n{\nhp = 10\n}\nword = @{ a b }\nnothing = @{x}\n"
                              "floats = @{1.5} # 9\nspaced = @{1 000}\nlist = a, b , c\nquoted = \"x, y\"\n");
    VX5ConfigNode* definition = Load("a.ent");
    ASSERT_TRUE(definition);
    // A block without numbers keeps its text with the spaces around it. The "# 9" behind the
    // floats does not act as a comment but adds the value 9, and "1 000" closes up to 1000. List
    // items lose the spaces before them but keep those behind, hence "b " with a space, while a
    // quoted comma does not split the value.
    EXPECT_EQ(DescribeConfigTree(*definition), "legacy\n"
                                               "  class [guiwindow]\n"
                                               "  unit\n"
                                               "    hp [10]\n"
                                               "  word [ a b ]\n"
                                               "  nothing [x]\n"
                                               "  floats (kind 3) [1.500000] [9.000000]\n"
                                               "  spaced (kind 2) [1000]\n"
                                               "  list [a] [b ] [c]\n"
                                               "  quoted [x, y]\n");
}
} // namespace
