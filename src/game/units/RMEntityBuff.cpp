// RMEntityBuff: the kind names, the alpha over time and the icon quad.
#include "game/units/RMEntityBuff.h"

#include "game/units/RMEntityBuffType.h"
#include "game/world/RMKeyLookup.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMUnitKeys.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Colour.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>

// The type is also kept as its own class so that its flash rate and texture rectangles can be read
// directly. Think and AddBillboard accept a null here and fall back to no flashing and the whole
// texture.
RMEntityBuff::RMEntityBuff(RMEntityBuffType* type) : VX5EntityBase(type), m_buffType(type) {}

int32_t RMEntityBuff::GetBuffType(std::string_view name)
{
    const int32_t kind = RMFindKey(BuffKindNames, name, RMKeyMatch::Exact);
    // A negative index means no match. The name is copied into a string for the message because %s
    // needs a terminating zero, which a string_view does not promise.
    if (kind < 0)
        VX5_THROW(VX5Exception, VX5FormatString("Unknown buff type: %s", std::string(name).c_str()));
    return kind;
}

void RMEntityBuff::Think(float milliseconds)
{
    const float seconds = milliseconds / 1000.0f;
    switch (m_state)
    {
    case FadingIn:
        // The state changes on the call after the limit is reached. With steps of 300 ms the alpha
        // goes 0.6, then 1.0 (capped from 1.2), and the third call only switches to Shown.
        if (m_alpha >= 1.0f)
        {
            m_flashTimer = 0.0f;
            m_state = Shown;
        }
        else
            m_alpha = std::min(m_alpha + FadeRate * seconds, 1.0f);
        break;
    case FadingOut:
        if (m_alpha <= 0.0f)
        {
            m_flashTimer = 0.0f;
            m_state = Gone;
        }
        else
            m_alpha = std::max(m_alpha - FadeRate * seconds, 0.0f);
        break;
    case Shown:
    {
        const float rate = m_buffType != nullptr ? m_buffType->flashRate : 0.0f;
        // Also keeps a zero rate away from the fmod and the division by half below.
        if (rate <= 0.0f)
        {
            m_alpha = 1.0f;
            break;
        }
        // The rate is the period in seconds, and the remainder is carried over so long frames keep
        // the rhythm. With a rate of 2, timer 0.5 gives 0.75, 1.0 gives 0.5 and 1.5 gives 0.75
        // again.
        m_flashTimer = std::fmod(m_flashTimer + seconds, rate);
        const float half = rate / 2.0f;
        m_alpha = m_flashTimer < half ? 1.0f - 0.5f * m_flashTimer / half : 0.5f + 0.5f * (m_flashTimer - half) / half;
        break;
    }
    default:
        break;
    }
}

void RMEntityBuff::AddBillboard(const VX5Vector3D& centre, const VX5Vector3D& right, const VX5Vector3D& up,
                                float alphaFactor, float scale, RMQuadVertex*& cursor, int32_t& remaining) const
{
    if (remaining <= 0 || cursor == nullptr)
        return;
    const uint32_t colour = VX5Colour(1.0f, 1.0f, 1.0f, m_alpha * alphaFactor).ToARGB();
    // Half the side, because the corners lie at plus and minus h from the centre: size 0.4 at
    // scale 1 gives 0.2.
    const float h = m_size * 0.5f * scale;
    // Corners in strip order with their (u, v) choice: false takes the minimum, true the maximum.
    struct Corner
    {
        float alongRight;
        float alongUp;
        bool uMax;
        bool vMax;
    };
    static constexpr std::array<Corner, 4> Corners = {
        {{-1.0f, 1.0f, false, false}, {1.0f, 1.0f, true, false}, {-1.0f, -1.0f, false, true}, {1.0f, -1.0f, true, true}}};
    static const std::array<float, 4> Whole = {0.0f, 0.0f, 1.0f, 1.0f};
    const std::array<float, 4>& first = m_buffType != nullptr ? m_buffType->textureRect : Whole;
    const std::array<float, 4>& second = m_buffType != nullptr ? m_buffType->textureRect2 : Whole;
    const std::array<float, 4>& wipe = m_buffType != nullptr ? m_buffType->wipeTextureRect : Whole;
    for (const Corner& corner : Corners)
    {
        RMQuadVertex& vertex = *cursor++;
        const float r = corner.alongRight * h;
        const float u = corner.alongUp * h;
        vertex.position[0] = centre.x + r * right.x + u * up.x;
        vertex.position[1] = centre.y + r * right.y + u * up.y;
        vertex.position[2] = centre.z + r * right.z + u * up.z;
        vertex.word12 = colour;
        const std::array<const std::array<float, 4>*, 3> rects = {&first, &second, &wipe};
        for (size_t k = 0; k < rects.size(); ++k)
        {
            // A rectangle is stored as u minimum, v minimum, u maximum, v maximum; the top corners
            // take the minimum v.
            vertex.values[2 * k] = (*rects[k])[corner.uMax ? 2 : 0];
            vertex.values[2 * k + 1] = (*rects[k])[corner.vMax ? 3 : 1];
        }
        // The float's bits are stored unchanged, not converted to an integer, so a strength of 1.0
        // is written as 0x3F800000.
        vertex.word40 = std::bit_cast<uint32_t>(m_strength);
    }
    // Counts quads, not vertices: one less here for four steps of the cursor.
    --remaining;
}
