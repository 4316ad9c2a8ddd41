// VX5XMLTree: building, copying, comparing, searching and writing elements, each walk with a stack of its
// own.
#include "vx5/xml/VX5XMLTree.h"

#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTextWriter.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace
{
// A tree built by hand has each node in a heap block of its own, waited on at every step of the
// walk. A node is asked for whole, its first two lines (an element's attributes and children lie
// past the first), as soon as its address is known.
void PrefetchNode(const VX5XMLElement* node)
{
    constexpr size_t cacheLine = 64;
    if (node)
    {
        __builtin_prefetch(node);
        __builtin_prefetch(reinterpret_cast<const char*>(node) + cacheLine);
    }
}

// The attribute values and the first child are asked for as soon as the element is reached, so
// that their loads overlap the writing of its tag instead of queueing one after another. The start
// tag asks for them again with the keys and the name (PrefetchContents, PrefetchAttributes); kept
// twice on purpose: without this earlier request a hand-built tree measured slower to write.
void PrefetchValues(const VX5XMLTree& element)
{
    for (const auto& entry : element.GetAttributes())
        __builtin_prefetch(entry.second);
    PrefetchNode(element.GetChildren().front());
}

// The text of an attribute value, lent where the node holds one.
template <class Use> auto WithValueText(const VX5XMLDataAny& value, const Use& use)
{
    if (const VX5XMLCData* data = value.AsCData())
        return use(data->text.View());
    return use(std::wstring_view(*value.GetText()));
}

// An element's name, attribute array and first child lie in blocks of their own, and each
// attribute's key and value in others: all are asked for at once, before any is needed, so that
// the waits for them overlap instead of following one another.
void PrefetchContents(const VX5XMLTree& element)
{
    element.GetStoredName().PrefetchOctets();
    if (!element.GetAttributes().empty())
        __builtin_prefetch(element.GetAttributes().begin());
    if (!element.GetChildren().empty())
        __builtin_prefetch(element.GetChildren().front());
}

void PrefetchAttributes(const VX5XMLTree::AttributeMap& attributes)
{
    for (const auto& [name, value] : attributes)
    {
        name.PrefetchOctets();
        __builtin_prefetch(value);
    }
}

// Spread tells a tree whose nodes lie over the heap, whose contents are asked for ahead.
void WriteStartTag(const VX5XMLTree& element, VX5XMLTextWriter& writer, bool spread)
{
    if (spread)
        PrefetchContents(element);
    writer.Put('<');
    writer.PutName(element.GetStoredName());
    if (spread)
        PrefetchAttributes(element.GetAttributes());
    for (const auto& [name, value] : element.GetAttributes())
    {
        writer.Put(' ');
        writer.PutName(name);
        writer.Put("='");
        value->PutText(writer, true);
        writer.Put('\'');
    }
}

void WriteEndTag(const VX5XMLTree& element, VX5XMLTextWriter& writer)
{
    writer.Put("</");
    writer.PutName(element.GetStoredName());
    writer.Put('>');
}
} // namespace

VX5XMLTree::VX5XMLTree(VX5XMLNodeArena& arena) : m_attributes(&arena) {}

VX5XMLTree::~VX5XMLTree()
{
    Clear();
}

void VX5XMLTree::TakeNodes(VX5XMLElement* const* nodes)
{
    for (; *nodes; ++nodes)
    {
        VX5XMLElement* node = *nodes;
        if (VX5XMLAttribute* attribute = node->AsAttribute())
        {
            if (VX5XMLDataAny* value = attribute->ReleaseValue())
                SetAttribute(attribute->GetName(), value);
            delete attribute;
        }
        else
        {
            AddChild(node);
        }
    }
}

VX5XMLName VX5XMLTree::MakeName(std::wstring_view text, std::wstring* owned) const
{
    if (VX5XMLNodeArena* home = GetHomeArena())
        return VX5XMLName::Shared(VX5XMLNodeArena::RecordOf(home->Intern(text)));
    return VX5XMLName(owned ? std::move(*owned) : std::wstring(text));
}

VX5XMLName VX5XMLTree::MakeName(const VX5XMLNodeArena& keeper, const std::wstring& interned) const
{
    // Only the home arena's own copy may be shared: any other arena may go before this element.
    if (&keeper == GetHomeArena())
        return VX5XMLName::Shared(VX5XMLNodeArena::RecordOf(interned));
    return MakeName(interned, nullptr);
}

void VX5XMLTree::SetName(const VX5XMLNodeArena& keeper, const std::wstring& interned)
{
    m_name = MakeName(keeper, interned);
}

