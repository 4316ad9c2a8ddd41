// VX5PtrListSerializer: the serializer of a polymorphic pointer list, with the registry of its classes.
#pragma once

#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/types/VX5PolymorphicRegistry.h"
#include "vx5/types/VX5PtrList.h"

#include <memory>
#include <string>

/*
 * The serializer of a pointer list whose elements are of several classes derived from B. The
 * owner registers each concrete class under a name when it sets the serializer up:
 *
 *     VX5Serializer<VX5PtrList<Plate>> plates;
 *     plates.Register(VX5Serializer<StaticPlate>(), L"static");
 *     plates.Register(VX5Serializer<DynamicPlate>(), L"dynamic");
 *     plates.Bind(m_plates)->SaveChild(L"plates", element);
 *
 * Saved into an element, each item becomes one child named by its class, in list order;
 * loading erases (and deletes) every item, then creates one per child whose name is
 * registered, in document order, skipping the others. Saved as a child, the list is one element
 * of the member's name holding the items.
 */
template <class B, class L> class VX5Serializer<VX5PtrList<B, L>> : public VX5SerializerBase<VX5PtrList<B, L>>
{
public:
    VX5Serializer() : m_registry(L"VX5PtrList<T>") {}

    // Raises VX5Exception when the name is already registered.
    template <class T> void Register(const VX5Serializer<T>& prototype, const std::wstring& name)
    {
        m_registry.Register(prototype, name);
    }
    const VX5PolymorphicRegistry<B>& GetRegistry() const { return m_registry; }

private:
    VX5PolymorphicRegistry<B> m_registry;
};

template <class B, class L>
class VX5BoundSerializer<VX5PtrList<B, L>> : public VX5BoundSerializerBase<VX5PtrList<B, L>>
{
public:
    using VX5BoundSerializerBase<VX5PtrList<B, L>>::VX5BoundSerializerBase;

protected:
    // Raises VX5Exception for an item of a class not registered; the items before it stay saved.
    void DoSave(VX5XMLTree& element) override
    {
        for (B* item : this->Object())
            this->GetSerializer().GetRegistry().SaveItem(*item, element);
    }
    // The items loaded before an error stay in the list.
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5PtrList<B, L>& list = this->Object();
        list.clear();
        for (const VX5XMLElement* node : element.GetChildren())
        {
            const VX5XMLTree* child = node->AsTree();
            if (child == nullptr)
                continue;
            if (std::unique_ptr<B> item = this->GetSerializer().GetRegistry().LoadItem(*child))
                list.push_back(item.release());
        }
    }
};
