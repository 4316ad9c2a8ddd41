// RMAIRegion: construction, the callback registration and the saved form of a searched region.
#include "game/factions/ai/RMAIRegion.h"

#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <string>

namespace
{
// Wraps one path region for a goal's search and ties a brigade callback on that region to the
// wrapper's lifetime. RegisterCallback puts an entry in the path region's list and keeps a link to
// it, and ReleaseCallback, also run by the destructor, takes it out again. Saving stores just the
// region id and the open mark, and LoadRegion turns the id back into a path region from which the
// caller builds a new wrapper.
constexpr const wchar_t* IdKey = L"id";
constexpr const wchar_t* OpenKey = L"open";
} // namespace

RMAIRegion::RMAIRegion(RMPathRegion* region, float distance, int32_t entryEdge, RMAIRegion* parent)
    : region(region), distance(distance), entryEdge(entryEdge), parent(parent)
{
    if (region == nullptr)
        VX5_THROW(VX5Exception, L"AI region cannot be NULL.");
}

RMAIRegion::~RMAIRegion()
{
    ReleaseCallback();
}

void RMAIRegion::RegisterCallback(CallbackFunction function, void* context1, void* context2)
{
    // While a registration is live a further call is ignored, even with another function or other
    // contexts; release first to change them.
    if (m_callback.IsValid())
        return;
    auto* info = new RMPathRegion::BrigadeCallbackInfo{function, context1, context2};
    m_callback = region->GetBrigadeCallbacks().push_back(info);
}

void RMAIRegion::ReleaseCallback()
{
    // Tested because the destructor calls this again after an explicit release, when there is no
    // entry left to erase.
    if (m_callback.IsValid())
        region->GetBrigadeCallbacks().erase(m_callback);
    m_callback.Reset();
}

void RMAIRegion::Save(VX5XMLTree& element, bool open) const
{
    uint32_t id = region->GetID();
    VX5Serializer<uint32_t>().Bind(id)->SaveChild(IdKey, element);
    // The attribute is written only for an open region, so its absence means not open.
    if (open)
    {
        bool isOpen = true;
        VX5Serializer<bool>().Bind(isOpen)->SaveAttribute(OpenKey, element);
    }
}

RMPathRegion* RMAIRegion::LoadRegion(const VX5XMLTree& element, const RMGame& game)
{
    uint32_t id = 0;
    VX5Serializer<uint32_t>().Bind(id)->LoadChildren(IdKey, element);
    RMPathRegion* found = game.FindPathRegionById(id);
    if (found == nullptr)
        VX5_THROW(VX5Exception, "Error loading RMAIRegion: Region '" + std::to_string(id) + "' does not exist.");
    return found;
}
