// VX5PropertySerializer: the accessors through which a serializer reaches a member by getter and setter.
#pragma once

/*
 * A property accessor holds a copy of one property of an object. A bound serializer works on
 * that copy: the entry points fetch it through the getter before every save and store it
 * through the setter after every load that took something. The accessor does not own the
 * object; the bound serializer that receives it owns the accessor.
 */
class VX5PropertySerializerABC
{
public:
    virtual ~VX5PropertySerializerABC() = default;
    // Copies the property from the object into the accessor's value.
    virtual void Fetch() = 0;
    // Writes the accessor's value back into the object.
    virtual void Store() = 0;
};

// An accessor whose copy of the property is a V, for objects of class C.
template <class V, class C> class VX5PropertySerializerBase : public VX5PropertySerializerABC
{
public:
    V value{};
};

/*
 * The accessor of one getter and setter pair of C. Getter is a member function of C, or of a
 * base class of C (virtual bases included), returning V or a const reference to V; Setter one
 * taking V or a const reference to V. Each pairing is its own class.
 */
template <class V, class C, auto Getter, auto Setter>
class VX5PropertySerializer : public VX5PropertySerializerBase<V, C>
{
public:
    explicit VX5PropertySerializer(C* object) : m_object(object) {}

    void Fetch() override { this->value = (m_object->*Getter)(); }
    void Store() override { (m_object->*Setter)(this->value); }

private:
    C* m_object;
};
