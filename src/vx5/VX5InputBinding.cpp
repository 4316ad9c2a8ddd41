// VX5InputBinding: the device and axis ids and the orderings of buttons, axes and bindings.
#include "vx5/VX5InputBinding.h"

#include <algorithm>

namespace
{
// Leans on a new VX5GUID being all zero, as only the last byte is written.
VX5GUID DeviceId(uint8_t last)
{
    VX5GUID id;
    id.Data4[7] = last;
    return id;
}

// The axis type GUIDs of the input devices: A36D02E0-C9F3-11CF-BFC7-444553540000 and its family.
VX5GUID AxisType(uint32_t data1)
{
    return VX5GUID{data1, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
}

struct NamedAxis
{
    const char* name;
    uint32_t data1;
};

constexpr NamedAxis AxisTypes[] = {
    {"GUID_XAxis", 0xA36D02E0},  {"GUID_YAxis", 0xA36D02E1},  {"GUID_ZAxis", 0xA36D02E2},
    {"GUID_RxAxis", 0xA36D02F4}, {"GUID_RyAxis", 0xA36D02F5}, {"GUID_RzAxis", 0xA36D02E3},
    {"GUID_Slider", 0xA36D02E4},
};
} // namespace

bool VX5GuidLess(const VX5GUID& a, const VX5GUID& b)
{
    if (a.Data1 != b.Data1)
        return a.Data1 < b.Data1;
    if (a.Data2 != b.Data2)
        return a.Data2 < b.Data2;
    if (a.Data3 != b.Data3)
        return a.Data3 < b.Data3;
    return std::lexicographical_compare(a.Data4, a.Data4 + 8, b.Data4, b.Data4 + 8);
}

VX5GUID VX5InputKeyboardId()
{
    return DeviceId(1);
}

VX5GUID VX5InputMouseId()
{
    return DeviceId(2);
}

VX5GUID VX5InputControllerId()
{
    return DeviceId(3);
}

// Names are compared in exact case. When none fits, out keeps what it held.
bool VX5InputAxisTypeFromName(const std::string& name, VX5GUID& out)
{
    for (const NamedAxis& axis : AxisTypes)
    {
        if (name == axis.name)
        {
            out = AxisType(axis.data1);
            return true;
        }
    }
    return false;
}

std::string VX5InputAxisTypeName(const VX5GUID& type)
{
    for (const NamedAxis& axis : AxisTypes)
    {
        if (type == AxisType(axis.data1))
            return axis.name;
    }
    return std::string();
}

VX5GUID VX5InputXAxis()
{
    return AxisType(0xA36D02E0);
}

VX5GUID VX5InputYAxis()
{
    return AxisType(0xA36D02E1);
}

VX5GUID VX5InputZAxis()
{
    return AxisType(0xA36D02E2);
}

VX5GUID VX5InputRxAxis()
{
    return AxisType(0xA36D02F4);
}

// With isDouble compared last, a button and its double press are two separate entries of a set and
// stand next to each other.
bool VX5InputButton::operator<(const VX5InputButton& other) const
{
    if (code != other.code)
        return code < other.code;
    if (codeIsVirtualKey != other.codeIsVirtualKey)
        return static_cast<int32_t>(codeIsVirtualKey) < static_cast<int32_t>(other.codeIsVirtualKey);
    if (!(device == other.device))
        return VX5GuidLess(device, other.device);
    return !isDouble && other.isDouble;
}

// As sensitivity and axisId are left out, a std::set takes two entries that differ only there for
// one, and the entry inserted first stays.
bool VX5InputAxis::operator<(const VX5InputAxis& other) const
{
    if (positive != other.positive)
        return !positive;
    if (kind != other.kind)
        return kind < other.kind;
    if (!(device == other.device))
        return VX5GuidLess(device, other.device);
    // Only an axis type fills the whole id. The other kinds carry their number in Data1 alone.
    if (kind == ByType)
        return VX5GuidLess(id, other.id);
    return id.Data1 < other.id.Data1;
}

// Equality of bindings is built on this order, so whatever it leaves out, such as an axis's
// sensitivity, cannot tell two bindings apart.
bool VX5InputCallbackBinding::operator<(const VX5InputCallbackBinding& other) const
{
    // The sign of the difference decides: 100 against 250 gives 0xFFFFFF6A, which is -150 as a
    // signed number, so 100 comes first.
    if (sustain != other.sustain)
        return static_cast<int32_t>(sustain - other.sustain) < 0;
    if (axes.size() != other.axes.size())
        return axes.size() < other.axes.size();
    // The axes are compared in both directions, since one false answer could mean either greater
    // or equal. Only bindings with equal axes go on to the buttons.
    if (std::lexicographical_compare(axes.begin(), axes.end(), other.axes.begin(), other.axes.end()))
        return true;
    if (std::lexicographical_compare(other.axes.begin(), other.axes.end(), axes.begin(), axes.end()))
        return false;
    return std::lexicographical_compare(buttons.begin(), buttons.end(), other.buttons.begin(),
                                        other.buttons.end());
}
