/*
 * Keeps the state in fixed tables indexed by the raw state numbers, with one set of constant
 * registers for each side of drawing. The constructor runs Restore, so a getter reads defaults
 * until a setter has replaced them. Setters test the numbers before they write, and that test is
 * what keeps the writes inside the arrays. Float and int registers lie flat, four values to a
 * register, while a bool register is one value.
 */
#include "platform/PlatformGraphicsShaderStateBlock.h"

#include <algorithm>

// Fills the tables whole, including numbers that name no state, which get 0 from the default
// functions. Resetting the pointers gives up only this block's share of the declaration and the
// programs.
void PlatformGraphicsShaderStateBlock::Restore()
{
    for (uint32_t stage = 0; stage < PlatformMaxTextureStages; ++stage)
        for (uint32_t type = 0; type < PlatformTextureStageStateLimit; ++type)
            m_stages[stage][type] = DefaultTextureStageState(stage, type);
    for (auto& sampler : m_samplers)
        for (uint32_t type = 0; type < PlatformSamplerStateLimit; ++type)
            sampler[type] = DefaultSamplerState(type);
    m_declaration.reset();
    m_vertexShader.reset();
    m_pixelShader.reset();
    m_vertexF.fill(0.0f);
    m_pixelF.fill(0.0f);
    m_vertexInts = IntRegisters();
    m_pixelInts = IntRegisters();
}

bool PlatformGraphicsShaderStateBlock::IsTextureStageState(uint32_t type)
{
    // The state numbers have gaps: 12 to 21, 25 and 29 to 31 are refused. Each accepted number
    // must stay below PlatformTextureStageStateLimit, because SetTextureStageState indexes the
    // table with it and makes no other test.
    return (type >= 1 && type <= 11) || (type >= 22 && type <= 24) || (type >= 26 && type <= 28) ||
           type == 32;
}

// Only the two operations and TexCoordIndex depend on the stage; the other states start alike on
// all stages.
uint32_t PlatformGraphicsShaderStateBlock::DefaultTextureStageState(uint32_t stage, uint32_t type)
{
    switch (static_cast<PlatformTextureStageState>(type))
    {
    case PlatformTextureStageState::ColourOp:
        return stage == 0 ? PlatformTopModulate : PlatformTopDisable;
    case PlatformTextureStageState::AlphaOp:
        return stage == 0 ? PlatformTopSelectArg1 : PlatformTopDisable;
    case PlatformTextureStageState::ColourArg1:
    case PlatformTextureStageState::AlphaArg1:
        return PlatformTaTexture;
    case PlatformTextureStageState::ColourArg2:
    case PlatformTextureStageState::AlphaArg2:
    case PlatformTextureStageState::ColourArg0:
    case PlatformTextureStageState::AlphaArg0:
    case PlatformTextureStageState::ResultArg:
        return PlatformTaCurrent;
    case PlatformTextureStageState::TexCoordIndex:
        return stage;
    case PlatformTextureStageState::Constant:
        return 0xFFFFFFFFu;
    // Unused numbers end here too, which lets Restore call this for every slot.
    default:
        return 0;
    }
}

uint32_t PlatformGraphicsShaderStateBlock::GetTextureStageState(uint32_t stage, uint32_t type) const
{
    // The type is held to the table's size, not to IsTextureStageState, so an unused number such
    // as 12 reads the 0 that Restore left there.
    if (stage >= PlatformMaxTextureStages || type >= PlatformTextureStageStateLimit)
        return 0;
    return m_stages[stage][type];
}

bool PlatformGraphicsShaderStateBlock::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value)
{
    if (stage >= PlatformMaxTextureStages || !IsTextureStageState(type))
        return false;
    m_stages[stage][type] = value;
    return true;
}

bool PlatformGraphicsShaderStateBlock::IsSamplerState(uint32_t type)
{
    // Slot 0 exists in the table but names no state, so it can be read and never set.
    return type >= 1 && type < PlatformSamplerStateLimit;
}

