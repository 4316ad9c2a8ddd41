// VX5CommonSerializer: the factory entries that create objects of one class of a hierarchy and bind
// serializers to them.
#pragma once

#include "vx5/VX5Exception.h"
#include "vx5/types/VX5BoundSerializer.h"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

/*
 * A factory entry for objects of classes derived from B, as polymorphic members and the script
 * manager's command registry keep them: it creates an object of its class, binds a serializer
 * to one and tells its class.
 */
template <class B> class VX5CommonSerializerBase
{
public:
    virtual ~VX5CommonSerializerBase() = default;
    // A new object of the entry's class; the caller owns it.
    virtual B* Create() const = 0;
    // A serializer bound to the object, which must be of the entry's class (VX5Exception
    // otherwise). The entry owns it and keeps it until its next Bind or its destruction.
    virtual VX5BoundSerializerABC* Bind(B* object) = 0;
    // A new entry of the same class, bound to the same object when this one is bound; the
    // caller owns it.
    virtual VX5CommonSerializerBase* Clone() const = 0;
    // The run-time type of the entry's class: the same as that of an object of the class.
    virtual std::type_index TypeId() const = 0;
};

// The entry of class T (default-constructible, derived from B), made from the prototype
// serializer of T that every binding copies.
template <class T, class B> class VX5CommonSerializer : public VX5CommonSerializerBase<B>
{
    static_assert(std::is_base_of_v<B, T>, "the entry's class derives the hierarchy's base");
    static_assert(std::is_polymorphic_v<B>, "objects are told apart by their run-time type");

public:
    explicit VX5CommonSerializer(const VX5Serializer<T>& prototype) : m_prototype(prototype) {}

    B* Create() const override { return new T(); }
    VX5BoundSerializerABC* Bind(B* object) override
    {
        T* typed = dynamic_cast<T*>(object);
        if (typed == nullptr)
            VX5_THROW(VX5Exception, L"The object given to a factory entry is not of the entry's class.");
        m_current = m_prototype.Bind(*typed);
        return m_current.get();
    }
    VX5CommonSerializerBase<B>* Clone() const override
    {
        auto copy = std::make_unique<VX5CommonSerializer>(m_prototype);
        if (m_current)
            copy->Bind(m_current->GetObject());
        return copy.release();
    }
    std::type_index TypeId() const override { return std::type_index(typeid(T)); }

    const VX5Serializer<T>& GetPrototype() const { return m_prototype; }

private:
    VX5Serializer<T> m_prototype;
    // Declared after the prototype, so it goes first.
    std::unique_ptr<VX5BoundSerializer<T>> m_current;
};
