// Tests of VX5EntityManager without files: prototypes, type definition, lookup, entity creation,
// the resource passes, clearing, the include cache and references to types.
#include "vx5/Entities/VX5EntityManager.h"

#include "support/EntityTestSupport.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FourCC.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t WIND = VX5FourCC("WIND");
constexpr uint32_t SCNE = VX5FourCC("SCNE");
constexpr uint32_t DLGB = VX5FourCC("DLGB");
constexpr uint32_t TEST = VX5FourCC("TEST");

VX5EntitySpec Spec(const std::string& className, const std::string& typeName)
{
    return VX5EntitySpec{.className = className, .typeName = typeName};
}

// A manager with test prototypes: "guiwindow" types of class WIND, "guiscene" of SCNE,
// "dialog" of DLGB and "test" of TEST.
class VX5EntityManagerTest : public testing::Test
{
protected:
    // The members are already constructed when this body runs, so their addresses can be handed
    // over. The check is an EXPECT because the ASSERT macros return from the function and cannot
    // be used in a constructor.
    VX5EntityManagerTest()
    {
        for (TestEntityPrototype* prototype : {&m_window, &m_scene, &m_dialog, &m_test})
            EXPECT_TRUE(Manager().RegisterPrototype(prototype, Keyword(prototype)));
    }

    VX5EntityManager& Manager() { return m_application.Entities(); }

    // Tells the prototypes apart by address, and whatever is not recognised counts as "test". A
    // prototype added to the fixture needs a branch of its own, or it would be registered under
    // "test" a second time and refused.
    std::string Keyword(const TestEntityPrototype* prototype) const
    {
        if (prototype == &m_window)
            return "guiwindow";
        if (prototype == &m_scene)
            return "guiscene";
        if (prototype == &m_dialog)
            return "dialog";
        return "test";
    }

    // Defines a type from XML definition text; answers the key or "<none>".
    std::string Define(const std::string& xml, bool anonymous = false)
    {
        // The parsed definition lives only until this function returns. Tests that compare the
        // node afterwards parse the text themselves instead of calling Define.
        const ParsedDefinition parsed = ParseDefinition(&m_application, xml);
        const VX5EntitySpec* spec = Manager().CreateTypeFromNode(parsed.definition, anonymous);
        // The spec belongs to the type, so the key is copied out as text: "guiwindow" and "x" give
        // "guiwindow|x".
        return spec != nullptr ? spec->GetKey() : "<none>";
    }

    // As a comparison needs a value in every case, a call that does not throw gives "<no
    // exception>". Exceptions other than VX5Exception are not caught.
    std::wstring ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const VX5Exception& error)
        {
            return error.GetMessage();
        }
        return L"<no exception>";
    }

    // The prototypes point at the log and the manager points at the prototypes. Declared in this
    // order, the application is destroyed first and the log last, so events written while types
    // are destroyed still have a log to go to.
    EntityTestLog m_log;
    TestEntityPrototype m_window{"guiwindow", WIND, &m_log};
    TestEntityPrototype m_scene{"guiscene", SCNE, &m_log};
    TestEntityPrototype m_dialog{"dialog", DLGB, &m_log};
    TestEntityPrototype m_test{"test", TEST, &m_log};
    TestApplication m_application;
    ScopedDebugCapture m_debug;
};
} // namespace

TEST_F(VX5EntityManagerTest, ShouldKeepTheFirstPrototypeOfAKeyword)
{
    // A local that is destroyed before the manager. That is harmless only because the registration
    // is refused; the call counts below confirm that the manager kept the first prototype.
    TestEntityPrototype other("guiwindow", SCNE, nullptr);
    EXPECT_FALSE(Manager().RegisterPrototype(&other, "guiwindow"));
    Define("<entity><class>guiwindow</class><type>x</type></entity>");
    EXPECT_EQ(1u, m_window.GetCalls());
    EXPECT_EQ(0u, other.GetCalls());
}

TEST_F(VX5EntityManagerTest, ShouldCompareClassKeywordsExactly)
{
    EXPECT_TRUE(Manager().HasPrototype("guiwindow"));
    EXPECT_FALSE(Manager().HasPrototype("GuiWindow"));
    // An unknown class is not an exception. The definition yields no spec, a line goes to the
    // debugger and the types are left as they were.
    EXPECT_EQ("<none>", Define("<entity><class>GuiWindow</class><type>x</type></entity>"));
    EXPECT_EQ(std::vector<std::string>{"GuiWindow - unknown class.\n"}, m_debug.Lines());
    EXPECT_TRUE(Manager().GetTypes().empty());
}

