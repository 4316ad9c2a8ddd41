// VX5ShaderParamList: an ordered list of owned shader parameters, found by exact name.
#pragma once

#include "vx5/3d/VX5ShaderParam.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The shader manager's registry and every shader's own declarations are such lists. Parameters
// are appended at the end and never move, so pointers to them stay valid until the list is
// emptied. Look-ups walk from the front and compare names exactly.
class VX5ShaderParamList
{
public:
    VX5ShaderParamList() = default;
    VX5ShaderParamList(const VX5ShaderParamList&) = delete;
    VX5ShaderParamList& operator=(const VX5ShaderParamList&) = delete;

    // Takes ownership and answers the parameter.
    VX5ShaderParam* Append(std::unique_ptr<VX5ShaderParam> param);
    // The first parameter of that name, or null.
    VX5ShaderParam* Find(const std::string& name) const;
    // Deletes every parameter.
    void Clear() { m_params.clear(); }

    size_t GetCount() const { return m_params.size(); }
    VX5ShaderParam* GetAt(size_t position) const { return m_params[position].get(); }

private:
    std::vector<std::unique_ptr<VX5ShaderParam>> m_params;
};
