// VX5PointSerializer: the bound serializer of the integer point, as the child elements "x" and "y".
#pragma once

#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/types/VX5BuiltInSerializer.h"
#include "vx5/types/VX5Point.h"

/*
 * In a document a point is two child elements, "x" and "y", each holding an integer; both are
 * always written. Reading takes every child of each name (the last one wins) and leaves a
 * coordinate without its child as it was. It has no text form.
 */
template <> class VX5BoundSerializer<VX5Point> : public VX5BoundSerializerBase<VX5Point>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override
    {
        VX5Serializer<int32_t>().Bind(Object().x)->SaveChild(L"x", element);
        VX5Serializer<int32_t>().Bind(Object().y)->SaveChild(L"y", element);
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5Serializer<int32_t>().Bind(Object().x)->LoadChildren(L"x", element);
        VX5Serializer<int32_t>().Bind(Object().y)->LoadChildren(L"y", element);
    }
};
