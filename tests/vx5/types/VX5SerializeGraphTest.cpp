// Tests of whole objects saved and loaded through their own routines: the curve classes' layout
// and a graph holding every kind of member, with defaults, saved to a tree and loaded back.
#include "vx5/types/VX5Serialize.h"

#include "support/XMLTreeCompare.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLListTypeT.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
enum class CurveType : int32_t
{
    Uniform,
    Endpoint,
    Bezier,
};

struct Curve
{
    // Has no default bound to it, so a document without a degree leaves the current value alone.
    uint32_t degree = 0;
    CurveType type = CurveType::Uniform;
    std::vector<float> weights;
};

struct Curve2D : Curve
{
    std::vector<VX5Vector> points;
};

// The items of a polymorphic list, with a virtual base as game objects have.
struct Marker
{
    // Makes deletion through a Marker pointer correct, and lets typeid and dynamic_cast see the
    // real type of an item.
    virtual ~Marker() = default;
    std::wstring label;
};

// With a virtual base, static_cast cannot lead from a Marker down to a Flag, so code that needs
// the Flag uses dynamic_cast.
struct Flag : virtual Marker
{
    bool raised = false;
};

struct Beacon : virtual Marker
{
    float range = 0.0f;
};

// The base class of the graph, saved into the same element as the derived members.
struct Site
{
    int32_t level = 0;
    std::wstring title;
};

// Every kind of member; those marked with a default are bound with it.
class Outpost : public Site
{
public:
    Outpost() = default;
    // Copies are ruled out, so the tests fill and load an Outpost in place and pass it by
    // reference.
    Outpost(const Outpost&) = delete;
    Outpost& operator=(const Outpost&) = delete;

    // A property reached through a getter declared here and a setter of the base's kind.
    const std::string& GetCode() const { return m_code; }
    // Counting the calls lets a test tell one store from two, or from none, even when the text
    // ends up the same.
    void SetCode(const std::string& code)
    {
        m_code = code;
        ++codeStores;
    }

    uint32_t mask = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    bool active = false;  // default false, as an attribute
    // A new object already holds the default, so a test has to change this before loading if it is
    // to see the default being stored.
    int32_t priority = 5; // default 5, as a child
    std::wstring motto;   // default "none", as a child
    CurveType style = CurveType::Uniform;
    VX5Vector position;
    VX5Vector3D anchor;
    std::vector<int32_t> codes;
    std::list<std::wstring> names;
    std::set<uint32_t> ids;
    std::map<std::wstring, float> stock;
    VX5PtrList<Marker> markers;
    Curve2D path;
    VX5XMLTree notes;
    // Kept out of the saved members and out of ExpectEqual. It only serves the checks on the
    // setter.
    int32_t codeStores = 0;

private:
    std::string m_code;
};
} // namespace

// A specialisation has to appear before the first use that would instantiate the general template,
// so the enum comes before Curve, and Curve before Curve2D. They stand outside the unnamed
// namespace because they belong to the template's own.
template <> class VX5BoundSerializer<CurveType> : public VX5BoundSerializerEnum<CurveType>
{
public:
    // Hands the base a table of value and text pairs used in both directions: Bezier is saved as
    // "bezier", and that text loads as Bezier.
    VX5BoundSerializer(CurveType* object, std::unique_ptr<VX5Serializer<CurveType>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{CurveType::Uniform, "uniform"},
                                  {CurveType::Endpoint, "endpoint"},
                                  {CurveType::Bezier, "bezier"}})
    {
    }
};

