// VX5PathSegment: one link of a 2-D path, the operations on a whole chain and its stream form.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <memory>

class VX5File;

// A path in the plane is a chain of segments linked through next (owning) and back through prev
// (not owning). Each segment knows its ends, its length and its path offset (the distance along
// the whole chain at which it begins) and answers its point, direction and normal at a local
// distance, measured from its own start and not clamped. Whoever holds the head owns the chain;
// deleting a segment deletes the rest of the chain behind it.
//
// Every walk along a chain is a loop, never a recursion, so chains of any length can be read,
// measured and freed. A segment of length 0 answers its start point and a defined direction.
//
// The stream form (Write, Read, ReadChain) stores lines and arcs: each segment's type byte and
// own fields, the six common floats, and the byte 255 after the last one. Curved segments have
// no stream form: writing a chain that holds one raises VX5Exception before anything is written.
class VX5PathSegment
{
public:
    // Stored as one byte in the stream form and as one character in the XML form.
    enum class VX5PathSegmentType : uint8_t
    {
        Line = 0,
        Curve = 1,
        Arc = 2,
        Spline = 3,
        Hermite = 4,
        Bezier = 5,
        // Marks the end of a chain in the stream form.
        EndOfChain = 255,
    };

    // What DistanceSquaredTo answers when a segment cannot tell (curved segments).
    static constexpr float NoDistance = 9.0e9f;

    VX5PathSegment() = default;
    VX5PathSegment& operator=(const VX5PathSegment&) = delete;
    // Deletes the rest of the chain (DeleteNext).
    virtual ~VX5PathSegment();

    // A new empty segment of the class of that type; null for any other value (EndOfChain too).
    static std::unique_ptr<VX5PathSegment> Create(VX5PathSegmentType type);
    // Reads a chain written by Write: null for a stream that starts with the byte 255. Raises
    // VX5Exception for an unknown type byte ("Invalid path segment type found when loading path:
    // %d.") and for a stream that ends before the chain's end marker; nothing is kept then.
    static std::unique_ptr<VX5PathSegment> ReadChain(VX5File& file);

    // Raises VX5Exception when the file's last read failed: the chain was cut short.
    static void RequireIntact(const VX5File& file);
    // Writes this segment and the rest of the chain.
    void Write(VX5File& file) const;
    // Reads this segment's own fields, its common fields (offsets as stored) and the rest of the
    // chain, linking each segment read behind the one before. Fails as ReadChain does; the
    // segments read before the failure stay linked.
    void Read(VX5File& file);

    virtual VX5PathSegmentType GetType() const = 0;
    // A copy of this segment alone, with all its own fields; its links are null.
    virtual std::unique_ptr<VX5PathSegment> Clone() const = 0;
    // Deletes the rest of the chain behind this segment; next becomes null.
    void DeleteNext();
    virtual void ExtendToEndOf(const VX5PathSegment& other) = 0;
    virtual void TruncateAt(float distance) = 0;
    // Whether the segment took the point as its new end instead of a new segment; false here.
    virtual bool TryExtendTo(const VX5Vector& point);
    virtual void SpanSegments(const VX5PathSegment& first, const VX5PathSegment& last) = 0;
    // The point at a local distance. Returns out.
    virtual VX5Vector& GetPointAt(float distance, VX5Vector& out) const = 0;
    // The unit direction at a local distance. Returns out.
    virtual VX5Vector& GetDirectionAt(float distance, VX5Vector& out) const = 0;
    // The direction turned a quarter turn counter-clockwise, (-t.y, t.x). Returns out.
    virtual VX5Vector& GetNormalAt(float distance, VX5Vector& out) const;
    // The squared distance from p to the segment; offset receives the local distance of the
    // closest point and closest (when given) the point. Here: NoDistance, outputs untouched.
    virtual float DistanceSquaredTo(const VX5Vector& p, float& offset, VX5Vector* closest) const;
    // The speed allowed at path distance from on the way to path distance to: limit unless a
    // segment of the chain from here on lowers it (arcs do, by their radius).
    float GetSpeedLimit(float from, float to, float limit, float turnFactor, float acceleration) const;
    virtual bool IsCurved() const;

