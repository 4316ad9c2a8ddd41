// VX5SznContainer: the adapter through which a vector, list or set is saved item by item.
#pragma once

#include "vx5/types/VX5BoundSerializer.h"

#include <set>
#include <string>
#include <type_traits>
#include <utility>

/*
 * Wraps a standard vector, list or set for one save or load; it owns nothing. A routine makes
 * one around the member and binds the adapter's serializer, which carries the serializer used
 * (copied) for every item:
 *
 *     VX5SznContainer weights(m_weights);
 *     VX5Serializer<decltype(weights)>().Bind(weights)->SaveChild(L"weight", element);
 *
 * A container has no text form. Saved as children it is one child element of the name per item,
 * directly in the element (no enclosing element); loading empties it and refills it from every
 * child of the name. As command parameters its items follow one another (positionally it takes
 * every remaining parameter, so it comes last), or each stands after its own copy of the name.
 * The container's own default is never looked at; the item serializer should carry none.
 */
namespace VX5SznContainerDetail
{
template <class C> struct IsSet : std::false_type
{
};
template <class T, class Compare, class Allocator>
struct IsSet<std::set<T, Compare, Allocator>> : std::true_type
{
};
} // namespace VX5SznContainerDetail

template <class C> class VX5SznContainer
{
public:
    using Item = typename C::value_type;

    explicit VX5SznContainer(C& target) : container(&target) {}

    C* container;
};

template <class C> class VX5Serializer<VX5SznContainer<C>> : public VX5SerializerBase<VX5SznContainer<C>>
{
public:
    using Item = typename C::value_type;

    VX5Serializer() = default;
    explicit VX5Serializer(const VX5Serializer<Item>& item) : m_item(item) {}

    const VX5Serializer<Item>& GetItemSerializer() const { return m_item; }
    VX5Serializer<Item>& GetItemSerializer() { return m_item; }

private:
    VX5Serializer<Item> m_item;
};

template <class C>
class VX5BoundSerializer<VX5SznContainer<C>> : public VX5BoundSerializerBase<VX5SznContainer<C>>
{
public:
    using Item = typename C::value_type;
    using VX5BoundSerializerBase<VX5SznContainer<C>>::VX5BoundSerializerBase;

protected:
    void DoSaveChild(const std::wstring& name, VX5XMLTree& element) override
    {
        EachItem(
            [&](VX5BoundSerializerABC& item)
            {
                auto* child = new VX5XMLTree;
                element.AddChild(child);
                child->SetName(name);
                item.SaveTo(*child);
            });
    }
    bool DoLoadChildren(const std::wstring& name, const VX5XMLTree& element) override
    {
        Container().clear();
        bool found = false;
        for (const VX5XMLElement* node : element.GetChildren())
        {
            const VX5XMLTree* child = node->AsTree();
            if (child == nullptr || child->GetName() != name)
                continue;
            if constexpr (DirectItems)
            {
                Container().emplace_back();
                ItemSerializer().Bind(Container().back())->LoadFrom(*child);
            }
            else
            {
                Item item{};
                ItemSerializer().Bind(item)->LoadFrom(*child);
                Add(std::move(item));
            }
            found = true;
        }
        return found;
    }

    void DoAppendParam(std::wstring& line) override
    {
        EachItem([&](VX5BoundSerializerABC& item) { item.AppendParam(line); });
    }
    // Reads items until the list has none left for one; the container is not emptied first.
    void DoReadNextParam(SerializerKeyList& list) override
    {
        while (true)
        {
            const size_t consumed = list.GetPosition().consumedCount;
            Item item{};
            try
            {
                ItemSerializer().Bind(item)->ReadNextParam(list);
            }
            catch (const VX5ExceptionUnexpectedEndOfParams&)
            {
                return;
            }
            // An item that took nothing (it was defaulted) would repeat for ever.
            if (list.GetPosition().consumedCount == consumed)
                return;
            Add(std::move(item));
        }
    }
    void DoAppendNamedParam(const std::wstring& name, std::wstring& line) override
    {
        EachItem([&](VX5BoundSerializerABC& item) { item.AppendNamedParam(name, line); });
    }
    // Reads one item per occurrence of the name, then puts the cursor back; answers false.
    bool DoReadNamedParam(const std::wstring& name, SerializerKeyList& list) override
    {
        const SerializerKeyList::Position start = list.GetPosition();
        while (true)
        {
            const size_t consumed = list.GetPosition().consumedCount;
            Item item{};
            try
            {
                ItemSerializer().Bind(item)->ReadNamedParam(name, list);
            }
            catch (const VX5ExceptionUnexpectedEndOfParams&)
            {
                break;
            }
            // A flag or a defaulted item that found nothing would repeat for ever.
            if (list.GetPosition().consumedCount == consumed)
                break;
            Add(std::move(item));
        }
        list.SetPosition(start);
        return false;
    }

private:
    static constexpr bool IsSet = VX5SznContainerDetail::IsSet<C>::value;
    // Items that a serializer can be bound to where they stand.
    static constexpr bool DirectItems = !IsSet && std::is_same_v<typename C::reference, Item&>;

    C& Container() const { return *this->Object().container; }
    const VX5Serializer<Item>& ItemSerializer() const { return this->GetSerializer().GetItemSerializer(); }
    // Binds an item serializer to each item in container order; items that cannot be bound in
    // place (constant set items, the bits of a vector of bool) through a copy.
    template <class Action> void EachItem(Action action) const
    {
        for (auto&& item : Container())
        {
            if constexpr (DirectItems)
            {
                action(*ItemSerializer().Bind(item));
            }
            else
            {
                Item copy = item;
                action(*ItemSerializer().Bind(copy));
            }
        }
    }
    void Add(Item&& item)
    {
        if constexpr (IsSet)
            Container().insert(std::move(item));
        else
            Container().push_back(std::move(item));
    }
};
