// Fuzz target: any bytes read as a configuration-node document (XML or brace text) must make a mesh,
// skeleton or particle system type of the kind its "class" names (else the kind the first byte picks)
// or be refused with VX5Exception. A mesh type made must then cache for a shader on the headless
// device, make an entity, draw it, answer its bounds and (an object mesh) write itself back; a skeleton
// type must make a skeleton that plays a frame and uploads its bones; a particle system type must age,
// build and draw a few frames of particles; with no failure but VX5Exception.
#include "HeadlessFuzzApp.h"
#include "vx5/3d/VX5EntityCompoundMeshPrototype.h"
#include "vx5/3d/VX5EntityLoftMeshPrototype.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityMorphMeshPrototype.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshPrototype.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/3d/VX5EntityPrimitiveMeshPrototype.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/3d/VX5EntitySkeletonPrototype.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/3d/VX5EntitySpriteMeshPrototype.h"
#include "vx5/3d/VX5Particle.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntityTypePrototype.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// The mesh kinds the target builds: one line each, the class keyword and the prototype that reads it.
struct MeshKind
{
    const char* classKeyword;
    VX5EntityTypePrototype* prototype;
};
template <class Prototype> MeshKind Kind()
{
    static Prototype prototype;
    return MeshKind{Prototype::ClassKeyword, &prototype};
}

// The engine registers no class for the particle system base (games derive their own); the target
// builds the base type itself under the class name the sample game gives its particles.
class ParticleBasePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "particlebase";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override
    {
        return new VX5EntityParticleSystemType(application, node);
    }
};

const MeshKind Kinds[] = {
    Kind<VX5EntityObjectMeshPrototype>(),   Kind<VX5EntityCompoundMeshPrototype>(),
    Kind<VX5EntityLoftMeshPrototype>(),     Kind<VX5EntityMorphMeshPrototype>(),
    Kind<VX5EntityPrimitiveMeshPrototype>(), Kind<VX5EntitySpriteMeshPrototype>(),
    Kind<VX5EntitySkeletonPrototype>(),     Kind<ParticleBasePrototype>(),
};

// Every stream element a mesh may be asked for: a position, a normal, a colour and two texture
// coordinates, in one fixed-function pass and one with the shadow-polys flag.
const char* const MeshShader = R"(<shader><method><vertexstream>
<vertexelement type="stringlist">position, position, float3</vertexelement>
<vertexelement type="stringlist">normal, normal, float3</vertexelement>
<vertexelement type="stringlist">color, color, color</vertexelement>
<vertexelement type="stringlist">texcoord, texcoord, float2</vertexelement></vertexstream>
<pass><culling>none</culling></pass>
<pass><culling>none</culling><rendershadowpolys>true</rendershadowpolys></pass></method></shader>)";

// A particle shader under the name the sample particles ask for: position, colour and texture
// coordinates, blended.
const char* const ParticleShaderName = "GUI Textured.shd";
const char* const ParticleShader = R"(<shader><method><vertexstream>
<vertexelement type="stringlist">position, position, float3</vertexelement>
<vertexelement type="stringlist">color, color, colour</vertexelement>
<vertexelement type="stringlist">texcoord, texcoord, float2</vertexelement></vertexstream>
<pass><culling>none</culling><enableblend>true</enableblend></pass></method></shader>)";

// The headless application with small shared pools, an entity manager with the built-in prototypes
// (compound parts and inline definitions are made through it) and the shader above.
class MeshFuzzApp : public HeadlessFuzzApp
{
public:
    MeshFuzzApp() : HeadlessFuzzApp("quendral-mesh-fuzz-")
    {
        GetResourceManager()->CreateSharedVB(1 << 20);
        GetResourceManager()->CreateSharedIB(1 << 18);
        WriteShaderFile("mesh.shd", MeshShader, std::strlen(MeshShader));
        WriteShaderFile(ParticleShaderName, ParticleShader, std::strlen(ParticleShader));
        m_shader = GetShaderManager()->LoadShader("mesh.shd");
        if (m_shader == nullptr)
            std::abort();
    }

    // A fresh manager for each input, so that inline definitions do not pile up.
    void FreshEntities()
    {
        auto* entities = new VX5EntityManager();
        entities->Init(this);
        SetEntityManager(entities);
        RegisterPrototypes();
    }

    VX5Shader* GetShader() const { return m_shader; }

private:
    VX5Shader* m_shader = nullptr;
};

// The kind the definition's class names, else the one the first byte picks.
const MeshKind& ChooseKind(VX5ConfigNode& definition, uint8_t first)
{
    std::string className;
    if (definition.FirstChild("class"))
        definition.ReadChildString(className);
    for (const MeshKind& kind : Kinds)
    {
        if (className == kind.classKeyword)
            return kind;
    }
    return Kinds[first % std::size(Kinds)];
}

