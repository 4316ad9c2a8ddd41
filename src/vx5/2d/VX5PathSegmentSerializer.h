// VX5PathSegmentSerializer: the bound serializers of held path chains, lines, arcs and the segment type.
#pragma once

#include "vx5/2d/VX5ArcSegment.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/2d/VX5PathSegmentXML.h"
#include "vx5/types/VX5BoundSerializer.h"

// A member holding a chain (a pointer to its head, which the member owns) saves and loads the
// chain's XML form (VX5PathSegmentXML). Loading releases the chain held before, whole; an element without a
// chain leaves the member null. Bind it with a null default so that no chain writes nothing.
template <> class VX5BoundSerializer<VX5PathSegment*> : public VX5BoundSerializerBase<VX5PathSegment*>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { VX5PathSegmentXML::SaveChain(Object(), element); }
    void DoLoad(const VX5XMLTree& element) override
    {
        Release();
        Object() = VX5PathSegmentXML::LoadChain(element).release();
    }
    // The default (null) is assigned before the children are read: the chain goes first.
    bool DoLoadChildren(const std::wstring& name, const VX5XMLTree& element) override
    {
        Release();
        return VX5BoundSerializerBase::DoLoadChildren(name, element);
    }

private:
    void Release()
    {
        delete Object();
        Object() = nullptr;
    }
};

// A line's member list; the line must exist.
template <> class VX5BoundSerializer<VX5LineSegment*> : public VX5BoundSerializerBase<VX5LineSegment*>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { VX5PathSegmentXML::SaveLine(*Object(), element); }
    void DoLoad(const VX5XMLTree& element) override { VX5PathSegmentXML::LoadLine(*Object(), element); }
};

// An arc's member list; the arc must exist.
template <> class VX5BoundSerializer<VX5ArcSegment*> : public VX5BoundSerializerBase<VX5ArcSegment*>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { VX5PathSegmentXML::SaveArc(*Object(), element); }
    void DoLoad(const VX5XMLTree& element) override { VX5PathSegmentXML::LoadArc(*Object(), element); }
};

// The segment type as its one character.
template <>
class VX5BoundSerializer<VX5PathSegment::VX5PathSegmentType>
    : public VX5BoundSerializerBase<VX5PathSegment::VX5PathSegmentType>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override { text = VX5PathSegmentXML::TypeToText(Object()); }
    void DoFromText(const std::wstring& text) override { Object() = VX5PathSegmentXML::TypeFromText(text); }
};