template <> class VX5BoundSerializer<Curve> : public VX5BoundSerializerBase<Curve>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    // The order of these calls is the order of the children in the element, which the tests
    // compare.
    void DoSave(VX5XMLTree& element) override
    {
        VX5Serializer<uint32_t>().Bind(Object().degree)->SaveChild(L"degree", element);
        VX5Serializer<CurveType>().Bind(Object().type)->SaveChild(L"type", element);
        // The adaptor refers to the vector, and each item becomes a child of its own: three
        // weights give three weight children side by side, with no element around them.
        VX5SznContainer weights(Object().weights);
        VX5Serializer<decltype(weights)>().Bind(weights)->SaveChild(L"weight", element);
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5Serializer<uint32_t>().Bind(Object().degree)->LoadChildren(L"degree", element);
        VX5Serializer<CurveType>().Bind(Object().type)->LoadChildren(L"type", element);
        // Loading through the adaptor replaces what the vector held instead of adding to it.
        VX5SznContainer weights(Object().weights);
        VX5Serializer<decltype(weights)>().Bind(weights)->LoadChildren(L"weight", element);
    }
};

template <> class VX5BoundSerializer<Curve2D> : public VX5BoundSerializerBase<Curve2D>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override
    {
        // Binds the same object as its base type and saves into the element itself, not into a
        // child. The base members therefore come first and the points follow as their siblings.
        VX5Serializer<Curve>().Bind(Object())->SaveTo(element);
        VX5SznContainer points(Object().points);
        VX5Serializer<decltype(points)>().Bind(points)->SaveChild(L"point", element);
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        // Has to mirror the save: the base reads its members from this same element, not from a
        // nested one.
        VX5Serializer<Curve>().Bind(Object())->LoadFrom(element);
        VX5SznContainer points(Object().points);
        VX5Serializer<decltype(points)>().Bind(points)->LoadChildren(L"point", element);
    }
};

template <> class VX5BoundSerializer<Marker> : public VX5BoundSerializerBase<Marker>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override
    {
        // An attribute, so it shares the element with whatever the derived item adds, without
        // becoming a child.
        VX5Serializer<std::wstring>().Bind(Object().label)->SaveAttribute(L"label", element);
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5Serializer<std::wstring>().Bind(Object().label)->LoadAttribute(L"label", element);
    }
};

template <> class VX5BoundSerializer<Flag> : public VX5BoundSerializerBase<Flag>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override
    {
        // Puts the label on the item's own element before the derived member is added. Without
        // this call a Flag would lose its label.
        VX5Serializer<Marker>().Bind(Object())->SaveTo(element);
        VX5Serializer<bool>().Bind(Object().raised)->SaveChild(L"raised", element);
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5Serializer<Marker>().Bind(Object())->LoadFrom(element);
        VX5Serializer<bool>().Bind(Object().raised)->LoadChildren(L"raised", element);
    }
};

template <> class VX5BoundSerializer<Beacon> : public VX5BoundSerializerBase<Beacon>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override
    {
        VX5Serializer<Marker>().Bind(Object())->SaveTo(element);
        // Shares the element's attributes with label, so the two names have to differ.
        VX5Serializer<float>().Bind(Object().range)->SaveAttribute(L"range", element);
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5Serializer<Marker>().Bind(Object())->LoadFrom(element);
        VX5Serializer<float>().Bind(Object().range)->LoadAttribute(L"range", element);
    }
};

template <> class VX5BoundSerializer<Site> : public VX5BoundSerializerBase<Site>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override
    {
        // This element is also the Outpost's, so level and title must not clash with the names
        // used there.
        VX5Serializer<int32_t>().Bind(Object().level)->SaveAttribute(L"level", element);
        VX5Serializer<std::wstring>().Bind(Object().title)->SaveChild(L"title", element);
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5Serializer<int32_t>().Bind(Object().level)->LoadAttribute(L"level", element);
        VX5Serializer<std::wstring>().Bind(Object().title)->LoadChildren(L"title", element);
    }
};

template <> class VX5BoundSerializer<Outpost> : public VX5BoundSerializerBase<Outpost>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { Members(element); }
    // Here the element type is deduced as constant, which turns every helper below to loading. The
    // bound object can still be changed.
    void DoLoad(const VX5XMLTree& element) override { Members(element); }