TEST_F(VX5EntityManagerTest, ShouldDefineATypeUnderItsClassAndTypeName)
{
    const ParsedDefinition parsed =
        ParseDefinition(&m_application, "<entity><class>guiwindow</class><type>x</type></entity>");
    const VX5EntitySpec* spec = Manager().CreateTypeFromNode(parsed.definition, false);
    ASSERT_NE(nullptr, spec);
    EXPECT_EQ(Spec("guiwindow", "x"), *spec);
    VX5EntityBaseType* type = Manager().FindType(Spec("guiwindow", "x"), VX5EntityManager::AnyClass);
    ASSERT_NE(nullptr, type);
    // The addresses are compared, not the contents: the answered spec is the one inside the type,
    // so the pointer is valid only as long as the type is.
    EXPECT_EQ(spec, &type->GetSpec());
    EXPECT_EQ(0, type->GetUseCount());
    // The prototype receives the very node that was passed in, which is why this test keeps the
    // parsed definition alive.
    EXPECT_EQ(parsed.definition, m_window.GetLastNode());
    EXPECT_EQ(1u, Manager().GetTypes().count("guiwindow|x"));
}

TEST_F(VX5EntityManagerTest, ShouldKeepTheFirstOfTwoDefinitionsOfOneTypeAndSayWhy)
{
    Define("<entity><class>guiwindow</class><type>x</type><colour>red</colour></entity>");
    EXPECT_EQ("<none>",
              Define("<entity><class>guiwindow</class><type>x</type><colour>blue</colour></entity>"));
    EXPECT_EQ(std::vector<std::string>{"Entity type defined twice. Class: guiwindow, Type: x"},
              m_debug.Lines());
    const auto* type = dynamic_cast<TestEntityType*>(Manager().FindType(Spec("guiwindow", "x"), WIND));
    ASSERT_NE(nullptr, type);
    EXPECT_EQ("red", type->GetColour());
    // Still one call after two definitions: the duplicate is noticed before the prototype is
    // asked, so no second type is built and thrown away.
    EXPECT_EQ(1u, m_window.GetCalls());
}

TEST_F(VX5EntityManagerTest, ShouldNumberAnonymousDefinitionsEvenWhenTheirClassIsUnknown)
{
    // Trace of the counter: the first definition takes 0, the unknown class uses up 1 without
    // defining anything, and the third becomes "Anon2", leaving the counter at 3. Code must not
    // expect the numbers to be without gaps.
    EXPECT_EQ("guiwindow|Anon0", Define("<entity><class>guiwindow</class></entity>", true));
    EXPECT_EQ("<none>", Define("<entity><class>nosuchclass</class></entity>", true));
    // an anonymous definition ignores its own type name
    EXPECT_EQ("guiscene|Anon2", Define("<entity><class>guiscene</class><type>named</type></entity>", true));
    EXPECT_EQ(3u, Manager().GetAnonymousCounter());
}

TEST_F(VX5EntityManagerTest, ShouldDefineATypeWithAnEmptyNameWhenANamedDefinitionHasNoType)
{
    // Not marked as anonymous, so the missing type name is taken as an empty one: the key ends at
    // the separator and no number is used.
    EXPECT_EQ("guiwindow|", Define("<entity><class>guiwindow</class></entity>"));
    EXPECT_EQ(0u, Manager().GetAnonymousCounter());
}

TEST_F(VX5EntityManagerTest, ShouldDefineNothingWhenThePrototypeMakesNoType)
{
    // A prototype may decline by answering null. That is treated as no definition, without an
    // exception and without an empty entry in the map.
    m_test.SetBehaviour(TestEntityPrototype::Behaviour::AnswerNull);
    EXPECT_EQ("<none>", Define("<entity><class>test</class><type>x</type></entity>"));
    EXPECT_TRUE(Manager().GetTypes().empty());
}

TEST_F(VX5EntityManagerTest, ShouldWrapWhatTheTypeConstructorThrows)
{
    m_test.SetBehaviour(TestEntityPrototype::Behaviour::Throw);
    // The definition step adds the class and type in front of what was thrown. The text about the
    // file is missing here because no file is involved.
    EXPECT_EQ(L"Error creating entity. Class: test, Type: broken\nBad definition.",
              ErrorOf([this] { Define("<entity><class>test</class><type>broken</type></entity>"); }));
    EXPECT_TRUE(Manager().GetTypes().empty());
}

