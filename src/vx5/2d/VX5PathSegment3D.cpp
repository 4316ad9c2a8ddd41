// VX5PathSegment3D: the chain walks in space.
#include "vx5/2d/VX5PathSegment3D.h"

#include "vx5/VX5Exception.h"

// The links stay null, so the copy neither owns nor refers to the chain of the original.
VX5PathSegment3D::VX5PathSegment3D(const VX5PathSegment3D& other)
    : start(other.start), end(other.end), length(other.length), pathOffset(other.pathOffset)
{
}

VX5PathSegment3D::~VX5PathSegment3D()
{
    DeleteNext();
}

void VX5PathSegment3D::DeleteNext()
{
    VX5PathSegment3D* segment = next;
    next = nullptr;
    while (segment)
    {
        VX5PathSegment3D* const following = segment->next;
        // Without this the destructor would call DeleteNext on the remaining chain and recurse
        // once for each segment.
        segment->next = nullptr;
        delete segment;
        segment = following;
    }
}

void VX5PathSegment3D::Append(std::unique_ptr<VX5PathSegment3D> segment)
{
    if (!segment)
        VX5_THROW(VX5Exception, L"No path segment given to append.");
    VX5PathSegment3D* last = this;
    while (last->next)
        last = last->next;
    segment->prev = last;
    // Replaces any offset the segment carried: behind one at 4 with length 6 it begins at 10.
    // Lengths should therefore be final before the next Append, as later changes do not move the
    // offsets behind.
    segment->pathOffset = last->pathOffset + last->length;
    last->next = segment.release();
}

float VX5PathSegment3D::GetChainLength() const
{
    float sum = 0.0f;
    for (const VX5PathSegment3D* segment = this; segment; segment = segment->next)
        sum += segment->length;
    return sum;
}

// In a chain of three, an unknown or null segment answers 2, the same as the last one, so the
// result does not prove membership.
uint32_t VX5PathSegment3D::IndexOf(const VX5PathSegment3D* wanted) const
{
    uint32_t index = 0;
    for (const VX5PathSegment3D* segment = this; segment != wanted && segment->next; segment = segment->next)
        ++index;
    return index;
}

const VX5PathSegment3D* VX5PathSegment3D::FindSegmentAt(float distance) const
{
    for (const VX5PathSegment3D* segment = this; segment; segment = segment->next)
        if (segment->pathOffset <= distance && distance <= segment->pathOffset + segment->length)
            return segment;
    return nullptr;
}

bool VX5PathSegment3D::PointAtDistance(float distance, VX5Vector3D& out) const
{
    const VX5PathSegment3D* segment = FindSegmentAt(distance);
    if (!segment)
        return false;
    // FindSegmentAt has already bounded the distance, so the local value lies within the segment.
    segment->GetPointAt(distance - segment->pathOffset, out);
    return true;
}