private:
    // Each member is saved into a changeable element and loaded from a constant one, so the
    // routine lists the members once.
    template <class Element> static constexpr bool Saving = !std::is_const_v<Element>;

    // The branch not taken has to be dropped at compile time, because a constant element could not
    // be passed to the saving call.
    template <class Element> static void Into(VX5BoundSerializerABC& bound, Element& element)
    {
        if constexpr (Saving<Element>)
            bound.SaveTo(element);
        else
            bound.LoadFrom(element);
    }
    template <class Element>
    static void Child(VX5BoundSerializerABC& bound, const wchar_t* name, Element& element)
    {
        if constexpr (Saving<Element>)
            bound.SaveChild(name, element);
        else
            bound.LoadChildren(name, element);
    }
    // The name has to be the same in both directions. Since saving and loading share each call, it
    // cannot drift apart.
    template <class Element>
    static void Attribute(VX5BoundSerializerABC& bound, const wchar_t* name, Element& element)
    {
        if constexpr (Saving<Element>)
            bound.SaveAttribute(name, element);
        else
            bound.LoadAttribute(name, element);
    }

    // A new member needs a single line here to be both saved and loaded. The order of the lines
    // sets the order of the children.
    template <class Element> void Members(Element& element)
    {
        Outpost& o = Object();
        Into(*VX5Serializer<Site>().Bind(o), element);

        // A default belongs to the serializer, so these three use a named one and set it before
        // binding. A value equal to the default is left out on saving, and a missing one is loaded
        // as the default.
        VX5Serializer<bool> active;
        active.SetDefault(false);
        Attribute(*active.Bind(o.active), L"active", element);
        VX5Serializer<int32_t> priority;
        priority.SetDefault(5);
        // With priority 5 no child is written. With 9 the child is there, and loading a document
        // without it gives 5 again.
        Child(*priority.Bind(o.priority), L"priority", element);
        VX5Serializer<std::wstring> motto;
        motto.SetDefault(std::wstring(L"none"));
        Child(*motto.Bind(o.motto), L"motto", element);

        Child(*VX5Serializer<uint32_t>().Bind(o.mask), L"mask", element);
        Child(*VX5Serializer<float>().Bind(o.ratio), L"ratio", element);
        Child(*VX5Serializer<double>().Bind(o.precise), L"precise", element);
        Child(*VX5Serializer<CurveType>().Bind(o.style), L"style", element);
        Child(*VX5Serializer<VX5Vector>().Bind(o.position), L"position", element);
        Child(*VX5Serializer<VX5Vector3D>().Bind(o.anchor), L"anchor", element);
        Child(*VX5Serializer<Curve2D>().Bind(o.path), L"path", element);
        Child(*VX5Serializer<VX5XMLTree>().Bind(o.notes), L"notes", element);
        using Code = VX5PropertySerializer<std::string, Outpost, &Outpost::GetCode, &Outpost::SetCode>;
        // The text is private, so it is reached through the getter and setter. Loading calls
        // SetCode, which also raises codeStores.
        Child(*VX5Serializer<std::string>().Bind(new Code(&o)), L"code", element);

        // The adaptors are named so that decltype can give their types and so that they live
        // through the calls. They refer to the object's own containers, so loading fills those
        // directly.
        VX5SznContainer codes(o.codes);
        VX5SznContainer names(o.names);
        VX5SznContainer ids(o.ids);
        VX5SznMap stock(o.stock, L"good");
        // The items stand directly among the other children and are found by name, so each
        // container needs a name no other member uses.
        Child(*VX5Serializer<decltype(codes)>().Bind(codes), L"c", element);
        Child(*VX5Serializer<decltype(names)>().Bind(names), L"name", element);
        Child(*VX5Serializer<decltype(ids)>().Bind(ids), L"id", element);
        Child(*VX5Serializer<decltype(stock)>().Bind(stock), L"stock", element);

        // Each concrete type is registered under a tag before binding. The tag is what lets a
        // loaded list hold a Flag or a Beacon again instead of a bare Marker.
        VX5Serializer<VX5PtrList<Marker>> markers;
        markers.Register(VX5Serializer<Flag>(), L"flag");
        markers.Register(VX5Serializer<Beacon>(), L"beacon");
        Child(*markers.Bind(o.markers), L"markers", element);
    }
};