TEST_F(VX5EntityManagerTest, ShouldDefineTypesWithoutADefinition)
{
    // DefineType works from the names alone, so the prototype is given a null node.
    const VX5EntitySpec* named = Manager().DefineType(Spec("guiwindow", "plain"));
    ASSERT_NE(nullptr, named);
    EXPECT_EQ(nullptr, m_window.GetLastNode());
    // every type created counts, named or not
    const VX5EntitySpec* anonymous = Manager().DefineType(Spec("guiwindow", ""));
    ASSERT_NE(nullptr, anonymous);
    // The named type before it took number 0 although its name does not show it, hence "Anon1" and
    // a counter of 2. Named types made by CreateTypeFromNode leave the counter alone.
    EXPECT_EQ("Anon1", anonymous->typeName);
    EXPECT_EQ(2u, Manager().GetAnonymousCounter());
}

TEST_F(VX5EntityManagerTest, ShouldCountNoNumberForATypeDefineTypeDidNotCreate)
{
    // Here neither an unknown class nor a null answer uses up a number, in contrast to an
    // anonymous definition given to CreateTypeFromNode. Only the unknown class leaves a line in
    // the debugger.
    EXPECT_EQ(nullptr, Manager().DefineType(Spec("nosuchclass", "")));
    m_test.SetBehaviour(TestEntityPrototype::Behaviour::AnswerNull);
    EXPECT_EQ(nullptr, Manager().DefineType(Spec("test", "")));
    EXPECT_EQ(0u, Manager().GetAnonymousCounter());
    EXPECT_EQ(std::vector<std::string>{"nosuchclass - unknown class.\n"}, m_debug.Lines());
}

TEST_F(VX5EntityManagerTest, ShouldRefuseToDefineATypeTwiceWithoutADefinition)
{
    Manager().DefineType(Spec("guiwindow", "x"));
    // The second call answers null and not the existing spec. The notice is also worded
    // differently from the one for a duplicate definition node.
    EXPECT_EQ(nullptr, Manager().DefineType(Spec("guiwindow", "x")));
    EXPECT_EQ(std::vector<std::string>{"guiwindow|x - already defined.\n"}, m_debug.Lines());
}

TEST_F(VX5EntityManagerTest, ShouldPassOnWhatThePrototypeThrowsWithoutADefinition)
{
    m_test.SetBehaviour(TestEntityPrototype::Behaviour::Throw);
    // Without a definition the exception arrives as it was thrown, with no class or type added in
    // front.
    EXPECT_EQ(L"Bad definition.", ErrorOf([this] { Manager().DefineType(Spec("test", "x")); }));
}

TEST_F(VX5EntityManagerTest, ShouldFindTypesOnlyOfTheClassAskedFor)
{
    // One type, asked for in five ways. It is found only when the class keyword and type name
    // match exactly, including their case, and the type also answers the class id, unless AnyClass
    // is given.
    Manager().DefineType(Spec("guiwindow", "x"));
    EXPECT_NE(nullptr, Manager().FindType(Spec("guiwindow", "x"), VX5EntityManager::AnyClass));
    EXPECT_NE(nullptr, Manager().FindType(Spec("guiwindow", "x"), WIND));
    EXPECT_EQ(nullptr, Manager().FindType(Spec("guiwindow", "x"), SCNE));
    EXPECT_EQ(nullptr, Manager().FindType(Spec("guiscene", "x"), VX5EntityManager::AnyClass));
    EXPECT_EQ(nullptr, Manager().FindType(Spec("guiwindow", "X"), VX5EntityManager::AnyClass));
}

TEST_F(VX5EntityManagerTest, ShouldFindATypeByItsNameInKeyOrder)
{
    // Two classes share the type name "x". "guiscene|x" sorts before "guiwindow|x", so the scene
    // is found although it was defined later.
    Manager().DefineType(Spec("guiwindow", "x"));
    Manager().DefineType(Spec("guiscene", "x"));
    Manager().DefineType(Spec("test", "xy"));
    VX5EntityBaseType* found = Manager().FindTypeByTypeName("x");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(Spec("guiscene", "x"), found->GetSpec());
    EXPECT_EQ(Spec("test", "xy"), Manager().FindTypeByTypeName("xy")->GetSpec());
    // "y" is the end of "xy" and "guiwindow" is a class keyword. Neither may match, so the whole
    // part after the separator has to be equal.
    EXPECT_EQ(nullptr, Manager().FindTypeByTypeName("y"));
    EXPECT_EQ(nullptr, Manager().FindTypeByTypeName("guiwindow"));
}

