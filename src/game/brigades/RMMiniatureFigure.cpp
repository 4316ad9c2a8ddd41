// RMMiniatureFigure: drawing one strategy-map figure of a brigade, shared by its miniature and the footprint of an order.
#include "game/brigades/RMMiniatureFigure.h"

#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Matrix.h"

void RMDrawMiniatureFigure(VX5EntityMesh& mesh, VX5Shader& shader, const VX5Matrix& world,
                           const VX5Colour& colour)
{
    auto* flat = dynamic_cast<VX5ShaderVectorParam*>(
        VX5ShaderManager::RegisterParam("FlatColour", VX5ShaderParamType::Vector, mesh.GetParams()));
    if (flat != nullptr)
    {
        flat->AccessValue() = {colour.r, colour.g, colour.b, colour.a};
        flat->RaiseChangeCount();
    }
    mesh.SetWorldMatrix(world);
    mesh.Draw(&shader, -1);
}