TEST(VX5SerializeCurve, ShouldSaveTheBaseMembersAndThePointsIntoOneElement)
{
    Curve2D curve;
    curve.degree = 3;
    curve.type = CurveType::Uniform;
    curve.weights = {1.0f, 1.0f, 1.0f};
    curve.points = {{0.0f, 0.0f}, {1.0f, 2.0f}, {3.5f, -1.0f}};
    VX5XMLTree element(L"shape");
    VX5Serializer<Curve2D>().Bind(curve)->SaveChild(L"curve", element);

    // The base's degree, type and weights come first and the points last, all as direct children
    // of the one curve element.
    const VX5XMLTree expected(L"shape",
                              new VX5XMLTree(L"curve", new VX5XMLTree(L"degree", new VX5XMLInt(3)),
                                             new VX5XMLTree(L"type", new VX5XMLCData(L"uniform")),
                                             new VX5XMLTree(L"weight", new VX5XMLFloat(1.0f)),
                                             new VX5XMLTree(L"weight", new VX5XMLFloat(1.0f)),
                                             new VX5XMLTree(L"weight", new VX5XMLFloat(1.0f)),
                                             new VX5XMLTree(L"point", new VX5XMLFloatList({0.0f, 0.0f})),
                                             new VX5XMLTree(L"point", new VX5XMLFloatList({1.0f, 2.0f})),
                                             new VX5XMLTree(L"point", new VX5XMLFloatList({3.5f, -1.0f}))));
    EXPECT_TRUE(SameTree(expected, element));
    EXPECT_EQ("<shape><curve><degree>3</degree><type>uniform</type><weight>1</weight><weight>1</weight>"
              "<weight>1</weight><point>0 0</point><point>1 2</point><point>3.5 -1</point></curve></shape>",
              XMLMarkup(element));

    Curve2D loaded;
    // Leftovers that loading has to remove: five weights must become three, and Bezier must become
    // Uniform. On a fresh curve a type that was never loaded would go unnoticed, since it starts
    // as Uniform.
    loaded.weights = {9.0f, 9.0f, 9.0f, 9.0f, 9.0f};
    loaded.type = CurveType::Bezier;
    VX5Serializer<Curve2D>().Bind(loaded)->LoadChildren(L"curve", element);
    EXPECT_EQ(3u, loaded.degree);
    EXPECT_EQ(CurveType::Uniform, loaded.type);
    EXPECT_EQ(curve.weights, loaded.weights);
    EXPECT_EQ(curve.points, loaded.points);

    // A missing degree leaves the degree as it was.
    Curve2D partial;
    partial.degree = 7;
    // LoadFrom is given the curve element itself, while LoadChildren above is given the parent and
    // the child's name.
    VX5Serializer<Curve2D>().Bind(partial)->LoadFrom(
        VX5XMLTree(L"curve", new VX5XMLTree(L"type", new VX5XMLCData(L"bezier"))));
    EXPECT_EQ(7u, partial.degree);
    EXPECT_EQ(CurveType::Bezier, partial.type);
}