void VX5XMLTree::SetName(std::wstring&& name)
{
    m_name = MakeName(name, &name);
}

void VX5XMLTree::SetName(std::wstring_view name)
{
    m_name = MakeName(name, nullptr);
}

VX5XMLNodeArena& VX5XMLTree::GetNodeArena()
{
    if (!m_arena)
        AdoptArena(std::make_unique<VX5XMLNodeArena>());
    return *m_arena;
}

void VX5XMLTree::AdoptArena(std::unique_ptr<VX5XMLNodeArena> arena)
{
    // An element of another arena that gets one of its own must now be deleted by that arena's
    // element; so must what this element holds already.
    if (VX5XMLNodeArena* home = GetHomeArena())
        home->NoteForeignStorage();
    m_arena = std::move(arena);
    if (!m_children.empty() || !m_attributes.empty())
        m_arena->NoteForeignStorage();
    else if (!IsInNodeArena())
        m_attributes.SetArena(m_arena.get());
}

void VX5XMLTree::NoteTaken(const VX5XMLElement& node) const
{
    if (VX5XMLNodeArena* region = GetRegionArena();
        region && (!node.IsInNodeArena() || node.KeepsStorageOfItsOwn()))
        region->NoteForeignStorage();
}

void VX5XMLTree::CopyInto(const VX5XMLTree& source, VX5XMLTree& target)
{
    VX5XMLNodeArena& arena = target.GetNodeArena();
    struct Step
    {
        const VX5XMLTree* from;
        VX5XMLTree* to;
    };
    std::vector<Step> pending{{&source, &target}};
    while (!pending.empty())
    {
        const Step step = pending.back();
        pending.pop_back();
        step.to->SetName(step.from->GetName());
        // The keys come in order: each goes in at the end.
        for (const auto& [key, value] : step.from->m_attributes)
        {
            const VX5XMLCData* data = value->AsCData();
            VX5XMLDataAny* copy = data ? arena.Make<VX5XMLCData>(arena, data->text.View()) : value->Clone();
            step.to->NoteTaken(*copy);
            step.to->m_attributes.emplace_hint(step.to->m_attributes.end(), step.to->MakeName(key, nullptr),
                                               copy);
        }
        for (const VX5XMLElement* child : step.from->m_children)
        {
            if (const VX5XMLTree* element = child->AsTree())
            {
                VX5XMLTree* copy = arena.Make<VX5XMLTree>(arena);
                step.to->AddChild(copy);
                pending.push_back({element, copy});
            }
            else if (const VX5XMLCData* data = child->AsCData())
            {
                step.to->AddChild(arena.Make<VX5XMLCData>(arena, data->text.View()));
            }
            else
            {
                step.to->AddChild(child->Clone());
            }
        }
    }
}

VX5XMLTree* VX5XMLTree::Clone() const
{
    auto copy = std::make_unique<VX5XMLTree>();
    CopyInto(*this, *copy);
    return copy.release();
}

void VX5XMLTree::Assign(const VX5XMLTree& source)
{
    if (&source == this)
        return;
    // The copy is made before anything is cleared: the source may be one of this element's own
    // descendants, which Clear deletes.
    VX5XMLTree copy;
    CopyInto(source, copy);
    Clear();
    SetName(copy.GetName());
    AdoptArena(std::move(copy.m_arena));
    // Each child leaves the copy's list as it joins this one: the step is taken first.
    for (auto next = copy.m_children.begin(); next != copy.m_children.end();)
        AddChild(*next++);
    copy.m_children.clear();
    for (const auto& [key, value] : copy.m_attributes)
    {
        NoteTaken(*value);
        m_attributes.emplace_hint(m_attributes.end(), MakeName(key, nullptr), value);
    }
    copy.m_attributes.clear();
}

bool VX5XMLTree::EqualsItself(const VX5XMLTree& other) const
{
    if (m_name != other.m_name || m_attributes.size() != other.m_attributes.size() ||
        m_children.size() != other.m_children.size())
        return false;
    for (auto a = m_attributes.begin(), b = other.m_attributes.begin(); a != m_attributes.end(); ++a, ++b)
    {
        if (a->first != b->first || !a->second->Equals(*b->second))
            return false;
    }
    return true;
}

