// Tests of the polymorphic serializers: factory entries, the registries of pointer lists and of
// lists of shared pointers, and the key-to-name accessor.
#include "vx5/types/VX5Serialize.h"

#include "support/ScopedLanguageTables.h"
#include "support/XMLTreeCompare.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

namespace
{
// A hierarchy with a virtual base, as game objects have.
struct Thing
{
    // Makes the hierarchy polymorphic, which typeid and dynamic_cast need to find an object's real
    // class, and lets a Plate pointer delete any derived plate.
    virtual ~Thing() = default;
    int32_t id = 0;
};

// With a virtual base, a Thing pointer can't be turned into a Plate pointer by static_cast. Casts
// from Plate down to its own derived classes remain possible, as their inheritance isn't virtual.
struct Plate : virtual Thing
{
    float weight = 0.0f;
};

struct StaticPlate : Plate
{
};

struct DynamicPlate : Plate
{
    int32_t speed = 0;
};

// Derived from a registered class without being registered itself.
struct HeavyPlate : StaticPlate
{
};

// Turns a refusal into a comparable text. If nothing is thrown, the placeholder makes the
// comparison fail legibly; an exception of another type passes through and fails the test.
std::wstring ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& e)
    {
        return e.GetMessage();
    }
    return L"(no error)";
}

// Builds a new registry on each call, so a test that adds names doesn't affect another. The names
// given here become the element names of the items in the XML.
VX5Serializer<VX5PtrList<Plate>> PlateSerializer()
{
    VX5Serializer<VX5PtrList<Plate>> serializer;
    serializer.Register(VX5Serializer<StaticPlate>(), L"static");
    serializer.Register(VX5Serializer<DynamicPlate>(), L"dynamic");
    return serializer;
}
} // namespace

// Handles the fields shared by all plates. Plate isn't registered under a name itself; the
// serializers of the derived classes call this one on their own element.
template <> class VX5BoundSerializer<Plate> : public VX5BoundSerializerBase<Plate>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override
    {
        VX5Serializer<int32_t>().Bind(Object().id)->SaveAttribute(L"id", element);
        VX5Serializer<float>().Bind(Object().weight)->SaveChild(L"weight", element);
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5Serializer<int32_t>().Bind(Object().id)->LoadAttribute(L"id", element);
        VX5Serializer<float>().Bind(Object().weight)->LoadChildren(L"weight", element);
    }
};

template <> class VX5BoundSerializer<StaticPlate> : public VX5BoundSerializerBase<StaticPlate>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    // Binds the object as its base class and writes into the same element, so the inherited fields
    // appear directly under "static" and not in a nested element.
    void DoSave(VX5XMLTree& element) override { VX5Serializer<Plate>().Bind(Object())->SaveTo(element); }
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5Serializer<Plate>().Bind(Object())->LoadFrom(element);
    }
};

template <> class VX5BoundSerializer<DynamicPlate> : public VX5BoundSerializerBase<DynamicPlate>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    // The base part goes first, which places the weight before the speed; the expected trees in
    // the tests below rely on that order.
    void DoSave(VX5XMLTree& element) override
    {
        VX5Serializer<Plate>().Bind(Object())->SaveTo(element);
        VX5Serializer<int32_t>().Bind(Object().speed)->SaveChild(L"speed", element);
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5Serializer<Plate>().Bind(Object())->LoadFrom(element);
        VX5Serializer<int32_t>().Bind(Object().speed)->LoadChildren(L"speed", element);
    }
};

