// VX5SznSmartPtrContainer: the adapter through which a polymorphic list of shared pointers is saved.
#pragma once

#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/types/VX5PolymorphicRegistry.h"

#include <memory>
#include <string>

/*
 * Wraps a standard list of shared pointers to objects of classes derived from B for one save or
 * load; it owns nothing. Its serializer carries the registry of the classes, and the list is
 * saved and loaded as the polymorphic pointer list is (VX5PtrListSerializer.h): one child per
 * item named by its class; loading releases every item, then makes one per registered child.
 */
template <class C> class VX5SznSmartPtrContainer
{
public:
    using Pointer = typename C::value_type;
    using Base = typename Pointer::element_type;

    explicit VX5SznSmartPtrContainer(C& target) : container(&target) {}

    C* container;
};

template <class C>
class VX5Serializer<VX5SznSmartPtrContainer<C>> : public VX5SerializerBase<VX5SznSmartPtrContainer<C>>
{
public:
    using Base = typename VX5SznSmartPtrContainer<C>::Base;

    VX5Serializer() : m_registry(L"VX5SznSmartPtrContainer<T>") {}

    // Raises VX5Exception when the name is already registered.
    template <class T> void Register(const VX5Serializer<T>& prototype, const std::wstring& name)
    {
        m_registry.Register(prototype, name);
    }
    const VX5PolymorphicRegistry<Base>& GetRegistry() const { return m_registry; }

private:
    VX5PolymorphicRegistry<Base> m_registry;
};

template <class C>
class VX5BoundSerializer<VX5SznSmartPtrContainer<C>>
    : public VX5BoundSerializerBase<VX5SznSmartPtrContainer<C>>
{
public:
    using Base = typename VX5SznSmartPtrContainer<C>::Base;
    using VX5BoundSerializerBase<VX5SznSmartPtrContainer<C>>::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override
    {
        for (const auto& item : *this->Object().container)
            this->GetSerializer().GetRegistry().SaveItem(*item, element);
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        C& list = *this->Object().container;
        list.clear();
        for (const VX5XMLElement* node : element.GetChildren())
        {
            const VX5XMLTree* child = node->AsTree();
            if (child == nullptr)
                continue;
            if (std::unique_ptr<Base> item = this->GetSerializer().GetRegistry().LoadItem(*child))
                list.push_back(std::shared_ptr<Base>(std::move(item)));
        }
    }
};
