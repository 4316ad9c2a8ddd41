// VX5PathSegment: the chain operations, by loops along the links, and the stream form.
#include "vx5/2d/VX5PathSegment.h"

#include "vx5/2d/VX5ArcSegment.h"
#include "vx5/2d/VX5BezierSegment.h"
#include "vx5/2d/VX5CurveSegment.h"
#include "vx5/2d/VX5HermiteSegment.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/2d/VX5SplineSegment.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"

#include <algorithm>

namespace
{
using Type = VX5PathSegment::VX5PathSegmentType;

// The next segment of a stream by its type byte, null at the end marker.
std::unique_ptr<VX5PathSegment> ReadTypeAndCreate(VX5File& file)
{
    // The state is checked before the byte is interpreted, so a failed read raises the cut-short
    // error and is not taken for a type or for the end marker.
    const uint8_t byte = file.ReadUInt8();
    VX5PathSegment::RequireIntact(file);
    if (byte == static_cast<uint8_t>(Type::EndOfChain))
        return nullptr;
    // The enum has a fixed underlying type, so any byte can be cast to it. Create sorts out the
    // values without a class: byte 6, for example, gives null and is reported with its number.
    std::unique_ptr<VX5PathSegment> segment = VX5PathSegment::Create(static_cast<Type>(byte));
    if (!segment)
        VX5_THROW(VX5Exception, VX5FormatWString(L"Invalid path segment type found when loading path: %d.", byte));
    return segment;
}

// The order must mirror WriteCommonFields, since nothing in the stream names the values. The path
// offset is taken as stored and not recomputed from the lengths.
void ReadCommonFields(VX5File& file, VX5PathSegment& segment)
{
    segment.start.x = file.ReadFloat();
    segment.start.y = file.ReadFloat();
    segment.end.x = file.ReadFloat();
    segment.end.y = file.ReadFloat();
    segment.length = file.ReadFloat();
    segment.pathOffset = file.ReadFloat();
    VX5PathSegment::RequireIntact(file);
}

void WriteCommonFields(VX5File& file, const VX5PathSegment& segment)
{
    file.WriteFloat(segment.start.x);
    file.WriteFloat(segment.start.y);
    file.WriteFloat(segment.end.x);
    file.WriteFloat(segment.end.y);
    file.WriteFloat(segment.length);
    file.WriteFloat(segment.pathOffset);
}
} // namespace

// The links are left out of the initializer list and so start as null. Copying next would give one
// chain two owners, and both destructors would delete it.
VX5PathSegment::VX5PathSegment(const VX5PathSegment& other)
    : start(other.start), end(other.end), length(other.length), pathOffset(other.pathOffset)
{
}

// Frees what lies behind but does not clear the next of the segment in front. To remove a segment
// from the middle of a chain, call DeleteNext on its predecessor instead of deleting it directly.
VX5PathSegment::~VX5PathSegment()
{
    DeleteNext();
}

std::unique_ptr<VX5PathSegment> VX5PathSegment::Create(VX5PathSegmentType type)
{
    switch (type)
    {
    case Type::Line:
        return std::make_unique<VX5LineSegment>();
    case Type::Curve:
        return std::make_unique<VX5CurveSegment>();
    case Type::Arc:
        return std::make_unique<VX5ArcSegment>();
    case Type::Spline:
        return std::make_unique<VX5SplineSegment>();
    case Type::Hermite:
        return std::make_unique<VX5HermiteSegment>();
    case Type::Bezier:
        return std::make_unique<VX5BezierSegment>();
    case Type::EndOfChain:
        break;
    }
    return nullptr;
}

// Consumes the head's type byte, because Read expects to begin at the own fields. If Read raises,
// head is destroyed during unwinding and takes the segments already linked behind it along.
std::unique_ptr<VX5PathSegment> VX5PathSegment::ReadChain(VX5File& file)
{
    std::unique_ptr<VX5PathSegment> head = ReadTypeAndCreate(file);
    if (head)
        head->Read(file);
    return head;
}

void VX5PathSegment::Write(VX5File& file) const
{
    // Refused before the first byte, so a refused chain leaves no half-written form behind.
    for (const VX5PathSegment* segment = this; segment; segment = segment->next)
        if (segment->GetType() != Type::Line && segment->GetType() != Type::Arc)
            VX5_THROW(VX5Exception, L"A curved path segment cannot be stored in the stream form.");
    for (const VX5PathSegment* segment = this; segment; segment = segment->next)
    {
        // Own fields come before the common ones because Read takes them in that order. A chain of
        // two segments becomes own, common, own, common and then the end marker.
        segment->WriteOwnFields(file);
        WriteCommonFields(file, *segment);
    }
    file.WriteUInt8(static_cast<uint8_t>(Type::EndOfChain));
}

