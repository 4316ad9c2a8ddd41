// VX5XMLAttribute: a (name, value) pair that carries an attribute into the element builder.
#pragma once

#include "vx5/VX5XMLElement.h"

#include <string>

/*
 * Carries one attribute into the builder constructor of VX5XMLTree, which moves the value into
 * the element's attribute map and deletes the carrier. It is never stored in an element.
 * The carrier owns its value node until the value is moved out.
 */
class VX5XMLAttribute : public VX5XMLElement
{
public:
    // Takes ownership of value (which may be null).
    VX5XMLAttribute(const std::wstring& name, VX5XMLDataAny* value);
    ~VX5XMLAttribute() override;
    // Copies the name and a clone of the other's value; assigning a carrier to itself changes nothing.
    VX5XMLAttribute& operator=(const VX5XMLAttribute& other);

    VX5XMLAttribute* Clone() const override;
    using VX5XMLElement::Equals;
    // Names equal and values equal (two absent values are equal).
    bool Equals(const VX5XMLAttribute& other) const override;
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLAttribute* AsAttribute() override { return this; }
    using VX5XMLElement::WriteContent;
    // A carrier has no text of its own: writes nothing.
    void WriteContent(std::streambuf&) const override {}

    const std::wstring& GetName() const { return m_name; }
    VX5XMLDataAny* GetValue() const { return m_value; }
    // Gives up the value without deleting it; the carrier is left without one.
    VX5XMLDataAny* ReleaseValue();

private:
    std::wstring m_name;
    VX5XMLDataAny* m_value;
};