class VX5SerializeGraph : public testing::Test
{
protected:
    // A fresh Outpost has level 0, priority 5 and style Uniform; here they become -3, 9 and
    // Bezier. A member skipped in saving or loading then shows up in the comparison.
    static void Fill(Outpost& o)
    {
        o.level = -3;
        // Holds the characters that have a meaning in XML markup.
        o.title = L"North <watch> & \"hold\"";
        // The last letter is two bytes in UTF-8, so the narrow text has to survive a trip beyond
        // ASCII.
        o.SetCode("caf\xc3\xa9");
        o.mask = 4294967295u;
        o.ratio = 1.0f / 3.0f;
        // Passing this through a float would change it, and the comparison later is exact.
        o.precise = 0.1;
        o.active = true;
        o.priority = 9;
        o.motto = L"hold fast";
        o.style = CurveType::Bezier;
        o.position = VX5Vector(1.5f, -2.25f);
        o.anchor = VX5Vector3D(1.0f, 2.0f, 3.0f);
        // The repeated 3 shows that neither the order nor duplicates are lost.
        o.codes = {3, -1, 3};
        o.names = {L"a", L"b c"};
        // The second id is above the largest signed 32-bit value, like the mask, so it tests the
        // unsigned range inside a container as well.
        o.ids = {7, 4294967294u};
        // The zero amount has to come back as an entry, not be dropped as if it were empty.
        o.stock = {{L"grain", 2.5f}, {L"ore", 0.0f}};
        auto* flag = new Flag;
        flag->label = L"red";
        flag->raised = true;
        auto* beacon = new Beacon;
        beacon->label = L"far";
        beacon->range = 120.0f;
        o.markers.push_back(flag);
        o.markers.push_back(beacon);
        // An item with nothing set still has to come back as a Flag, in third place.
        o.markers.push_back(new Flag);
        o.path.degree = 2;
        o.path.type = CurveType::Endpoint;
        o.path.weights = {0.5f};
        o.path.points = {{1.0f, 1.0f}};
        // An element member comes back with the name of the child it was saved as.
        o.notes.SetName(L"notes");
        o.notes.AddChild(new VX5XMLTree(L"line", new VX5XMLCData(L"remember")));
    }

    // The document's root, as a saved game names it.
    static std::unique_ptr<VX5XMLTree> Save(Outpost& o)
    {
        // The object is saved into the root itself, so the name is chosen here and not by the
        // serializer.
        auto root = std::make_unique<VX5XMLTree>(L"scenario");
        VX5Serializer<Outpost>().Bind(o)->SaveTo(*root);
        return root;
    }

    static void ExpectEqual(Outpost& a, Outpost& b)
    {
        EXPECT_EQ(a.level, b.level);
        EXPECT_EQ(a.title, b.title);
        EXPECT_EQ(a.GetCode(), b.GetCode());
        EXPECT_EQ(a.mask, b.mask);
        EXPECT_EQ(a.ratio, b.ratio);
        EXPECT_EQ(a.precise, b.precise);
        EXPECT_EQ(a.active, b.active);
        EXPECT_EQ(a.priority, b.priority);
        EXPECT_EQ(a.motto, b.motto);
        EXPECT_EQ(a.style, b.style);
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.anchor, b.anchor);
        EXPECT_EQ(a.codes, b.codes);
        EXPECT_EQ(a.names, b.names);
        EXPECT_EQ(a.ids, b.ids);
        EXPECT_EQ(a.stock, b.stock);
        EXPECT_EQ(a.path.degree, b.path.degree);
        EXPECT_EQ(a.path.type, b.path.type);
        EXPECT_EQ(a.path.weights, b.path.weights);
        EXPECT_EQ(a.path.points, b.path.points);
        EXPECT_TRUE(SameTree(a.notes, b.notes));
        // Stops this function when the counts differ, because the loop below checks only the first
        // list's end and would run past the second's.
        ASSERT_EQ(a.markers.size(), b.markers.size());
        for (auto i = a.markers.begin(), j = b.markers.begin(); i != a.markers.end(); ++i, ++j)
        {
            // Dereferenced items are compared, so typeid gives the real type and not that of the
            // pointer.
            EXPECT_EQ(typeid(**i), typeid(**j));
            EXPECT_EQ((*i)->label, (*j)->label);
            if (auto* flag = dynamic_cast<Flag*>(*i))
            {
                EXPECT_EQ(flag->raised, dynamic_cast<Flag*>(*j)->raised);
            }
            if (auto* beacon = dynamic_cast<Beacon*>(*i))
            {
                EXPECT_EQ(beacon->range, dynamic_cast<Beacon*>(*j)->range);
            }
        }
    }
};