void VX5PathSegment::Read(VX5File& file)
{
    // The old rest goes first, because the loop below overwrites next and would otherwise lose the
    // only owning pointer to it.
    DeleteNext();
    ReadOwnFields(file);
    RequireIntact(file);
    ReadCommonFields(file, *this);
    for (VX5PathSegment* last = this;;)
    {
        std::unique_ptr<VX5PathSegment> segment = ReadTypeAndCreate(file);
        if (!segment)
            return;
        // Until it is linked, the new segment belongs to the unique_ptr, so an error in its fields
        // frees this one alone.
        segment->ReadOwnFields(file);
        RequireIntact(file);
        ReadCommonFields(file, *segment);
        segment->prev = last;
        // Ownership passes from the unique_ptr to the link here, once the fields are complete and
        // prev is set.
        last->next = segment.release();
        last = last->next;
    }
}

void VX5PathSegment::RequireIntact(const VX5File& file)
{
    // Every read of a stream that has ended fails, so the state after the last read of a group
    // of equally wide values tells whether the group was whole.
    if (file.GetState() != VX5File::StateOk)
        VX5_THROW(VX5Exception, L"The path segment chain ends before its end marker.");
}

void VX5PathSegment::WriteOwnFields(VX5File& /*file*/) const {}

void VX5PathSegment::ReadOwnFields(VX5File& /*file*/) {}

void VX5PathSegment::DeleteNext()
{
    // Unlinked one at a time, so each deletion finds no chain behind it.
    VX5PathSegment* segment = next;
    // Cleared before the first deletion, so this segment does not point at freed memory while the
    // loop runs.
    next = nullptr;
    while (segment)
    {
        // Fetched first, because segment is gone after the delete. With its next cleared, the
        // destructor's own DeleteNext call finds nothing to do, which keeps the call depth
        // constant.
        VX5PathSegment* const following = segment->next;
        segment->next = nullptr;
        delete segment;
        segment = following;
    }
}

bool VX5PathSegment::TryExtendTo(const VX5Vector& /*point*/)
{
    return false;
}

// Works for every class that answers GetDirectionAt. The direction (1, 0) gives the normal (0, 1).
VX5Vector& VX5PathSegment::GetNormalAt(float distance, VX5Vector& out) const
{
    VX5Vector direction;
    GetDirectionAt(distance, direction);
    out = VX5Vector(-direction.y, direction.x);
    return out;
}

// ClosestPointOnChain accepts only distances smaller than its best so far, which starts at
// NoDistance, so a segment with this answer is passed over.
float VX5PathSegment::DistanceSquaredTo(const VX5Vector& /*p*/, float& /*offset*/, VX5Vector* /*closest*/) const
{
    return NoDistance;
}

bool VX5PathSegment::IsCurved() const
{
    return true;
}

// Handing back the answer from further along means that the segment itself does not lower the
// speed.
float VX5PathSegment::LimitSpeed(float /*from*/, float /*to*/, float /*turnFactor*/, float /*acceleration*/,
                                 float further) const
{
    return further;
}

float VX5PathSegment::GetSpeedLimit(float from, float to, float limit, float turnFactor, float acceleration) const
{
    // A segment that lies wholly beyond to answers limit whatever follows it, so the walk goes
    // forward to the first such segment (or the last) and comes back through prev, each
    // segment answering from the answer of the one behind it.
    const VX5PathSegment* segment = this;
    // With segments at 0 to 10, 10 to 20, 20 to 30 and 30 to 40, from 2 and to 15, the walk stops
    // at the third: 15 lies before its start at 20. The fourth is not asked.
    while (segment->next && !(from <= segment->pathOffset + segment->length && to < segment->pathOffset))
        segment = segment->next;
    float answer = limit;
    for (;;)
    {
        const bool passed = from > segment->pathOffset + segment->length;
        const float base = (!passed && to < segment->pathOffset) ? limit : answer;
        answer = segment->LimitSpeed(from, to, turnFactor, acceleration, base);
        if (segment == this)
            return answer;
        // The way back relies on prev being set on every segment between the stopping point and
        // this one. A null met before this segment is reached raises instead of returning a
        // partial answer.
        segment = segment->prev;
        if (!segment)
            VX5_THROW(VX5Exception, L"A path segment chain has a broken back link.");
    }
}

VX5PathSegment* VX5PathSegment::GetLast()
{
    VX5PathSegment* segment = this;
    while (segment->next)
        segment = segment->next;
    return segment;
}

