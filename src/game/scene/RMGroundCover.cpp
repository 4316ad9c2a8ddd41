// RMGroundCover: reading a "gcpatch" element and its clumps, and the clumps' weights.
#include "game/scene/RMGroundCover.h"

#include "game/scene/RMGroundCoverObject.h"
#include "game/scene/RMGroundCoverType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <array>

namespace
{
// By style number.
constexpr std::array<const char*, 3> ShaderStyles = {"basic", "trees", "crops"};

// The first child of the key read into the outputs; nothing when there is none.
void ReadFloats(VX5ConfigNode& element, const char* key, float* out, uint32_t count)
{
    // FirstChild also selects the child that ReadChildFloats then reads, so the two calls belong
    // together; without the key the caller's defaults stay.
    if (element.FirstChild(key))
        element.ReadChildFloats(out, count);
}

void ReadString(VX5ConfigNode& element, const char* key, std::string& out)
{
    if (element.FirstChild(key))
        element.ReadChildString(out);
}
} // namespace

void RMGroundCoverObject::NormaliseWeights()
{
    if (entries.empty())
        return;
    float total = 0.0f;
    for (const RMGroundCoverObjectEntry& entry : entries)
        total += entry.threshold;
    // Used when the weights do not add up to more than 0: four entries then get 0.25, 0.5, 0.75
    // and 1.0.
    const float equalShare = 1.0f / static_cast<float>(entries.size());
    float running = 0.0f;
    for (RMGroundCoverObjectEntry& entry : entries)
    {
        entry.threshold = running + (total > 0.0f ? entry.threshold / total : equalShare);
        running = entry.threshold;
    }
}

void RMGroundCover::LoadType(VX5ConfigNode& element)
{
    m_type.name = element.GetAttribute("name");
    m_type.colour.SetFromText(element.GetAttribute("clr"));
    ReadString(element, "texclr", m_type.colourTextureName);
    ReadString(element, "texbump", m_type.bumpTextureName);
    if (element.FirstChild("castshadows"))
        element.ReadChildBool(m_type.castShadows);
    if (element.FirstChild("shaderstyle"))
    {
        std::string style;
        element.ReadChildString(style);
        // The table is in lower case and the search is exact, so the text is lowered first.
        VX5StringToLower(style);
        const auto found = std::find(ShaderStyles.begin(), ShaderStyles.end(), style);
        if (found == ShaderStyles.end())
            VX5_THROW(VX5Exception, VX5FormatString("Unrecognized groundcover shader style (%s) in %s.", style.c_str(),
                                                            m_type.name.c_str()));
        // The position in ShaderStyles is the stored number, so reordering that table renumbers
        // the styles.
        m_type.shaderStyle = static_cast<uint32_t>(found - ShaderStyles.begin());
    }
    // The lookups above moved the element's current child; rewinding lets the walk start before
    // the first clump again.
    element.Rewind();
    while (element.NextChild("clump"))
    {
        std::unique_ptr<RMGroundCoverObject> object = LoadObject(*element.CurrentChild());
        // The type's bounds only widen here, so they span its clumps; RMGroundCoverListing takes
        // its reach from maxFadeEnd.
        m_type.maxFadeEnd = std::max(m_type.maxFadeEnd, object->fadeRange[3]);
        m_type.minFadeStart = std::min(m_type.minFadeStart, object->fadeRange[0]);
        m_type.objects.push_back(std::move(object));
    }
    if (element.FirstChild("numpatches"))
        element.ReadChildUInts(m_type.variantCounts.data(), RMGroundCoverType::PatchSizes);
}

std::unique_ptr<RMGroundCoverObject> RMGroundCover::LoadObject(VX5ConfigNode& element)
{
    auto object = std::make_unique<RMGroundCoverObject>();
    ReadFloats(element, "pos", object->position.data(), 2);
    ReadFloats(element, "radius", &object->radius, 1);
    ReadFloats(element, "spacing", &object->spacing, 1);
    ReadFloats(element, "jitter", &object->jitter, 1);
    if (element.FirstChild("seed"))
        element.ReadChildUInts(&object->seed, 1);
    ReadFloats(element, "uvoffset", object->uvOffset.data(), 2);
    ReadFloats(element, "uvscale", object->uvScale.data(), 2);
    ReadFloats(element, "faderange", object->fadeRange.data(), 4);
    element.Rewind();
    while (element.NextChild("obj"))
    {
        RMGroundCoverObjectEntry entry;
        // Until NormaliseWeights runs, threshold holds the plain weight from the text.
        element.Scan("%s %f %f %f %b %b", &entry.meshName, &entry.threshold, &entry.minScale, &entry.maxScale,
                     &entry.colourFlag1, &entry.colourFlag2);
        if (entry.meshName.empty())
            VX5_THROW(VX5Exception, L"Ground cover object name must not be empty.");
        object->entries.push_back(std::move(entry));
    }
    // Needs the total of the weights, so it has to follow the last "obj".
    object->NormaliseWeights();
    // Done after reading, so it covers a spacing from the file as well as the default.
    object->spacing = std::max(object->spacing, RMGroundCoverObject::MinSpacing);
    return object;
}
