// VX5TextureStage: reading a "stage" entry and applying a stage through the shader manager's caches.
#include "vx5/3d/VX5TextureStage.h"

#include "vx5/3d/VX5RenderStateNames.h"
#include "vx5/3d/VX5ShaderEntries.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/Resources/VX5TextureResource.h"

// Fills a texture stage from a config entry and later sends it to the device through the shader
// manager. Both functions reach the manager through stage.pass, so the pass must be set before
// loading, or the texture name is read without being registered. Applying settles the texture
// first and sends the states afterwards, so a texture that cannot be had stops the stage before it
// changes anything.
bool VX5LoadTextureStage(VX5TextureStage& stage, VX5ConfigNode& entry)
{
    std::string texture;
    VX5ShaderManager* manager = stage.pass != nullptr ? stage.pass->GetManager() : nullptr;
    if (VX5ReadEntryWord(entry, "texture", texture) && manager != nullptr)
        stage.texture = manager->RegisterParam(texture, VX5ShaderParamType::Texture);
    VX5ReadEntryValue(entry, "colourop", stage.colourOp, VX5ParseTextureOp);
    VX5ReadEntryValue(entry, "colourarg1", stage.colourArg1, VX5ParseTextureArg);
    VX5ReadEntryValue(entry, "colourarg2", stage.colourArg2, VX5ParseTextureArg);
    VX5ReadEntryValue(entry, "colourarg3", stage.colourArg3, VX5ParseTextureArg);
    VX5ReadEntryValue(entry, "alphaop", stage.alphaOp, VX5ParseTextureOp);
    VX5ReadEntryValue(entry, "alphaarg1", stage.alphaArg1, VX5ParseTextureArg);
    VX5ReadEntryValue(entry, "alphaarg2", stage.alphaArg2, VX5ParseTextureArg);
    VX5ReadEntryValue(entry, "alphaarg3", stage.alphaArg3, VX5ParseTextureArg);
    VX5ReadEntryUnsigned(entry, "coordindex", stage.coordIndex);
    return true;
}

bool VX5ApplyTextureStage(VX5TextureStage& stage, uint32_t n)
{
    VX5ShaderManager* manager = stage.pass != nullptr ? stage.pass->GetManager() : nullptr;
    if (manager == nullptr)
        return false;
    // The cast gives null both for a stage without a texture and for a parameter of another kind;
    // either way the binding is left alone and the states below are still sent.
    if (auto* param = dynamic_cast<VX5ShaderTextureParam*>(stage.texture))
    {
        // Asked for at each apply, so the stage holds the parameter and not the texture itself.
        VX5TextureResource* texture = param->CacheTexture(manager->GetApplication());
        if (texture == nullptr)
            return false;
        manager->SetTexture(n, texture->GetTexture());
    }
    // Pairs a state number with the stage member that supplies its value, so that one loop can
    // send them all.
    struct StageState
    {
        uint32_t type;
        uint32_t VX5TextureStage::*field;
    };
    // A state is sent only if it has a row here, so a new stage field needs one to reach the
    // device.
    static constexpr StageState States[] = {
        {11, &VX5TextureStage::coordIndex}, {1, &VX5TextureStage::colourOp},
        {2, &VX5TextureStage::colourArg1},  {3, &VX5TextureStage::colourArg2},
        {4, &VX5TextureStage::alphaOp},     {5, &VX5TextureStage::alphaArg1},
        {6, &VX5TextureStage::alphaArg2},
    };
    // The member pointer picks the row's field out of this stage: the first row sends
    // stage.coordIndex as state 11 of stage n.
    for (const StageState& state : States)
        manager->SetTextureStageState(n, state.type, stage.*state.field);
    return true;
}