TEST(VX5CommonSerializer, ShouldCreateBindAndCloneObjectsOfItsClass)
{
    VX5CommonSerializer<DynamicPlate, Plate> entry{VX5Serializer<DynamicPlate>()};
    // The entry reports the derived class although it is used through Plate pointers. A list
    // serializer can thus match an item's real type to its entry.
    EXPECT_EQ(std::type_index(typeid(DynamicPlate)), entry.TypeId());

    // Create hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<Plate> plate(entry.Create());
    ASSERT_NE(nullptr, dynamic_cast<DynamicPlate*>(plate.get()));
    EXPECT_EQ(entry.TypeId(), std::type_index(typeid(*plate)));

    VX5BoundSerializerABC* bound = entry.Bind(plate.get());
    // Only the speed is supplied. The id and weight keep their initial zeros, as the tree saved
    // further down shows.
    bound->LoadFrom(VX5XMLTree(L"dynamic", new VX5XMLTree(L"speed", new VX5XMLInt(4))));
    EXPECT_EQ(4, static_cast<DynamicPlate*>(plate.get())->speed);

    std::unique_ptr<VX5CommonSerializerBase<Plate>> clone(entry.Clone());
    VX5XMLTree saved(L"dynamic");
    // The clone is bound to the same object: its current serializer saves it.
    clone->Bind(plate.get())->SaveTo(saved);
    EXPECT_TRUE(SameTree(VX5XMLTree(L"dynamic", new VX5XMLAttribute(L"id", new VX5XMLInt(0)),
                                    new VX5XMLTree(L"weight", new VX5XMLFloat(0.0f)),
                                    new VX5XMLTree(L"speed", new VX5XMLInt(4))),
                         saved));

    // A Plate, so the call compiles, but not a DynamicPlate. The entry has to check the real class
    // at run time before it casts down.
    StaticPlate other;
    EXPECT_EQ(L"The object given to a factory entry is not of the entry's class.",
              ErrorOf([&] { entry.Bind(&other); }));
}

TEST(VX5CommonSerializer, ShouldCloneAnEntryBoundToTheSameObject)
{
    VX5CommonSerializer<StaticPlate, Plate> entry{VX5Serializer<StaticPlate>()};
    StaticPlate plate;
    plate.weight = 2.5f;
    entry.Bind(&plate);
    std::unique_ptr<VX5CommonSerializerBase<Plate>> clone(entry.Clone());
    // Clone returns the base type; the cast proves that the copy is of the same concrete entry
    // class and gives access to it.
    auto* typed = dynamic_cast<VX5CommonSerializer<StaticPlate, Plate>*>(clone.get());
    ASSERT_NE(nullptr, typed);
    VX5BoundSerializerABC* rebound = typed->Bind(&plate);
    // The address must be that of the original plate: binding refers to the object and makes no
    // copy of it.
    EXPECT_EQ(&plate, static_cast<VX5BoundSerializer<StaticPlate>*>(rebound)->GetObject());
}

// Two items of one class with another between them show that order is kept and that a name may
// repeat. Fields left at their defaults, such as the third plate's weight, are written too.
TEST(VX5PtrListSerializer, ShouldSaveEachItemUnderItsClassNameAndLoadThemBack)
{
    VX5PtrList<Plate> plates;
    auto* first = new StaticPlate;
    first->id = 1;
    first->weight = 0.5f;
    auto* second = new DynamicPlate;
    second->id = 2;
    second->speed = 3;
    auto* third = new StaticPlate;
    third->id = 3;
    plates.push_back(first);
    plates.push_back(second);
    plates.push_back(third);

    VX5XMLTree element(L"world");
    PlateSerializer().Bind(plates)->SaveChild(L"plates", element);
    const VX5XMLTree expected(
        L"world", new VX5XMLTree(L"plates",
                                 new VX5XMLTree(L"static", new VX5XMLAttribute(L"id", new VX5XMLInt(1)),
                                                new VX5XMLTree(L"weight", new VX5XMLFloat(0.5f))),
                                 new VX5XMLTree(L"dynamic", new VX5XMLAttribute(L"id", new VX5XMLInt(2)),
                                                new VX5XMLTree(L"weight", new VX5XMLFloat(0.0f)),
                                                new VX5XMLTree(L"speed", new VX5XMLInt(3))),
                                 new VX5XMLTree(L"static", new VX5XMLAttribute(L"id", new VX5XMLInt(3)),
                                                new VX5XMLTree(L"weight", new VX5XMLFloat(0.0f)))));
    EXPECT_TRUE(SameTree(expected, element));

    VX5PtrList<Plate> loaded;
    // An item from before the load. The size of 3 checked below shows that loading replaces the
    // content instead of appending to it.
    loaded.push_back(new DynamicPlate);
    PlateSerializer().Bind(loaded)->LoadChildren(L"plates", element);
    ASSERT_EQ(3u, loaded.size());
    auto it = loaded.begin();
    EXPECT_NE(nullptr, dynamic_cast<StaticPlate*>(*it));
    EXPECT_EQ(1, (*it)->id);
    EXPECT_EQ(0.5f, (*it)->weight);
    ++it;
    ASSERT_NE(nullptr, dynamic_cast<DynamicPlate*>(*it));
    EXPECT_EQ(3, dynamic_cast<DynamicPlate*>(*it)->speed);
    ++it;
    EXPECT_EQ(3, (*it)->id);
}

