// RMPathChainChecks: what every segment chain a path request answers must hold for a mover to walk it.
#pragma once

#include "vx5/2d/VX5ArcSegment.h"
#include "vx5/2d/VX5PathSegment.h"

#include <gtest/gtest.h>

// The chain starts exactly at start and ends exactly at end; each segment starts where the one
// before ends, at the distance the one before ends; every segment's own points are where its
// geometry puts them (an arc turning the wrong way fails here); and the way turns without a kink
// wherever an arc of some radius meets a line, so that a mover never jumps in heading.
inline void ExpectWalkableChain(const VX5PathSegment* head, const VX5Vector& start, const VX5Vector& end)
{
    ASSERT_NE(nullptr, head);
    EXPECT_EQ(start, head->start);
    VX5Vector last;
    head->GetEndPoint(last);
    EXPECT_EQ(end, last);
    EXPECT_EQ(0.0f, head->pathOffset);
    EXPECT_EQ(nullptr, head->prev);
    uint32_t index = 0;
    for (const VX5PathSegment* segment = head; segment != nullptr; segment = segment->next, ++index)
    {
        VX5Vector point;
        segment->GetPointAt(0.0f, point);
        EXPECT_NEAR(segment->start.x, point.x, 1e-3f) << "segment " << index;
        EXPECT_NEAR(segment->start.y, point.y, 1e-3f) << "segment " << index;
        segment->GetPointAt(segment->length, point);
        EXPECT_NEAR(segment->end.x, point.x, 1e-3f) << "segment " << index;
        EXPECT_NEAR(segment->end.y, point.y, 1e-3f) << "segment " << index;
        EXPECT_GE(segment->length, 0.0f) << "segment " << index;
        const VX5PathSegment* following = segment->next;
        if (following == nullptr)
            break;
        EXPECT_EQ(segment, following->prev) << "segment " << index;
        EXPECT_NEAR(segment->end.x, following->start.x, 1e-4f) << "segment " << index;
        EXPECT_NEAR(segment->end.y, following->start.y, 1e-4f) << "segment " << index;
        EXPECT_NEAR(segment->pathOffset + segment->length, following->pathOffset, 1e-3f) << "segment " << index;
        const auto rounded = [](const VX5PathSegment* s) {
            return s->GetType() == VX5PathSegment::VX5PathSegmentType::Arc &&
                   static_cast<const VX5ArcSegment*>(s)->radius > 0.0f;
        };
        if (rounded(segment) || rounded(following))
        {
            VX5Vector leaving;
            VX5Vector entering;
            segment->GetDirectionAt(segment->length, leaving);
            following->GetDirectionAt(0.0f, entering);
            EXPECT_GT(leaving.Dot(entering), 0.9999f) << "a kink after segment " << index;
        }
    }
}