TEST_F(VX5EntityManagerTest, ShouldAddAnEntityOfTheClassAskedFor)
{
    Manager().DefineType(Spec("guiscene", "title"));
    const std::unique_ptr<VX5EntityBase> scene(Manager().AddEntity(Spec("guiscene", "title"), SCNE));
    ASSERT_NE(nullptr, scene);
    // AddEntity and AddEntityFromSpec take the same arguments, and each makes a new entity of the
    // shared type.
    const std::unique_ptr<VX5EntityBase> again(Manager().AddEntityFromSpec(Spec("guiscene", "title"), SCNE));
    ASSERT_NE(nullptr, again);
    const std::unique_ptr<VX5EntityBase> any(
        Manager().AddEntity(Spec("guiscene", "title"), VX5EntityManager::AnyClass));
    // All three entities are still alive and owned by this test, and they were made from one type,
    // so its count is 3.
    EXPECT_EQ(3, scene->GetType()->GetUseCount());
}

TEST_F(VX5EntityManagerTest, ShouldAnswerNoEntityWhenBothNamesAreEmpty)
{
    Manager().DefineType(Spec("guiwindow", "x"));
    // With both names empty there is simply no entity. If only one is empty, as in the test below,
    // the type counts as not found and the call throws.
    EXPECT_EQ(nullptr, Manager().AddEntity(Spec("", ""), VX5EntityManager::AnyClass));
}

TEST_F(VX5EntityManagerTest, ShouldRefuseToAddAnEntityOfAMissingTypeOrAnotherClass)
{
    Manager().DefineType(Spec("guiwindow", "x"));
    EXPECT_EQ(L"Cannot add entity. Type and/or class not found: guiwindow, y.",
              ErrorOf([this] { Manager().AddEntity(Spec("guiwindow", "y"), WIND); }));
    EXPECT_EQ(L"Cannot add entity. Type and/or class not found: , x.",
              ErrorOf([this] { Manager().AddEntity(Spec("", "x"), WIND); }));
    // The id is printed as a decimal number: "SCNE" is 0x53434E45, which is 1396919877.
    EXPECT_EQ(L"Cannot add entity. Entity is not derived from given type: guiwindow, x, 1396919877.",
              ErrorOf([this] { Manager().AddEntity(Spec("guiwindow", "x"), SCNE); }));
    // ids with the top bit set print as negative numbers
    EXPECT_EQ(L"Cannot add entity. Entity is not derived from given type: guiwindow, x, -1.",
              ErrorOf([this] { Manager().AddEntity(Spec("guiwindow", "x"), 0xFFFFFFFFu); }));
    // The class is checked before a use is counted, so none of the refused calls has left a trace
    // on the type.
    EXPECT_EQ(0, Manager().FindType(Spec("guiwindow", "x"), WIND)->GetUseCount());
}

TEST_F(VX5EntityManagerTest, ShouldAddAnEntityByTypeNameWithoutThrowing)
{
    Manager().DefineType(Spec("guiwindow", "x"));
    const std::unique_ptr<VX5EntityBase> entity(Manager().AddEntityByTypeName("x", WIND));
    ASSERT_NE(nullptr, entity);
    EXPECT_EQ(Spec("guiwindow", "x"), entity->GetType()->GetSpec());
    // A wrong class and, below, an unknown name both give null, so callers of this route must test
    // the result where AddEntity would have thrown.
    EXPECT_EQ(nullptr, Manager().AddEntityByTypeName("x", SCNE));
    EXPECT_EQ(nullptr, Manager().AddEntityByTypeName("missing", VX5EntityManager::AnyClass));
    EXPECT_EQ(1, entity->GetType()->GetUseCount());
}

TEST_F(VX5EntityManagerTest, ShouldCountAUseOnlyForAnEntityThatWasMade)
{
    // No type gives no entity, so the result of a failed lookup may be passed straight on.
    EXPECT_EQ(nullptr, Manager().CreateFromType(nullptr));
    Manager().DefineType(Spec("test", "x"));
    auto* type = dynamic_cast<TestEntityType*>(Manager().FindType(Spec("test", "x"), TEST));
    ASSERT_NE(nullptr, type);
    // Makes the type answer null when asked for an entity. The use count must then be back at 0 or
    // never raised, or the type would look used with no entity behind it.
    type->SetMakesNoEntity(true);
    EXPECT_EQ(nullptr, Manager().CreateFromType(type));
    EXPECT_EQ(0, type->GetUseCount());
}

