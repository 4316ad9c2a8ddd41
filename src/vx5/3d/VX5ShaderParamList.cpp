// VX5ShaderParamList: appending and finding parameters.
#include "vx5/3d/VX5ShaderParamList.h"

// Keeps owned parameters in the order they are appended; duplicates are not refused, so Find
// answers the earlier of two with one name.
VX5ShaderParam* VX5ShaderParamList::Append(std::unique_ptr<VX5ShaderParam> param)
{
    m_params.push_back(std::move(param));
    return m_params.back().get();
}

VX5ShaderParam* VX5ShaderParamList::Find(const std::string& name) const
{
    for (const std::unique_ptr<VX5ShaderParam>& param : m_params)
    {
        if (param->GetName() == name)
            return param.get();
    }
    return nullptr;
}