TEST(VX5PtrListSerializer, ShouldSkipUnregisteredElementsAndSaveAnEmptyListAsAnEmptyElement)
{
    // Between the two known plates stand a text node and an element whose name isn't registered.
    // Both are passed over without an error.
    const VX5XMLTree element(L"plates",
                             new VX5XMLTree(L"static", new VX5XMLAttribute(L"id", new VX5XMLInt(1))),
                             new VX5XMLCData(L"text"), new VX5XMLTree(L"moving"),
                             new VX5XMLTree(L"dynamic", new VX5XMLAttribute(L"id", new VX5XMLInt(2))));
    VX5PtrList<Plate> loaded;
    // LoadFrom treats the given element as the list itself, whereas LoadChildren searches its
    // argument for a child of the given name.
    PlateSerializer().Bind(loaded)->LoadFrom(element);
    ASSERT_EQ(2u, loaded.size());
    EXPECT_EQ(1, loaded.front()->id);
    EXPECT_EQ(2, (*++loaded.begin())->id);

    VX5PtrList<Plate> empty;
    VX5XMLTree saved(L"world");
    PlateSerializer().Bind(empty)->SaveChild(L"plates", saved);
    EXPECT_TRUE(SameTree(VX5XMLTree(L"world", new VX5XMLTree(L"plates")), saved));
    // The element is present but empty, so the two plates loaded earlier must go; an empty list
    // replaces the old content like any other.
    PlateSerializer().Bind(loaded)->LoadChildren(L"plates", saved);
    EXPECT_EQ(0u, loaded.size());
}

TEST(VX5PtrListSerializer, ShouldRefuseAnUnregisteredClassAndANameRegisteredTwice)
{
    VX5PtrList<Plate> plates;
    plates.push_back(new StaticPlate);
    // Lookup goes by the exact class, so being derived from the registered StaticPlate doesn't
    // help. Saving it as "static" would lose its real type on loading.
    plates.push_back(new HeavyPlate);
    VX5XMLTree element(L"plates");
    EXPECT_EQ(L"VX5PtrList<T> contains a type ((anonymous namespace)::HeavyPlate) that is not mapped in the "
              L"serializer.",
              ErrorOf([&] { PlateSerializer().Bind(plates)->SaveTo(element); }));
    // Items are written one after another and not rolled back on an error, so a caller that
    // catches the exception holds a partly filled element.
    EXPECT_EQ(1u, element.GetChildren().size()) << "the items before it stay saved";

    VX5Serializer<VX5PtrList<Plate>> serializer = PlateSerializer();
    EXPECT_EQ(L"Serializer named 'static' already mapped to VX5Serializer<VX5PtrList<T>>",
              ErrorOf([&] { serializer.Register(VX5Serializer<DynamicPlate>(), L"static"); }));
    using StaticEntry = VX5CommonSerializer<StaticPlate, Plate>;
    // The refused registration must leave the first entry for the name in place.
    EXPECT_NE(nullptr, dynamic_cast<const StaticEntry*>(serializer.GetRegistry().FindByName(L"static")));

    // A class registered under a second name is written under the later one.
    serializer.Register(VX5Serializer<StaticPlate>(), L"fixed");
    VX5PtrList<Plate> one;
    one.push_back(new StaticPlate);
    VX5XMLTree renamed(L"plates");
    serializer.Bind(one)->SaveTo(renamed);
    ASSERT_EQ(1u, renamed.GetChildren().size());
    EXPECT_EQ(L"fixed", renamed.GetChildren().front()->AsTree()->GetName());
}