bool VX5XMLTree::Equals(const VX5XMLTree& other) const
{
    // Pairs of elements still to compare; every other pair of children is compared on the spot.
    std::vector<std::pair<const VX5XMLTree*, const VX5XMLTree*>> pending{{this, &other}};
    while (!pending.empty())
    {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (a == b)
            continue;
        if (!a->EqualsItself(*b))
            return false;
        for (auto x = a->m_children.begin(), y = b->m_children.begin(); x != a->m_children.end(); ++x, ++y)
        {
            const VX5XMLTree* left = static_cast<const VX5XMLElement*>(*x)->AsTree();
            const VX5XMLTree* right = static_cast<const VX5XMLElement*>(*y)->AsTree();
            if (left && right)
                pending.emplace_back(left, right);
            else if (!(*x)->Equals(**y))
                return false;
        }
    }
    return true;
}

void VX5XMLTree::WriteMarkup(std::streambuf& out, const std::string* indentation) const
{
    VX5XMLTextWriter writer(out);
    // The open elements with their next child to write, and whether what that child holds has
    // been asked for; a line of content starts with the given indentation and a tab for each open
    // element.
    struct Open
    {
        const VX5XMLTree* element;
        ChildList::const_iterator next;
        bool nextAskedFor = false;
    };
    std::vector<Open> open;
    // The nodes of a document read or copied lie one after the other in its arena, where the
    // processor's own fetching ahead serves the walk; those of a tree built by hand may lie
    // anywhere on the heap.
    const bool spread = !m_arena || !m_arena->HoldsOnlyItsOwn();
    auto putIndent = [&]
    {
        if (!indentation->empty())
            writer.Put(*indentation);
        writer.PutTabs(open.size());
    };
    auto start = [&](const VX5XMLTree& element)
    {
        if (spread)
            PrefetchValues(element);
        if (indentation)
            putIndent();
        WriteStartTag(element, writer, spread);
        if (element.m_children.empty())
        {
            if (indentation)
                writer.Put("/>\n");
            else
                writer.Put("/>");
            return;
        }
        writer.Put('>');
        if (indentation && (element.m_children.size() >= 2 || !element.m_children.front()->AsDataAny()))
            writer.Put('\n');
        open.push_back({&element, element.m_children.begin()});
    };
    start(*this);
    while (!open.empty())
    {
        Open& top = open.back();
        // The element after the one just opened was fetched when that one was reached, and has
        // arrived while it was started: what it holds is asked for now, to come while the
        // element just opened is written.
        if (spread && open.size() >= 2)
        {
            Open& below = open[open.size() - 2];
            if (!below.nextAskedFor)
            {
                below.nextAskedFor = true;
                if (below.next != below.element->m_children.end())
                {
                    if (const VX5XMLTree* following = (*below.next)->AsTree())
                        PrefetchContents(*following);
                }
            }
        }
        if (top.next == top.element->m_children.end())
        {
            const VX5XMLTree& element = *top.element;
            open.pop_back();
            if (indentation && !element.m_children.back()->AsDataAny())
                putIndent();
            WriteEndTag(element, writer);
            if (indentation)
                writer.Put('\n');
            continue;
        }
        const VX5XMLElement& child = **top.next++;
        top.nextAskedFor = false;
        // The next sibling's address is known now: it is fetched while this child is written (null
        // past the last child).
        if (spread)
            PrefetchNode(*top.next);
        if (const VX5XMLDataAny* value = child.AsDataAny())
        {
            value->PutText(writer, false);
        }
        else if (const VX5XMLTree* element = child.AsTree())
        {
            start(*element);
        }
        else
        {
            // Any other node writes itself, after what has gathered so far.
            writer.Flush();
            if (indentation)
            {
                std::ostream stream(&out);
                child.WriteText(stream, *indentation + std::string(open.size(), '\t'));
            }
            else
            {
                child.WriteContent(out);
            }
        }
    }
}

void VX5XMLTree::WriteContent(std::streambuf& out) const
{
    WriteMarkup(out, nullptr);
}

void VX5XMLTree::WriteText(std::ostream& out, const std::string& indentation) const
{
    if (std::streambuf* buffer = out.rdbuf())
        WriteMarkup(*buffer, &indentation);
}

void VX5XMLTree::AddChild(VX5XMLElement* child)
{
    InsertChild(m_children.end(), child);
}

VX5XMLTree::ChildList::iterator VX5XMLTree::InsertChild(ChildList::const_iterator position,
                                                        VX5XMLElement* child)
{
    NoteTaken(*child);
    auto inserted = m_children.insert(position, child);
    child->SetParent(this);
    return inserted;
}

void VX5XMLTree::Clear()
{
    if (m_arena && m_arena->HoldsOnlyItsOwn())
    {
        // Every node below lies in the arena and keeps nothing elsewhere: the blocks take them.
        m_children.clear();
        m_attributes.clear();
    }
    else
    {
        DeleteNodesBelow();
    }
    m_arena.reset();
    if (!IsInNodeArena() && m_attributes.GetArena())
        m_attributes.SetArena(nullptr);
}

