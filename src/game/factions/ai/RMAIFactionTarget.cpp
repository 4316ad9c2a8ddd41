// RMAIFactionTarget: the saved part of a target record.
#include "game/factions/ai/RMAIFactionTarget.h"

#include "game/world/RMDefaultSerializer.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
constexpr const wchar_t* DontCaptureKey = L"dontcapture";
constexpr const wchar_t* DontBuildKey = L"dontbuild";
} // namespace

void RMAIFactionTarget::Save(VX5XMLTree& element) const
{
    // Save is const, so the flags are copied into mutable locals for the Bind call that Load uses
    // on the members themselves.
    bool savedDontCapture = dontCapture;
    bool savedDontBuild = dontBuild;
    RMDefaultSerializer(false).Bind(savedDontCapture)->SaveChild(DontCaptureKey, element);
    RMDefaultSerializer(false).Bind(savedDontBuild)->SaveChild(DontBuildKey, element);
}

void RMAIFactionTarget::Load(const VX5XMLTree& element)
{
    // Bound to the members directly, so what is read lands in the record. The keys must stay those
    // that Save writes.
    RMDefaultSerializer(false).Bind(dontCapture)->LoadChildren(DontCaptureKey, element);
    RMDefaultSerializer(false).Bind(dontBuild)->LoadChildren(DontBuildKey, element);
}