    // The last segment of the chain starting here.
    VX5PathSegment* GetLast();
    const VX5PathSegment* GetLast() const;
    // The sum of the lengths from this segment to the end of the chain, added from the last
    // segment back.
    float GetChainLength() const;
    void GetEndPoint(VX5Vector& out) const;
    void GetEndDirection(VX5Vector& out) const;
    // At a path distance: on the first segment whose end lies at or beyond it (or the last),
    // the local distance clamped to that segment.
    void DirectionAtDistance(float distance, VX5Vector& out) const;
    void NormalAtDistance(float distance, VX5Vector& out) const;
    // Adds delta to the path offset of this segment and of every segment behind it.
    void ShiftOffsets(float delta);
    // Links the chain directly behind this segment, in front of the old next, and shifts the
    // offsets of both; answers the last segment of the inserted chain.
    VX5PathSegment* InsertAfter(std::unique_ptr<VX5PathSegment> chain);
    // Cuts the chain at a path distance; a cut less than 0.5 into a segment ends the chain
    // before that segment.
    void TruncateChainAt(float distance);
    // The smallest squared distance from p to the segments from here on (NoDistance and outputs
    // untouched when none answers); of equally near segments the earlier wins.
    float ClosestPointOnChain(const VX5Vector& p, float& pathOffset, VX5Vector* closest) const;

    // The point at a local distance; before the start or beyond the end, the segment carried on
    // in a straight line along its direction at that end. Returns out.
    VX5Vector& GetExtendedPointAt(float distance, VX5Vector& out) const;
    // The point at a distance along the chain: on the first segment whose end lies at or beyond
    // it (or the last one), extended beyond that segment's ends.
    void PointAtDistance(float distance, VX5Vector& out) const;
    // 1 and the unit direction on the first segment that holds the chain distance (at a joint the
    // earlier one); 0 and out untouched when no segment holds it.
    uint32_t FindDirectionAtDistance(float distance, VX5Vector& out) const;
    // 1 and the point on the first segment that holds the chain distance (at a joint the earlier
    // one); 0 and out untouched when no segment holds it.
    uint32_t FindPointAtDistance(float distance, VX5Vector& out) const;

    VX5Vector start{0.0f, 0.0f};
    VX5Vector end{0.0f, 0.0f};
    float length = 0.0f;
    // The distance along the chain at which this segment begins.
    float pathOffset = 0.0f;
    VX5PathSegment* prev = nullptr;
    // Owning; null for the last segment of a chain.
    VX5PathSegment* next = nullptr;

protected:
    // Copies the fields, not the links (for Clone).
    VX5PathSegment(const VX5PathSegment& other);

    // The type byte and the class's own fields of the stream form; nothing for curved segments.
    virtual void WriteOwnFields(VX5File& file) const;
    // The class's own fields (the type byte has been read).
    virtual void ReadOwnFields(VX5File& file);
    // This segment's answer of GetSpeedLimit, given the answer further along the chain.
    virtual float LimitSpeed(float from, float to, float turnFactor, float acceleration, float further) const;

private:
    const VX5PathSegment* FindSegmentAtDistance(float distance) const;
    // The first segment whose range [pathOffset, pathOffset + length] holds the distance, or null.
    const VX5PathSegment* FindSegmentHolding(float distance) const;
    // 1 and the answer of at on the segment holding the distance (at its local distance); 0 and
    // out untouched when none holds it.
    uint32_t AtHoldingSegment(float distance, VX5Vector& out,
                              VX5Vector& (VX5PathSegment::*at)(float, VX5Vector&) const) const;
};

// The axis-aligned box of a chain as minimum x, minimum y, maximum x, maximum y: the head's start,
// samples points per segment and the chain's end point; (0, 0, 0, 0) for an empty chain.
void GetChainBounds(float box[4], const VX5PathSegment* head, uint32_t samples);