// The cast lets both versions share one walk, which only reads the links and changes no segment.
const VX5PathSegment* VX5PathSegment::GetLast() const
{
    return const_cast<VX5PathSegment*>(this)->GetLast();
}

float VX5PathSegment::GetChainLength() const
{
    // Added from the last segment back, through the back links; a chain built without them is
    // added from the front instead.
    float sum = 0.0f;
    // Stopping at this segment keeps lengths in front of it out of the sum when the call starts in
    // the middle of a chain.
    for (const VX5PathSegment* segment = GetLast(); segment; segment = segment->prev)
    {
        sum += segment->length;
        if (segment == this)
            return sum;
    }
    // Reached when the back links ran out before this segment, so the partial sum is discarded.
    // Float rounding depends on the order of addition, so the two ways can differ slightly for the
    // same lengths.
    sum = 0.0f;
    for (const VX5PathSegment* segment = this; segment; segment = segment->next)
        sum += segment->length;
    return sum;
}

// Asks the last segment for the point at its full length and does not read its end field, so the
// result follows that class's own geometry.
void VX5PathSegment::GetEndPoint(VX5Vector& out) const
{
    const VX5PathSegment* last = GetLast();
    last->GetPointAt(last->length, out);
}

void VX5PathSegment::GetEndDirection(VX5Vector& out) const
{
    const VX5PathSegment* last = GetLast();
    last->GetDirectionAt(last->length, out);
}

const VX5PathSegment* VX5PathSegment::FindSegmentAtDistance(float distance) const
{
    const VX5PathSegment* segment = this;
    // With segments at 0 to 10 and 10 to 20, distance 10 stays on the first, while 25 runs on to
    // the last. Anything before the chain also answers the first.
    while (segment->next && !(segment->pathOffset + segment->length >= distance))
        segment = segment->next;
    return segment;
}

void VX5PathSegment::DirectionAtDistance(float distance, VX5Vector& out) const
{
    const VX5PathSegment* segment = FindSegmentAtDistance(distance);
    // GetDirectionAt does not clamp, so it is done here: distance 25 on a segment at 10 to 20
    // gives 15 and is cut to 10. The length must not be negative, as std::clamp needs ordered
    // bounds.
    segment->GetDirectionAt(std::clamp(distance - segment->pathOffset, 0.0f, segment->length), out);
}

void VX5PathSegment::NormalAtDistance(float distance, VX5Vector& out) const
{
    const VX5PathSegment* segment = FindSegmentAtDistance(distance);
    segment->GetNormalAt(std::clamp(distance - segment->pathOffset, 0.0f, segment->length), out);
}

void VX5PathSegment::ShiftOffsets(float delta)
{
    for (VX5PathSegment* segment = this; segment; segment = segment->next)
        segment->pathOffset += delta;
}

VX5PathSegment* VX5PathSegment::InsertAfter(std::unique_ptr<VX5PathSegment> chain)
{
    if (!chain)
        VX5_THROW(VX5Exception, L"No path segment given to insert.");
    VX5PathSegment* const inserted = chain.release();
    // The chain's offsets are expected to count from its own start. Behind a segment at 5 with
    // length 10, parts at 0 and 3 move to 15 and 18.
    inserted->ShiftOffsets(pathOffset + length);
    VX5PathSegment* const last = inserted->GetLast();
    if (next)
    {
        // Measured while the inserted chain still ends at its own last segment. Linked first, it
        // would count the old rest as well. With inserted lengths 3 and 4, an old next at 15 moves
        // to 22.
        next->ShiftOffsets(inserted->GetChainLength());
        next->prev = last;
    }
    // Must come before next is overwritten, or the old rest would be lost and the inserted chain
    // would be linked to itself in a ring.
    last->next = next;
    inserted->prev = this;
    next = inserted;
    return last;
}

void VX5PathSegment::TruncateChainAt(float distance)
{
    for (VX5PathSegment* segment = this; segment; segment = segment->next)
    {
        // A distance exactly at a joint belongs to the earlier segment, which keeps its whole
        // length. A distance beyond the end of the chain matches nowhere and leaves the chain as
        // it is.
        if (distance <= segment->pathOffset + segment->length)
        {
            segment->TruncateAt(distance - segment->pathOffset);
            segment->DeleteNext();
            return;
        }
        const VX5PathSegment* const following = segment->next;
        // Avoids a tiny last piece. With segments at 0 to 10 and 10 to 20, a cut at 10.3 ends the
        // chain at 10, while 10.5 goes on and cuts the second to 0.5. The segment the call starts
        // on cannot be dropped and is cut however short it becomes.
        if (following && distance < following->pathOffset + following->length &&
            distance - following->pathOffset < 0.5f)
        {
            segment->DeleteNext();
            return;
        }
    }
}