void VX5XMLTree::DeleteNodesBelow()
{
    // Descendants are deleted from a work list rather than by recursion, so that a deeply
    // nested document read from outside cannot exhaust the stack when it goes away. An element
    // with an arena of its own deletes its descendants itself, before its arena goes.
    // Children go on the work list in one pass and are then turned round, so that they are
    // deleted in list order.
    std::vector<VX5XMLElement*> pending;
    auto takeNodes = [&pending](VX5XMLTree& element)
    {
        const size_t first = pending.size();
        for (VX5XMLElement* child : element.m_children)
            pending.push_back(child);
        for (const auto& entry : element.m_attributes)
            pending.push_back(entry.second);
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
    };
    takeNodes(*this);
    m_children.clear();
    m_attributes.clear();
    while (!pending.empty())
    {
        VX5XMLElement* node = pending.back();
        pending.pop_back();
        VX5XMLTree* element = node->AsTree();
        if (element && !element->m_arena)
        {
            takeNodes(*element);
            // An element made in the arena holds nothing else that needs its destructor: its
            // name and keys are the arena's, its list and map entries lie there too.
            if (node->IsInNodeArena())
                continue;
            element->m_children.clear();
            element->m_attributes.clear();
        }
        delete node;
    }
}

template <class MakeKey>
VX5XMLTree::AttributeMap::iterator VX5XMLTree::StoreAttribute(std::wstring_view name, const MakeKey& makeKey,
                                                              VX5XMLDataAny* value)
{
    // Keys that come in order (copies, most writers) go in at the end without a search.
    const bool last = m_attributes.empty() || std::wstring_view(m_attributes.end()[-1].first) < name;
    const auto position = last ? m_attributes.end() : m_attributes.lower_bound(name);
    if (position != m_attributes.end() && position->first == name)
    {
        if (position->second != value)
        {
            NoteTaken(*value);
            delete position->second;
            position->second = value;
        }
        return position;
    }
    NoteTaken(*value);
    return m_attributes.emplace_hint(position, makeKey(), value);
}

VX5XMLTree::AttributeMap::iterator VX5XMLTree::SetAttribute(std::wstring_view name, VX5XMLDataAny* value)
{
    return StoreAttribute(name, [&] { return MakeName(name, nullptr); }, value);
}

VX5XMLTree::AttributeMap::iterator VX5XMLTree::SetAttribute(std::wstring&& name, VX5XMLDataAny* value)
{
    return StoreAttribute(name, [&] { return MakeName(name, &name); }, value);
}

VX5XMLTree::AttributeMap::iterator VX5XMLTree::SetAttribute(const VX5XMLNodeArena& keeper,
                                                            const std::wstring& interned, VX5XMLDataAny* value)
{
    return StoreAttribute(interned, [&] { return MakeName(keeper, interned); }, value);
}

VX5XMLDataAny* VX5XMLTree::GetAttribute(std::wstring_view name) const
{
    const auto found = m_attributes.find(name);
    return found == m_attributes.end() ? nullptr : found->second;
}

template <class Match> VX5XMLTree* VX5XMLTree::FindFirst(const Match& match, bool recursive) const
{
    // Depth-first pre-order: the levels still being searched, each with its next child.
    struct Level
    {
        ChildList::const_iterator next;
        ChildList::const_iterator end;
    };
    std::vector<Level> levels{{m_children.begin(), m_children.end()}};
    while (!levels.empty())
    {
        Level& level = levels.back();
        if (level.next == level.end)
        {
            levels.pop_back();
            continue;
        }
        VX5XMLTree* element = (*level.next++)->AsTree();
        if (!element)
            continue;
        if (match(*element))
            return element;
        if (recursive && !element->m_children.empty())
            levels.push_back({element->m_children.begin(), element->m_children.end()});
    }
    return nullptr;
}

VX5XMLTree* VX5XMLTree::FindChild(const std::wstring& name, bool recursive) const
{
    return FindFirst([&name](const VX5XMLTree& element) { return element.m_name == name; }, recursive);
}

VX5XMLTree* VX5XMLTree::FindChildByAttribute(const std::wstring& value, bool recursive) const
{
    return FindFirst(
        [&value](const VX5XMLTree& element)
        {
            const VX5XMLDataAny* id = element.GetAttribute(L"id");
            return id && WithValueText(*id, [&value](std::wstring_view text) { return text == value; });
        },
        recursive);
}