namespace
{
// One mode and the types that it selects. Both passes use the same rows: the mode chooses the
// types in the same way for releasing and for caching.
struct ResourcePassCase
{
    uint32_t mode;
    std::vector<std::string> released; // in key order
};

class VX5EntityManagerResourcePasses : public VX5EntityManagerTest,
                                       public testing::WithParamInterface<ResourcePassCase>
{
protected:
    // Four types, of which the scene and the window have their resources cached.
    void DefineFourTypes()
    {
        // Each type has the name "t", so the order of the keys, and with it the order of the
        // events, is decided by the class keyword.
        for (const char* className : {"dialog", "guiscene", "guiwindow", "test"})
            Manager().DefineType(Spec(className, "t"));
        // Only these two types have their cached flag set, which is what OnlyCached looks at. The
        // argument 0 has no part in the expectations.
        Manager().FindType(Spec("guiscene", "t"), SCNE)->CacheResources(0);
        Manager().FindType(Spec("guiwindow", "t"), WIND)->CacheResources(0);
        // The definitions and the caching above have written events too, and the tests compare the
        // log as a whole.
        m_log.events.clear();
    }
};
} // namespace

TEST_P(VX5EntityManagerResourcePasses, ShouldReleaseTheTypesTheModeSelects)
{
    const ResourcePassCase& c = GetParam();
    DefineFourTypes();
    EXPECT_TRUE(Manager().ReleaseTypeResources(c.mode));
    std::vector<std::string> expected;
    for (const std::string& key : c.released)
        expected.push_back("release " + key);
    EXPECT_EQ(expected, m_log.events);
}

TEST_P(VX5EntityManagerResourcePasses, ShouldCacheTheTypesTheModeSelects)
{
    const ResourcePassCase& c = GetParam();
    DefineFourTypes();
    // The 9 turns up in each event, which shows that the first argument is handed on to the types.
    // With OnlyCached, types that are already cached are cached again.
    EXPECT_TRUE(Manager().CacheTypeResources(9, c.mode));
    std::vector<std::string> expected;
    for (const std::string& key : c.released)
        expected.push_back("cache " + key + " 9");
    EXPECT_EQ(expected, m_log.events);
}

// SkipScenes leaves out "guiscene" and also "dialog", the types of class SCNE and DLGB. OnlyCached
// keeps "guiscene" and "guiwindow". With both flags a type must pass both conditions, and only
// "guiwindow" does.
INSTANTIATE_TEST_SUITE_P(
    Modes, VX5EntityManagerResourcePasses,
    testing::Values(ResourcePassCase{0, {"dialog|t", "guiscene|t", "guiwindow|t", "test|t"}},
                    ResourcePassCase{VX5EntityManager::SkipScenes, {"guiwindow|t", "test|t"}},
                    ResourcePassCase{VX5EntityManager::OnlyCached, {"guiscene|t", "guiwindow|t"}},
                    ResourcePassCase{VX5EntityManager::SkipScenes | VX5EntityManager::OnlyCached,
                                     {"guiwindow|t"}}));

TEST_F(VX5EntityManagerTest, ShouldReleaseAndDestroyEveryTypeAndForgetThePrototypesWhenCleared)
{
    // Defined in the reverse of key order, so the events show that clearing follows the keys. Each
    // type is released and destroyed before the next one is touched, and it is released even
    // though nothing was cached.
    Manager().DefineType(Spec("test", "b"));
    Manager().DefineType(Spec("guiwindow", "a"));
    m_log.events.clear();
    EXPECT_TRUE(Manager().Clear());
    EXPECT_EQ((std::vector<std::string>{"release guiwindow|a", "destroy guiwindow|a", "release test|b",
                                        "destroy test|b"}),
              m_log.events);
    EXPECT_TRUE(Manager().GetTypes().empty());
    // The prototypes are forgotten but not deleted: they are members of the fixture. They would
    // have to be registered again before new types could be defined.
    EXPECT_FALSE(Manager().HasPrototype("guiwindow"));
}