float VX5PathSegment::ClosestPointOnChain(const VX5Vector& p, float& offsetOut, VX5Vector* closest) const
{
    float best = NoDistance;
    for (const VX5PathSegment* segment = this; segment; segment = segment->next)
    {
        float offset = 0.0f;
        VX5Vector point;
        const float distance = segment->DistanceSquaredTo(p, offset, &point);
        // Both sides are squared distances. The offset becomes a path distance by adding the
        // segment's own start, so callers can pass it to the distance lookups.
        if (distance < best)
        {
            if (closest)
                *closest = point;
            offsetOut = segment->pathOffset + offset;
            best = distance;
        }
    }
    return best;
}

VX5Vector& VX5PathSegment::GetExtendedPointAt(float distance, VX5Vector& out) const
{
    if (0.0f <= distance && distance <= length)
        return GetPointAt(distance, out);
    VX5Vector direction;
    // Clamping picks the direction at whichever end the distance overshoots.
    GetDirectionAt(std::clamp(distance, 0.0f, length), direction);
    if (distance > length)
    {
        // On a segment from (0, 0) to (10, 0), distance 13 adds 3 times (1, 0) to the end and
        // gives (13, 0).
        direction *= distance - length;
        out = end + direction;
    }
    else
    {
        // The distance is negative here, so the point moves backwards from the start: -2 on the
        // same segment gives (-2, 0).
        direction *= distance;
        out = start + direction;
    }
    return out;
}

void VX5PathSegment::PointAtDistance(float distance, VX5Vector& out) const
{
    const VX5PathSegment* segment = this;
    while (segment->next && segment->pathOffset + segment->length < distance)
        segment = segment->next;
    segment->GetExtendedPointAt(distance - segment->pathOffset, out);
}

// Has no fallback to the last segment, unlike FindSegmentAtDistance: a distance before the first
// segment, past the last or in a gap between offsets gives null.
const VX5PathSegment* VX5PathSegment::FindSegmentHolding(float distance) const
{
    for (const VX5PathSegment* segment = this; segment; segment = segment->next)
        if (segment->pathOffset <= distance && distance <= segment->pathOffset + segment->length)
            return segment;
    return nullptr;
}

// A call through a pointer to a virtual member still dispatches by the segment's real class, so
// one lookup serves both points and directions.
uint32_t VX5PathSegment::AtHoldingSegment(float distance, VX5Vector& out,
                                          VX5Vector& (VX5PathSegment::*at)(float, VX5Vector&) const) const
{
    const VX5PathSegment* segment = FindSegmentHolding(distance);
    if (segment == nullptr)
        return 0;
    (segment->*at)(distance - segment->pathOffset, out);
    return 1;
}

uint32_t VX5PathSegment::FindDirectionAtDistance(float distance, VX5Vector& out) const
{
    return AtHoldingSegment(distance, out, &VX5PathSegment::GetDirectionAt);
}

uint32_t VX5PathSegment::FindPointAtDistance(float distance, VX5Vector& out) const
{
    return AtHoldingSegment(distance, out, &VX5PathSegment::GetPointAt);
}

void GetChainBounds(float box[4], const VX5PathSegment* head, uint32_t samples)
{
    box[0] = box[1] = box[2] = box[3] = 0.0f;
    if (!head)
        return;
    // Starting from a real point keeps the origin out of the box of a chain that lies far from it.
    box[0] = box[2] = head->start.x;
    box[1] = box[3] = head->start.y;
    // An array parameter is a pointer, so the copy captured here still writes to the caller's box.
    const auto widen = [box](const VX5Vector& p) {
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x);
        box[3] = std::max(box[3], p.y);
    };
    for (const VX5PathSegment* segment = head; segment; segment = segment->next)
    {
        // Counted samples: a step too small to move t on a long segment must not loop for ever.
        const float step = segment->length / static_cast<float>(samples);
        float t = 0.0f;
        // Length 10 with 4 samples visits 0, 2.5, 5 and 7.5; the chain's end is added after the
        // loops. The 64-bit counter lets k pass even the largest samples value. An extreme of a
        // curve between two samples is not seen, so the box can be slightly too small.
        for (uint64_t k = 0; k <= samples && t < segment->length; ++k, t = step * static_cast<float>(k))
        {
            VX5Vector point;
            widen(segment->GetPointAt(t, point));
        }
    }
    VX5Vector last;
    head->GetEndPoint(last);
    widen(last);
}
