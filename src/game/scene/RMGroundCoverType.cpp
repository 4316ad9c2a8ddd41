// RMGroundCoverType: the defaults, the reading through RMGroundCover and the fade by camera distance.
#include "game/scene/RMGroundCoverType.h"

#include "game/scene/RMGroundCover.h"
#include "game/scene/RMGroundCoverObject.h"

RMGroundCoverType::RMGroundCoverType(RMApp* application, VX5ConfigNode* element) : m_application(application)
{
    if (element != nullptr)
        RMGroundCover(*this).LoadType(*element);
}

RMGroundCoverType::~RMGroundCoverType() = default;

float RMGroundCoverType::GetFade(uint32_t object, float distance) const
{
    if (object >= objects.size())
        return 0.0f;
    const auto& [inStart, inEnd, outStart, outEnd] = objects[object]->fadeRange;
    if (distance < inStart)
        return 0.0f;
    if (distance < inEnd)
        return (distance - inStart) / (inEnd - inStart);
    if (distance < outStart)
        return 1.0f;
    if (distance < outEnd)
        return (outEnd - distance) / (outEnd - outStart);
    return 0.0f;
}
