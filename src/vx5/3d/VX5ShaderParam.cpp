// VX5ShaderParam: the base's expression answer.
#include "vx5/3d/VX5ShaderParam.h"

uint32_t VX5ShaderParam::ResolveVariable(const VX5ExpressionVar*, void*, uint32_t, uint32_t)
{
    return 0;
}