// The adapter gives a standard list of shared pointers the same treatment as VX5PtrList, including
// a registry of its own that has to be filled for each serializer.
TEST(VX5SznSmartPtrContainer, ShouldSaveAndLoadSharedItemsByClassName)
{
    std::list<std::shared_ptr<Plate>> plates{std::make_shared<DynamicPlate>(),
                                             std::make_shared<StaticPlate>()};
    plates.front()->id = 5;
    VX5SznSmartPtrContainer adapter(plates);
    VX5Serializer<decltype(adapter)> serializer;
    serializer.Register(VX5Serializer<StaticPlate>(), L"static");
    serializer.Register(VX5Serializer<DynamicPlate>(), L"dynamic");

    VX5XMLTree element(L"world");
    serializer.Bind(adapter)->SaveChild(L"plates", element);
    ASSERT_EQ(1u, element.GetChildren().size());
    const VX5XMLTree& list = *element.GetChildren().front()->AsTree();
    ASSERT_EQ(2u, list.GetChildren().size());
    EXPECT_EQ(L"dynamic", list.GetChildren().front()->AsTree()->GetName());

    std::list<std::shared_ptr<Plate>> loaded{std::make_shared<StaticPlate>()};
    // Wraps the list by reference: loading through the adapter changes the list itself, which the
    // checks below read directly.
    VX5SznSmartPtrContainer loadAdapter(loaded);
    VX5Serializer<decltype(loadAdapter)> loadSerializer;
    // Registering one class only has two visible effects: the "static" element is skipped, and the
    // plate that was in the list beforehand is gone.
    loadSerializer.Register(VX5Serializer<DynamicPlate>(), L"dynamic");
    loadSerializer.Bind(loadAdapter)->LoadChildren(L"plates", element);
    ASSERT_EQ(1u, loaded.size()) << "the static plate is not registered here";
    EXPECT_EQ(5, loaded.front()->id);

    EXPECT_EQ(L"Serializer named 'dynamic' already mapped to VX5Serializer<VX5SznSmartPtrContainer<T>>",
              ErrorOf([&] { loadSerializer.Register(VX5Serializer<DynamicPlate>(), L"dynamic"); }));
    std::list<std::shared_ptr<Plate>> unmapped{std::make_shared<StaticPlate>()};
    VX5SznSmartPtrContainer unmappedAdapter(unmapped);
    // Has no registrations at all, so even the first item fails.
    VX5Serializer<decltype(unmappedAdapter)> unmappedSerializer;
    VX5XMLTree target(L"plates");
    EXPECT_EQ(
        L"VX5SznSmartPtrContainer<T> contains a type ((anonymous namespace)::StaticPlate) that is not mapped "
        L"in the serializer.",
        ErrorOf([&] { unmappedSerializer.Bind(unmappedAdapter)->SaveTo(target); }));
}

