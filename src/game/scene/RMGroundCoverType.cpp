// RMGroundCoverType: reading the name and the draw style.
#include "game/scene/RMGroundCoverType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace
{
constexpr std::array<const char*, 4> ShaderStyles = {"basic", "trees", "crops", "clump"};
} // namespace

RMGroundCoverType::RMGroundCoverType(RMApp* application, VX5ConfigNode& element) : m_application(application)
{
    if (element.FirstChild("name"))
        element.ReadChildString(m_name);
    std::string style;
    if (!element.FirstChild("shaderstyle") || !element.ReadChildString(style))
        return;
    std::transform(style.begin(), style.end(), style.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = std::find(ShaderStyles.begin(), ShaderStyles.end(), style);
    if (found == ShaderStyles.end())
        VX5_THROW(VX5Exception,
                  VX5FormatString("Unrecognized groundcover shader style (%s) in %s.", style.c_str(), m_name.c_str()));
    m_shaderStyle = static_cast<uint32_t>(found - ShaderStyles.begin());
}
