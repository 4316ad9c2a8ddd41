// RMEntityBuildingType: reading a building definition, its rule constants and its mesh types.
#include "game/settlements/RMEntityBuildingType.h"

#include "game/app/RMApp.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMSoundKeys.h"
#include "game/world/RMUnitKeys.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <cmath>
#include <memory>

namespace
{
// The order must match RMBuildingParticleKind, because ParticleKindFromName casts the position in
// this list to that type.
constexpr const char* ParticleKindNames[] = {"construction", "destruction", "siege", "active"};

void ReadFloats(VX5ConfigNode& node, const char* key, float* values, uint32_t count)
{
    // FirstChild both tests for the key and selects the child that the read call then works on.
    // Without the key the value is left alone, so the member's default stands; the helpers below
    // follow the same pattern.
    if (node.FirstChild(key) != 0)
        node.ReadChildFloats(values, count);
}

void ReadInt(VX5ConfigNode& node, const char* key, int32_t& value)
{
    if (node.FirstChild(key) != 0)
        node.ReadChildInts(&value, 1);
}

void ReadBool(VX5ConfigNode& node, const char* key, bool& value)
{
    if (node.FirstChild(key) != 0)
        node.ReadChildBool(value);
}

void ReadText(VX5ConfigNode& node, const char* key, std::string& value)
{
    if (node.FirstChild(key) != 0)
        node.ReadChildString(value);
}

void ReadSpec(VX5ConfigNode& node, const char* key, VX5EntitySpec& spec)
{
    if (node.FirstChild(key) != 0)
        node.ReadClassAndType(spec);
}

// The child's text lower-cased; false without such a child.
bool ReadLowerText(VX5ConfigNode& node, const char* key, std::string& text)
{
    if (node.FirstChild(key) == 0)
        return false;
    // ReadDefinition passes the same string for several keys, so the text of an earlier one is
    // dropped first.
    text.clear();
    node.ReadChildString(text);
    VX5StringToLower(text);
    return true;
}

// Appends the decal of every child named key; a line without a texture name is skipped.
void ReadDecals(VX5ConfigNode& node, const char* key, std::vector<RMBuildingDecal>& decals)
{
    VX5ResourceManager* resources = VX5ResourceManager::GetInstance();
    // Earlier lookups have moved the node's position, so the walk over the repeated key starts
    // again from the beginning.
    node.Rewind();
    while (node.NextChild(key) != 0)
    {
        std::string name;
        // These values are set before the scan so that a line that stops early keeps them: by
        // default the decal covers the whole texture, from 0 to 1 both ways.
        float size = RMBuildingDecal::DefaultSize;
        float u = 0.0f;
        float v = 0.0f;
        float width = 1.0f;
        float height = 1.0f;
        node.Scan("%s %f %f %f %f %f", &name, &size, &u, &v, &width, &height);
        if (name.empty())
            continue;
        RMBuildingDecal decal;
        decal.textureName = name;
        decal.size = size;
        decal.left = u;
        decal.top = v;
        // The definition gives a corner and a size, but the decal keeps its edges: u 0.25 with
        // width 0.5 is stored as left 0.25 and right 0.75.
        decal.right = u + width;
        decal.bottom = v + height;
        // Without a resource manager the decal is still added, with its texture name but no
        // texture.
        if (resources != nullptr)
            decal.texture = VX5ResourceHolder<VX5TextureResource>(resources->GetTexture(name, 0));
        decals.push_back(std::move(decal));
    }
}

RMBuildingParticleKind ParticleKindFromName(const std::string& word)
{
    // The comparison ignores case by working on a lowered copy; the error below quotes the word as
    // it was written.
    std::string lower = word;
    VX5StringToLower(lower);
    for (size_t k = 0; k < std::size(ParticleKindNames); ++k)
        if (lower == ParticleKindNames[k])
            return static_cast<RMBuildingParticleKind>(k);
    VX5_THROW(VX5Exception, VX5FormatString("Unrecognized building particle type: %s", word.c_str()));
}

void ReadParticles(VX5ConfigNode& node, std::vector<RMBuildingStageParticle>& particles)
{
    node.Rewind();
    while (node.NextChild("particles") != 0)
    {
        std::string kind;
        RMBuildingStageParticle particle;
        node.Scan("%s %s %s %f %f %f %f", &kind, &particle.system.className, &particle.system.typeName,
                  &particle.offset[0], &particle.offset[1], &particle.offset[2], &particle.burnThreshold);
        // An unknown kind throws, so a misspelt word stops the reading of the definition instead
        // of dropping the effect.
        particle.kind = ParticleKindFromName(kind);
        particles.push_back(std::move(particle));
    }
}

void ReadBuffs(VX5ConfigNode& node, std::vector<RMBuildingStageBuff>& buffs)
{
    node.Rewind();
    while (node.NextChild("buff") != 0)
    {
        std::string name;
        RMBuildingStageBuff buff;
        node.Scan("%s %f", &name, &buff.value);
        buff.kind = RMBuffKindFromName(name);
        buffs.push_back(buff);
    }
}

// The stage of one "buildingstage" child; first is the last layer of the stage before it.
RMBuildingStage ReadStage(VX5ConfigNode& node, int32_t first)
{
    RMBuildingStage stage;
    // Stages share a boundary layer: if the stage before ends at layer 2, this one starts at 2,
    // not 3. A stage without a "meshlayer" key keeps the default last layer of the record.
    stage.firstMeshLayer = first;
    ReadInt(node, "meshlayer", stage.lastMeshLayer);
    ReadParticles(node, stage.particles);
    ReadDecals(node, "terraindecal", stage.decals);
    std::string sound;
    if (node.FirstChild("sound") != 0)
    {
        node.ReadChildString(sound);
        stage.sound = RMObjectSoundTypeFromName(sound);
    }
    ReadBuffs(node, stage.buffs);
    return stage;
}

const VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}
} // namespace

