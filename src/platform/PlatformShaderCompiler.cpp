/*
 * Looks a shader profile name up in a fixed table and hands back its side and shader model; the
 * comparison is exact, so case matters.
 */
#include "platform/PlatformShaderCompiler.h"

#include <array>

bool PlatformParseShaderProfile(std::string_view profile, bool& vertex, uint32_t& major, uint32_t& minor)
{
    struct Known
    {
        std::string_view name;
        bool vertex;
        uint32_t major;
        uint32_t minor;
    };
    // The 2_a, 2_b and 2_x variants report plain 2.0, so a caller that must tell them apart has to
    // keep the name.
    static constexpr std::array<Known, 13> known = {{
        {"vs_1_1", true, 1, 1},
        {"vs_2_0", true, 2, 0},
        {"vs_2_a", true, 2, 0},
        {"vs_3_0", true, 3, 0},
        {"ps_1_1", false, 1, 1},
        {"ps_1_2", false, 1, 2},
        {"ps_1_3", false, 1, 3},
        {"ps_1_4", false, 1, 4},
        {"ps_2_0", false, 2, 0},
        {"ps_2_a", false, 2, 0},
        {"ps_2_b", false, 2, 0},
        {"ps_3_0", false, 3, 0},
        {"vs_2_x", true, 2, 0},
    }};
    for (const Known& entry : known)
        if (entry.name == profile)
        {
            vertex = entry.vertex;
            major = entry.major;
            minor = entry.minor;
            return true;
        }
    return false;
}
