// VX5MsecTimeSerializer: the bound serializer of a millisecond time, as its number of milliseconds.
#pragma once

#include "vx5/Core/VX5MsecTime.h"
#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/types/VX5BuiltInSerializer.h"

/*
 * A millisecond time is written and read exactly as the unsigned 32-bit number of its
 * milliseconds: a typed integer in a document, decimal digits as text.
 */
template <> class VX5BoundSerializer<VX5MsecTime> : public VX5BoundSerializerBase<VX5MsecTime>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override { text = VX5BuiltInToText(Object().GetMilliseconds()); }
    void DoFromText(const std::wstring& text) override
    {
        uint32_t milliseconds = 0;
        VX5BuiltInFromText(text, milliseconds);
        Object() = VX5MsecTime(milliseconds);
    }
    void DoSave(VX5XMLTree& element) override
    {
        uint32_t milliseconds = Object().GetMilliseconds();
        VX5Serializer<uint32_t>().Bind(milliseconds)->SaveTo(element);
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        uint32_t milliseconds = Object().GetMilliseconds();
        VX5Serializer<uint32_t>().Bind(milliseconds)->LoadFrom(element);
        Object() = VX5MsecTime(milliseconds);
    }
};
