// RMTradeRoute: a trade route, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObjectNeutralAnswers.h"

// Stands in for the trade route until the settlements are built: a commandable object of kinds 14
// and 0 (answering the pure operations neutrally) that the game's trade-route list keeps; the
// game's id look-up does not search it. The stand-in has no path (so no position along one) and
// prepares no drawing.
class RMTradeRoute : public RMCmdObjectNeutralAnswers<RMCmdObject>
{
public:
    explicit RMTradeRoute(RMApp* application)
        : RMWorldObject(application), RMCmdObjectNeutralAnswers(application)
    {
    }

    // A commandable object by class that answers only for its own kind and the world object.
    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindTradeRoute || RMWorldObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindTradeRoute; }

    virtual bool HasPath() const { return false; }
    // The position at that distance along the path; false when the path gives none.
    virtual bool GetPathPosition(float /*distance*/, VX5Vector& /*out*/) const { return false; }
    // Readies the route to be drawn this frame.
    virtual void PrepareDraw() {}
};