uint32_t PlatformGraphicsShaderStateBlock::DefaultSamplerState(uint32_t type)
{
    switch (static_cast<PlatformSamplerState>(type))
    {
    case PlatformSamplerState::AddressU:
    case PlatformSamplerState::AddressV:
    case PlatformSamplerState::AddressW:
        return PlatformAddressWrap;
    case PlatformSamplerState::MagFilter:
    case PlatformSamplerState::MinFilter:
        return PlatformFilterPoint;
    case PlatformSamplerState::MaxAnisotropy:
        return 1;
    default:
        return 0;
    }
}

uint32_t PlatformGraphicsShaderStateBlock::GetSamplerState(uint32_t sampler, uint32_t type) const
{
    if (sampler >= PlatformMaxSamplers || type >= PlatformSamplerStateLimit)
        return 0;
    return m_samplers[sampler][type];
}

bool PlatformGraphicsShaderStateBlock::SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value)
{
    if (sampler >= PlatformMaxSamplers || !IsSamplerState(type))
        return false;
    m_samplers[sampler][type] = value;
    return true;
}

uint32_t PlatformGraphicsShaderStateBlock::FloatRegisterCount(PlatformShaderKind kind)
{
    return kind == PlatformShaderKind::Vertex ? PlatformMaxVertexShaderConstantsF
                                              : PlatformMaxPixelShaderConstantsF;
}

bool PlatformGraphicsShaderStateBlock::SetConstantsF(PlatformShaderKind kind, uint32_t start,
                                                     const float* values, uint32_t count)
{
    // The range test subtracts instead of adding, so a huge count cannot wrap: with a limit of 16
    // and start 14, a count of 2 fits and 3 does not. A null pointer passes only with a count of
    // 0, where nothing is copied.
    if (!PlatformRegisterRangeFits(start, count, FloatRegisterCount(kind)) ||
        (count > 0 && values == nullptr))
        return false;
    float* registers = kind == PlatformShaderKind::Vertex ? m_vertexF.data() : m_pixelF.data();
    // With start 2 and count 3, 12 floats go to places 8 to 19.
    std::copy(values, values + count * 4, registers + start * 4);
    return true;
}

bool PlatformGraphicsShaderStateBlock::SetConstantsI(PlatformShaderKind kind, uint32_t start,
                                                     const int32_t* values, uint32_t count)
{
    if (!PlatformRegisterRangeFits(start, count, PlatformMaxShaderConstantsI) ||
        (count > 0 && values == nullptr))
        return false;
    std::copy(values, values + count * 4, Ints(kind).ints.data() + start * 4);
    return true;
}

bool PlatformGraphicsShaderStateBlock::SetConstantsB(PlatformShaderKind kind, uint32_t start,
                                                     const int32_t* values, uint32_t count)
{
    if (!PlatformRegisterRangeFits(start, count, PlatformMaxShaderConstantsB) ||
        (count > 0 && values == nullptr))
        return false;
    // No factor of 4 here, and the value is kept as given, not reduced to 0 or 1.
    std::copy(values, values + count, Ints(kind).bools.data() + start);
    return true;
}

std::array<float, 4> PlatformGraphicsShaderStateBlock::GetConstantF(PlatformShaderKind kind,
                                                                    uint32_t index) const
{
    // Starts as zeros, which is the answer for an index out of range; the caller gets a copy that
    // later setters do not change.
    std::array<float, 4> value{};
    if (index < FloatRegisterCount(kind))
        std::copy_n(GetConstantsF(kind) + index * 4, 4, value.begin());
    return value;
}

std::array<int32_t, 4> PlatformGraphicsShaderStateBlock::GetConstantI(PlatformShaderKind kind,
                                                                      uint32_t index) const
{
    std::array<int32_t, 4> value{};
    if (index < PlatformMaxShaderConstantsI)
        std::copy_n(Ints(kind).ints.data() + index * 4, 4, value.begin());
    return value;
}

int32_t PlatformGraphicsShaderStateBlock::GetConstantB(PlatformShaderKind kind, uint32_t index) const
{
    return index < PlatformMaxShaderConstantsB ? Ints(kind).bools[index] : 0;
}