// What an object mesh adds: layer bounds, a ray, a partial layer range and its written definition
// read back.
void ExerciseObjectMesh(MeshFuzzApp& app, VX5EntityObjectMeshType& type, VX5EntityObjectMesh& mesh)
{
    float bounds[6];
    for (uint32_t layer = 0; layer <= type.GetLayers().size() && layer < 8; ++layer)
        type.GetLayerBounds(layer, bounds, true);
    mesh.HitTest(VX5Vector3D(0.5f, 0.5f, -10.0f), VX5Vector3D(0.0f, 0.0f, 1.0f));
    mesh.SetLayerRange(1, 2);
    mesh.Draw(app.GetShader(), -1);
    std::ostringstream written;
    type.WriteDefinition(written, "again");
    auto again = VX5ConfigNode::FromXMLText(&app, written.str());
    if (again->FirstChild("entity"))
        const VX5EntityObjectMeshType readBack(&app, again->CurrentChild());
}

// A scene begun for the draws and ended however they end.
class SceneScope
{
public:
    explicit SceneScope(PlatformGraphicsDevice& device) : m_device(device) { m_device.BeginScene(); }
    ~SceneScope() { m_device.EndScene(); }
    SceneScope(const SceneScope&) = delete;
    SceneScope& operator=(const SceneScope&) = delete;

private:
    PlatformGraphicsDevice& m_device;
};

// A skeleton plays one frame and sends every bone it has.
void ExerciseSkeleton(VX5EntitySkeletonType& type)
{
    const std::unique_ptr<VX5EntityBase> entity(type.CreateEntity());
    auto* skeleton = dynamic_cast<VX5EntitySkeleton*>(entity.get());
    if (skeleton == nullptr)
        return;
    skeleton->Think(16.0f);
    skeleton->UploadBoneMatrices(0, 0, type.GetNumBones());
}

// A few particles in every direction, aged, built and drawn for a few frames through the type's own
// shader (the mesh shader when it has none).
void ExerciseParticles(MeshFuzzApp& app, VX5EntityParticleSystemType& type)
{
    VX5Shader* shader = type.GetShader() != nullptr ? type.GetShader() : app.GetShader();
    type.CacheShaderResources(false, shader);
    for (int32_t i = 0; i < 8; ++i)
    {
        const float f = static_cast<float>(i);
        type.AppendParticle(std::make_unique<VX5Particle>(VX5Vector3D(f, -f, 0.5f * f),
                                                          VX5Vector3D(1.0f - f, f, -f), 0.25f * f,
                                                          VX5Colour(0.1f * f, 0.5f, 1.0f, 0.5f), f));
    }
    const SceneScope scene(*app.GetDisplay()->GetDevice());
    for (int32_t frame = 0; frame < 3; ++frame)
    {
        type.UpdateParticles(16.0f);
        type.Draw(shader, -1);
    }
    type.ReleaseResources();
}

void Exercise(MeshFuzzApp& app, VX5EntityBaseType& built)
{
    built.SetSpec(VX5EntitySpec{.className = "fuzz", .typeName = "mesh"});
    if (auto* skeletonType = dynamic_cast<VX5EntitySkeletonType*>(&built))
    {
        ExerciseSkeleton(*skeletonType);
        return;
    }
    if (auto* particleType = dynamic_cast<VX5EntityParticleSystemType*>(&built))
    {
        ExerciseParticles(app, *particleType);
        return;
    }
    auto* type = dynamic_cast<VX5EntityMeshType*>(&built);
    if (type == nullptr)
        return;
    type->CacheShaderResources(false, app.GetShader());
    const std::unique_ptr<VX5EntityBase> entity(type->CreateEntity());
    auto* mesh = dynamic_cast<VX5EntityMesh*>(entity.get());
    if (mesh == nullptr)
        return;
    const SceneScope scene(*app.GetDisplay()->GetDevice());
    mesh->Think(16.0f);
    mesh->Draw(app.GetShader(), -1);
    float bounds[6];
    mesh->GetBounds(bounds, true);
    if (auto* objectType = dynamic_cast<VX5EntityObjectMeshType*>(type))
        ExerciseObjectMesh(app, *objectType, static_cast<VX5EntityObjectMesh&>(*mesh));
    type->ReleaseResources();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MeshFuzzApp app;
    app.FreshEntities();
    VX5Buffer file(nullptr);
    file.Allocate(static_cast<uint32_t>(size), 0);
    if (size > 0)
        std::memcpy(file.GetData(), data, size);
    VX5ConfigNode definition(&app, std::string(), 0);
    try
    {
        if (!definition.Load(&file, "entity", VX5ConfigNode::LoadAcceptLegacy))
            return 0;
        const MeshKind& kind = ChooseKind(definition, size > 0 ? data[0] : 0);
        definition.Rewind();
        const std::unique_ptr<VX5EntityBaseType> type(kind.prototype->CreateType(&app, &definition));
        if (type != nullptr)
            Exercise(app, *type);
    }
    catch (const VX5Exception&)
    {
    }
    return 0;
}
