// VX5PathSegment3D: one link of a path in space, and the walks along a chain of them.
#pragma once

#include "vx5/types/VX5Vector3D.h"

#include <cstdint>
#include <memory>

// The 3-D counterpart of VX5PathSegment, for lofts and city walls: a chain linked through next
// (owning) and prev (not owning), each segment with its ends, its length and its path offset.
// Only straight segments exist; there is no stored form. A new segment has length 1, so a
// segment not yet set divides by nothing. Deleting a segment deletes the rest of its chain;
// every walk is a loop, not a recursion.
class VX5PathSegment3D
{
public:
    VX5PathSegment3D() = default;
    VX5PathSegment3D& operator=(const VX5PathSegment3D&) = delete;
    virtual ~VX5PathSegment3D();

    // A copy of this segment alone; its links are null.
    virtual std::unique_ptr<VX5PathSegment3D> Clone() const = 0;
    // Deletes the rest of the chain behind this segment; next becomes null.
    void DeleteNext();
    virtual void ExtendToEndOf(const VX5PathSegment3D& other) = 0;
    virtual void TruncateAt(float distance) = 0;
    // Links the segment (expected to be a single one) behind the last segment of the chain,
    // with its path offset where the last one ends.
    void Append(std::unique_ptr<VX5PathSegment3D> segment);
    virtual void SpanSegments(const VX5PathSegment3D& first, const VX5PathSegment3D& last) = 0;
    virtual VX5Vector3D& GetPointAt(float distance, VX5Vector3D& out) const = 0;
    virtual VX5Vector3D& GetDirectionAt(float distance, VX5Vector3D& out) const = 0;
    virtual VX5Vector3D& GetNormalAt(float distance, VX5Vector3D& out) const = 0;

    // The sum of the lengths from this segment to the end of the chain.
    float GetChainLength() const;
    // The position of the segment counted from here (0 for this one); the index of the last
    // segment when the segment is not in the chain.
    uint32_t IndexOf(const VX5PathSegment3D* segment) const;
    // The first segment from here on with pathOffset ≤ distance ≤ pathOffset + length (both bounds
    // included, so a joint belongs to the earlier one); null when none holds it.
    const VX5PathSegment3D* FindSegmentAt(float distance) const;
    // The point at a path distance on the segment FindSegmentAt finds; false and out untouched
    // when there is none.
    bool PointAtDistance(float distance, VX5Vector3D& out) const;

    VX5Vector3D start{0.0f, 0.0f, 0.0f};
    VX5Vector3D end{0.0f, 0.0f, 0.0f};
    float length = 1.0f;
    float pathOffset = 0.0f;
    VX5PathSegment3D* prev = nullptr;
    VX5PathSegment3D* next = nullptr;

protected:
    // Copies the fields, not the links (for Clone).
    VX5PathSegment3D(const VX5PathSegment3D& other);
};
