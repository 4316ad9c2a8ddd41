// VX5Serializer: the unbound serializer of a type, with its shared default, from which bound serializers are
// made.
#pragma once

#include "vx5/types/VX5SharedBuffer.h"

#include <cstdint>
#include <memory>

template <class T> class VX5Serializer;
template <class T> class VX5BoundSerializer;
template <class V, class C> class VX5PropertySerializerBase;

/*
 * How values of T are serialized before an object is chosen: an optional default, shared by
 * every copy, with the functions that copy it into an object and compare an object with it.
 * A member equal to its default is not written, and gets the default back when it is absent
 * from what is read.
 *
 * Every VX5SerializerBase<T> is the base of a VX5Serializer<T>: Bind copies the whole
 * VX5Serializer<T>, with the extra fields that a specialisation for T may carry.
 */
template <class T> class VX5SerializerBase
{
public:
    using AssignFunction = void (*)(T& object, const T& defaultValue);
    using EqualsFunction = bool (*)(const T& object, const T& defaultValue);

    VX5SerializerBase() = default;
    VX5SerializerBase(const VX5SerializerBase&) = default;
    VX5SerializerBase& operator=(const VX5SerializerBase&) = default;
    virtual ~VX5SerializerBase() = default;

    // Takes the heap value as the new default with the two functions; the previous default is
    // released (deleted with its last holder).
    virtual void SetDefault(T* value, AssignFunction assign, EqualsFunction equals)
    {
        m_default = VX5SharedBuffer<T>(value);
        m_assign = assign;
        m_equals = equals;
    }
    // A copy of value as the default, copied by assignment and compared with ==.
    void SetDefault(const T& value) { SetDefault(new T(value), &AssignByCopy, &CompareEqual); }

    bool HasDefault() const { return m_default.IsSet(); }
    // The default, or null.
    const T* GetDefault() const { return m_default.Get(); }
    // Copies the default into the object and answers true; answers false without a default.
    bool AssignDefault(T& object) const
    {
        if (!HasDefault())
            return false;
        m_assign(object, *m_default.Get());
        return true;
    }
    // True when a default is present and the object equals it.
    bool EqualsDefault(const T& object) const { return HasDefault() && m_equals(object, *m_default.Get()); }
    // How many serializer copies share the default (0 without one).
    uint32_t GetDefaultShareCount() const { return m_default.GetCount(); }

    // A bound serializer over the object, holding a copy of this serializer and no accessor.
    std::unique_ptr<VX5BoundSerializer<T>> Bind(T& object) const;
    // A bound serializer over the accessor's value; it takes the accessor.
    template <class C>
    std::unique_ptr<VX5BoundSerializer<T>> Bind(VX5PropertySerializerBase<T, C>* accessor) const;

private:
    static void AssignByCopy(T& object, const T& defaultValue) { object = defaultValue; }
    static bool CompareEqual(const T& object, const T& defaultValue) { return object == defaultValue; }

    VX5SharedBuffer<T> m_default;
    AssignFunction m_assign = nullptr;
    EqualsFunction m_equals = nullptr;
};

// The serializer of T. Specialisations for a type add the fields its routines need (an item
// serializer, a registry); they keep this base and are copied whole by Bind.
template <class T> class VX5Serializer : public VX5SerializerBase<T>
{
};

// Bind needs the bound serializer's definition.
#include "vx5/types/VX5BoundSerializer.h"