RMEntityBuildingType::RMEntityBuildingType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    // The default messages are looked up first, so that a message key in the definition can
    // replace its default in ReadStrings.
    for (uint32_t k = 0; k < MessageCount; ++k)
        GameStrings().TryFindIndex(DefaultMessageNames[k], m_messages[k]);
    // Without a node the type keeps its member defaults and the default messages.
    if (node != nullptr)
        ReadDefinition(*node);
}

RMEntityBuildingType::~RMEntityBuildingType() = default;

VX5EntityBase* RMEntityBuildingType::CreateEntity()
{
    return MakeBuilding();
}

RMEntityBuilding* RMEntityBuildingType::MakeBuilding()
{
    return new RMEntityBuilding(this);
}

bool RMEntityBuildingType::IsKindOf(uint32_t classId) const
{
    // Anything but this class's own id is passed to the base, so the type also answers to the ids
    // of the classes it derives from.
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

void RMEntityBuildingType::ReadDefinition(VX5ConfigNode& node)
{
    std::string text;
    // A missing key keeps the default, but a word that is neither "collision" nor "region" sets
    // BlockNone. The "tradenode" key further down works the same way.
    if (ReadLowerText(node, "blockmode", text))
        blockmode = text == "collision" ? BlockCollision : text == "region" ? BlockRegion : BlockNone;
    ReadFloats(node, "blockradius", &blockradius, 1);
    if (node.FirstChild("blockpoints") != 0)
    {
        // The values are x and y pairs, and the division drops an odd one at the end: seven values
        // make three points, and only six values are read.
        const uint32_t count = node.CurrentChild()->GetValueCount() / 2;
        if (count > 0)
        {
            std::vector<float> values(static_cast<size_t>(count) * 2, 0.0f);
            node.ReadChildFloats(values.data(), count * 2);
            blockpoints.resize(count);
            for (uint32_t k = 0; k < count; ++k)
                blockpoints[k] = {values[2 * k], values[2 * k + 1]};
        }
    }
    ReadFloats(node, "entranceoffset", entranceoffset, 2);
    ReadFloats(node, "buildradius", &buildradius, 1);
    ReadFloats(node, "supplyradius", &supplyradius, 1);
    ReadText(node, "splatname", splatname);
    ReadFloats(node, "splatradius", &splatradius, 1);
    ReadFloats(node, "maxsplatslope", &maxsplatslope, 1);
    ReadSpec(node, "ruinsmesh", ruinsmesh);
    // The decals of the ruins go into the record that GetStageRecord returns for stage 0, apart
    // from the built stages.
    ReadDecals(node, "ruinsdecal", m_ruins.decals);
    ReadSpec(node, "scaffoldmesh", scaffoldmesh);
    ReadSpec(node, "buildingmesh", buildingmesh);
    ReadSpec(node, "buildingmeshlow", buildingmeshlow);
    ReadFloats(node, "loddist", &loddist, 1);
    ReadBool(node, "allowconstruction", allowconstruction);
    ReadText(node, "constructcmd", constructcmd);
    ReadText(node, "dismantlecmd", dismantlecmd);
    ReadBool(node, "dynamicshadows", dynamicshadows);
    ReadFloats(node, "flagcoord", flagcoord, 4);
    ReadSpec(node, "flagent", flagent);
    ReadSpec(node, "flagskelent", flagskelent);
    ReadInt(node, "flagstage", flagstage);
    ReadSpec(node, "miniaturemesh", miniaturemesh);
    ReadFloats(node, "spritesize", spritesize, 2);
    ReadFloats(node, "spriteuvs", spriteuvs, 4);
    ReadStages(node);
    ReadStrings(node);
    ReadInt(node, "portraitslot", portraitslot);
    ReadInt(node, "numportraits", numportraits);
    if (ReadLowerText(node, "tradenode", text))
        tradenode = text == "land" ? TradeNodeLand : text == "water" ? TradeNodeWater : TradeNodeNone;
}

void RMEntityBuildingType::ReadStages(VX5ConfigNode& node)
{
    node.Rewind();
    while (node.NextChild("buildingstage") != 0)
    {
        // Each stage takes its first layer from the last layer of the one before, so the children
        // must be read in the order they are written. The first stage begins at layer 0.
        const int32_t first = m_stages.empty() ? 0 : m_stages.back().lastMeshLayer;
        // The stage is read from the child node, so its keys are looked up inside that stage and
        // not in the building's definition.
        m_stages.push_back(ReadStage(*node.CurrentChild(), first));
    }
}

void RMEntityBuildingType::ReadStrings(VX5ConfigNode& node)
{
    // The keys stand in the order of the message kinds, the same order as DefaultMessageNames,
    // since one index serves both and m_messages.
    static constexpr std::array<const char*, MessageCount> MessageKeys = {
        "msgcaptured",   "msglost",     "msgabandoned", "msgconstructionstarted", "msgconstructioncompleted",
        "msgdismantled", "msgdestroyed"};
    std::string name;
    if (node.FirstChild("article") != 0)
    {
        name.clear();
        node.ReadChildString(name);
        // Only the index is kept. The display name and tooltip code turns it back into the name to
        // build keys such as the article followed by "::NAME".
        article = GameStrings().FindIndex(name);
    }
    for (uint32_t k = 0; k < MessageCount; ++k)
    {
        // A message without a key keeps the default the constructor looked up.
        if (node.FirstChild(MessageKeys[k]) == 0)
            continue;
        name.clear();
        node.ReadChildString(name);
        m_messages[k] = GameStrings().FindIndex(name);
    }
}

const RMBuildingStage* RMEntityBuildingType::GetStageRecord(float stage) const
{
    // Exactly 0 means ruins; any positive value, however small, already belongs to the first
    // stage.
    if (stage == 0.0f)
        return &m_ruins;
    // A stage value counts up to its whole number: 0.5 and 1.0 both give index 0, and 1.25 gives
    // index 1.
    const float index = std::ceil(stage) - 1.0f;
    // The negated test also catches a value that is not a number, which would slip through a plain
    // "less than zero". With three stages, 3.0 is the last valid value and 3.5 gives null, so
    // callers must check the result.
    if (!(index >= 0.0f) || index >= static_cast<float>(m_stages.size()))
        return nullptr;
    // The pointer leads into the vector of stages, so it holds only as long as no stage is added.
    return &m_stages[static_cast<size_t>(index)];
}

void RMEntityBuildingType::LoadConstants(VX5ConfigNode& node)
{
    // Each key is paired with the member it fills, so a new constant needs only a line here and
    // its member.
    const std::pair<const char*, float*> constants[] = {{"constxpcapture", &constxpcapture},
                                                        {"consthitpoints", &consthitpoints},
                                                        {"constconstructmandays", &constconstructmandays},
                                                        {"constviewrange", &constviewrange},
                                                        {"constcapturedays", &constcapturedays}};
    const VX5App* application = GetApplication();
    const VX5ExpressionManager* expressions =
        application != nullptr ? application->GetExpressionManager() : nullptr;
    for (const auto& [key, value] : constants)
    {
        *value = 0.0f;
        // Each constant has just been set to zero, so loading again leaves no old value behind
        // where a key is missing or its text is empty.
        if (node.FirstChild(key) == 0)
            continue;
        std::string text;
        node.ReadChildString(text);
        if (text.empty())
            continue;
        // The manager is needed only once there is a text to parse; a type without constants loads
        // without one.
        if (expressions == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("No expression manager to read the building constant %s.", key));
        // The parsed chain is owned here and freed after its one evaluation, so the constant is a
        // fixed number from then on. A parse that yields nothing counts as 0.
        const std::unique_ptr<VX5ExpressionNode> chain(expressions->Parse(text));
        const float result = chain != nullptr ? chain->Evaluate(nullptr, nullptr) : 0.0f;
        // Hit points, work and capture days are divided by and counted with later; an expression
        // that divides by zero would only show then, as a building that never completes.
        if (!std::isfinite(result))
            VX5_THROW(VX5Exception,
                      VX5FormatString("Bad value %g of \"%s\" in the constants of the building type %s: "
                                      "it must be a finite number.",
                                      static_cast<double>(result), key, GetSpec().typeName.c_str()));
        *value = result;
    }
}

bool RMEntityBuildingType::CreateMeshes(VX5Shader* shader)
{
    // With an application of another class the cast gives null, and the level-of-detail test below
    // is skipped, so both models are looked up.
    const auto* application = dynamic_cast<const RMApp*>(GetApplication());
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    const VX5EntitySpec* specs[MeshDetailCount] = {&buildingmesh, &buildingmeshlow};
    for (uint32_t detail = HighDetail; detail < MeshDetailCount; ++detail)
    {
        // At or below this offset the detailed model is never looked up and its entry stays as it
        // was. ChooseDetailMesh falls back to the other model when the one it wants is absent.
        if (detail == HighDetail && application != nullptr &&
            application->GetLodOffset() <= LowDetailOnlyOffset)
            continue;
        // Only object mesh types are asked for, because the stages are drawn by layer ranges. A
        // detail level without a type name is not looked up.
        if (!specs[detail]->typeName.empty() && entities != nullptr)
            m_meshTypes[detail] = entities->FindType(*specs[detail], VX5EntityObjectMeshType::ClassId);
        RMPrepareForShader(m_meshTypes[detail], shader);
    }
    // The result is true in every case, so it does not tell whether a model was found.
    return true;
}

void RMEntityBuildingType::PrepareForShaders(const std::vector<VX5Shader*>& buildingShaders,
                                             VX5Shader* miniatureShader)
{
    // The first pass without a shader looks up the mesh types even when the list of shaders is
    // empty; the loop then prepares them for each shader in turn.
    CreateMeshes(nullptr);
    for (VX5Shader* shader : buildingShaders)
        CreateMeshes(shader);
    const VX5EntityManager* entities =
        GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    // The miniature's type is looked up on the spot and not kept in a member. It may be any mesh
    // type, as it is not drawn by layers.
    if (entities != nullptr && !miniaturemesh.typeName.empty())
        RMPrepareForShader(entities->FindType(miniaturemesh, VX5EntityMeshType::ClassId), miniatureShader);
}