// The accessor stands in for a string: saving asks GetName for the name of the index, loading
// passes the text to FindIndex. The XML therefore holds "Second" and stays valid if the numbering
// of the table changes.
TEST(VX5FactorySerializer, ShouldStoreAnIndexUnderItsNameAndReadItBackByName)
{
    const ScopedLanguageTables tables({VX5LanguageGameTable});
    VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
    table.LoadLanguageContent(
        "names", "%%LANGUAGE=en\n%%NAME=First\n%%STRING=one\n%%NAME=Second\n%%STRING=two\n", "en");
    using NameOfIndex = VX5FactorySerializer<std::string, VX5Language, uint32_t, &VX5Language::GetName,
                                             &VX5Language::FindIndex>;

    uint32_t index = table.FindIndex("Second");
    VX5XMLTree element(L"e");
    VX5Serializer<std::string>().Bind(new NameOfIndex(&table, &index))->SaveChild(L"string", element);
    EXPECT_TRUE(SameTree(VX5XMLTree(L"e", new VX5XMLTree(L"string", new VX5XMLCData(L"Second"))), element));

    uint32_t loaded = 0;
    VX5Serializer<std::string>().Bind(new NameOfIndex(&table, &loaded))->LoadChildren(L"string", element);
    EXPECT_EQ(index, loaded);

    // A name missing from the table isn't ignored; the exception of FindIndex reaches the caller
    // of the load.
    const VX5XMLTree unknown(L"e", new VX5XMLTree(L"string", new VX5XMLCData(L"Third")));
    EXPECT_THROW(
        VX5Serializer<std::string>().Bind(new NameOfIndex(&table, &loaded))->LoadChildren(L"string", unknown),
        VX5LanguageException);
}

// Loading mustn't depend on the target's present index having a name, or an uninitialised or
// outdated target could not be repaired by loading. All four ways of reading are tried.
TEST(VX5FactorySerializer, ShouldLoadANameIntoATargetWhoseIndexHasNoName)
{
    const ScopedLanguageTables tables({VX5LanguageGameTable});
    VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
    table.LoadLanguageContent(
        "names", "%%LANGUAGE=en\n%%NAME=First\n%%STRING=one\n%%NAME=Second\n%%STRING=two\n", "en");
    using NameOfIndex = VX5FactorySerializer<std::string, VX5Language, uint32_t, &VX5Language::GetName,
                                             &VX5Language::FindIndex>;
    const uint32_t second = table.FindIndex("Second");
    constexpr uint32_t Stale = 77;
    // Carries the same name as an attribute and as a child, so that one element serves both
    // LoadAttribute and LoadChildren.
    const VX5XMLTree element(L"e", new VX5XMLAttribute(L"string", new VX5XMLCData(L"Second")),
                             new VX5XMLTree(L"string", new VX5XMLCData(L"Second")));

    uint32_t target = Stale;
    VX5Serializer<std::string>().Bind(new NameOfIndex(&table, &target))->LoadChildren(L"string", element);
    EXPECT_EQ(second, target);
    // Set back before each reading; otherwise the index found by the previous one would hide a
    // failure.
    target = Stale;
    VX5Serializer<std::string>().Bind(new NameOfIndex(&table, &target))->LoadAttribute(L"string", element);
    EXPECT_EQ(second, target);
    target = Stale;
    VX5Serializer<std::string>().Bind(new NameOfIndex(&table, &target))->FromText(L"Second");
    EXPECT_EQ(second, target);
    target = Stale;
    VX5Serializer<std::string>()
        .Bind(new NameOfIndex(&table, &target))
        ->LoadFrom(VX5XMLTree(L"string", new VX5XMLCData(L"Second")));
    EXPECT_EQ(second, target);

    // Nothing to read and no name to keep: the target holds no string afterwards.
    target = Stale;
    // The element has no text, and the old index has no name that could be kept, so the target
    // ends at 0 instead of staying at 77.
    VX5Serializer<std::string>().Bind(new NameOfIndex(&table, &target))->LoadFrom(VX5XMLTree(L"string"));
    EXPECT_EQ(0u, target);
}