TEST_F(VX5EntityManagerTest, ShouldCacheIncludesUnderTheirLowerCasePath)
{
    // Made with new because the manager takes over the node; the test must not delete it.
    auto* first = new VX5ConfigNode(&m_application, "first", 0);
    Manager().StoreInclude("Resources\\Entities\\Common.XNT", first);
    EXPECT_EQ(first, Manager().FindInclude("resources\\entities\\common.xnt"));
    EXPECT_EQ(first, Manager().FindInclude("RESOURCES\\ENTITIES\\COMMON.XNT"));
    // Only the case of the letters is evened out. The separators are compared as written, so the
    // same file named with forward slashes is a separate entry.
    EXPECT_EQ(nullptr, Manager().FindInclude("resources/entities/common.xnt"));
    // a second node under the same path replaces (and deletes) the first
    auto* second = new VX5ConfigNode(&m_application, "second", 0);
    Manager().StoreInclude("resources\\entities\\common.xnt", second);
    // From here on "first" points to a deleted node and must not be used.
    EXPECT_EQ(second, Manager().FindInclude("Resources\\Entities\\Common.xnt"));
}

TEST_F(VX5EntityManagerTest, ShouldDefineATypeFromAnXMLElement)
{
    // The output starts with names that no definition here contains, so it is visible whether a
    // call has written to it.
    VX5EntitySpec target = Spec("kept", "kept");
    const VX5XMLTree named(L"entity", new VX5XMLTree(L"class", new VX5XMLCData(L"guiwindow")),
                           new VX5XMLTree(L"type", new VX5XMLCData(L"fromxml")));
    Manager().DefineTypeFromElement(named, target);
    EXPECT_EQ(Spec("guiwindow", "fromxml"), target);

    const VX5XMLTree anonymous(L"entity", new VX5XMLTree(L"class", new VX5XMLCData(L"guiscene")));
    // There is no flag for anonymous definitions on this route: the missing type element decides.
    // The named type before it used no number, so this one is "Anon0".
    Manager().DefineTypeFromElement(anonymous, target);
    EXPECT_EQ(Spec("guiscene", "Anon0"), target);

    // Set back to the marker names, because the spec of the scene would otherwise still be in
    // place and an untouched output could not be recognised.
    target = Spec("kept", "kept");
    const VX5XMLTree unknown(L"entity", new VX5XMLTree(L"class", new VX5XMLCData(L"nosuchclass")));
    Manager().DefineTypeFromElement(unknown, target);
    EXPECT_EQ(Spec("kept", "kept"), target);
}

TEST_F(VX5EntityManagerTest, ShouldMakeEntitiesForReferencesAndWriteTheirTypeNamesBack)
{
    Manager().DefineType(Spec("guiwindow", "x"));
    // The reference supplies the manager, the class keyword and the required class id, so the text
    // that is converted holds only the type name.
    const VX5EntityManager::EntityReference reference{&Manager(), "guiwindow", WIND};
    VX5EntityBase* entity = nullptr;
    VX5EntityManager::AddEntityForReference(L"x", entity, reference);
    // The entity comes back as a raw pointer through the reference parameter, and it is put into
    // an owner before any check can end the test.
    const std::unique_ptr<VX5EntityBase> owned(entity);
    ASSERT_NE(nullptr, entity);
    std::wstring name;
    // Writes only the type name, not the class. Reading the text back therefore needs a reference
    // with the right class keyword.
    VX5EntityManager::WriteEntityReference(name, entity);
    EXPECT_EQ(L"x", name);
}

TEST_F(VX5EntityManagerTest, ShouldRefuseAReferenceToNoType)
{
    const VX5EntityManager::EntityReference reference{&Manager(), "guiwindow", WIND};
    VX5EntityBase* entity = nullptr;
    // with both names empty no entity results and nothing else throws
    const VX5EntityManager::EntityReference noClass{&Manager(), "", WIND};
    // AddEntity answers null for two empty names, so the reference itself has to raise the error.
    // For the named class below, the exception of AddEntity comes through unchanged.
    EXPECT_EQ(L"Entity not found: ()",
              ErrorOf([&] { VX5EntityManager::AddEntityForReference(L"", entity, noClass); }));
    EXPECT_EQ(L"Cannot add entity. Type and/or class not found: guiwindow, y.",
              ErrorOf([&] { VX5EntityManager::AddEntityForReference(L"y", entity, reference); }));
    // Neither failure has written to the output pointer, so the caller's value is kept when the
    // conversion throws.
    EXPECT_EQ(nullptr, entity);
}