TEST_F(VX5SerializeGraph, ShouldLoadBackEqualWhatItSaved)
{
    Outpost original;
    Fill(original);
    const std::unique_ptr<VX5XMLTree> saved = Save(original);

    Outpost loaded;
    // Old content that loading must clear away. If items were added instead, there would be four
    // markers and not three.
    loaded.markers.push_back(new Beacon);
    loaded.codes = {100};
    VX5Serializer<Outpost>().Bind(loaded)->LoadFrom(*saved);
    ExpectEqual(original, loaded);
    // Saving again also covers the order and names of the nodes, which comparing the members does
    // not.
    EXPECT_TRUE(SameTree(*saved, *Save(loaded))) << "saving the loaded graph gives the same tree";
    EXPECT_EQ(1, loaded.codeStores) << "the setter stores the property once";

    // The unsigned mask travels as the signed node of the same bits.
    const VX5XMLTree* mask = saved->FindChild(L"mask", false);
    ASSERT_NE(nullptr, mask);
    // 4294967295 has all 32 bits set, which read as a signed number is -1.
    EXPECT_EQ("<mask>-1</mask>", XMLMarkup(*mask));
    // Present because true differs from the default of false.
    EXPECT_NE(nullptr, saved->GetAttribute(L"active"));
}

TEST_F(VX5SerializeGraph, ShouldLeaveOutMembersEqualToTheirDefaultsAndGiveThemBack)
{
    Outpost original;
    Fill(original);
    original.active = false;
    original.priority = 5;
    original.motto = L"none";
    const std::unique_ptr<VX5XMLTree> saved = Save(original);
    // All three now equal their defaults, so the document holds no trace of them.
    EXPECT_EQ(nullptr, saved->GetAttribute(L"active"));
    EXPECT_EQ(nullptr, saved->FindChild(L"priority", false));
    EXPECT_EQ(nullptr, saved->FindChild(L"motto", false));

    Outpost loaded;
    // Values other than the defaults, so the load has to store the defaults itself. Skipping the
    // missing members would leave true, 1 and "other" behind.
    loaded.active = true;
    loaded.priority = 1;
    loaded.motto = L"other";
    VX5Serializer<Outpost>().Bind(loaded)->LoadFrom(*saved);
    ExpectEqual(original, loaded);
}

TEST_F(VX5SerializeGraph, ShouldKeepMembersWithoutDefaultsThatTheDocumentLacks)
{
    Outpost loaded;
    Fill(loaded);
    // Fill has already called the setter once, so the count starts afresh before the load.
    loaded.codeStores = 0;
    // The only child has a name that no member uses. It is passed over without an error, and every
    // member counts as missing.
    VX5Serializer<Outpost>().Bind(loaded)->LoadFrom(VX5XMLTree(L"scenario", new VX5XMLTree(L"unknown")));
    EXPECT_EQ(L"North <watch> & \"hold\"", loaded.title);
    EXPECT_EQ(4294967295u, loaded.mask);
    // For a missing property the setter is not called at all, not even with the old text.
    EXPECT_EQ(0, loaded.codeStores);
    // Members with defaults get them; containers are emptied and refilled from nothing.
    EXPECT_EQ(5, loaded.priority);
    EXPECT_FALSE(loaded.active);
    // Containers differ here from plain members: having no items in the document means empty, not
    // unchanged.
    EXPECT_TRUE(loaded.codes.empty());
    EXPECT_TRUE(loaded.stock.empty());
}
