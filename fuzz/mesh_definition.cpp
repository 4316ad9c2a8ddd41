// Fuzz target: any bytes read as a configuration-node document (XML or brace text) must make a mesh type
// of the kind its "class" names (else the kind the first byte picks) or be refused with VX5Exception;
// a type made must then cache for a shader on the headless device, make an entity, draw it, answer its
// bounds and write itself back, with no failure but VX5Exception.
#include "HeadlessFuzzApp.h"
#include "vx5/3d/VX5EntityCompoundMeshPrototype.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshPrototype.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
const MeshKind Kinds[] = {
    Kind<VX5EntityObjectMeshPrototype>(),
    Kind<VX5EntityCompoundMeshPrototype>(),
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

void Exercise(MeshFuzzApp& app, VX5EntityBaseType& built)
{
    auto* type = dynamic_cast<VX5EntityMeshType*>(&built);
    if (type == nullptr)
        return;
    type->SetSpec(VX5EntitySpec{.className = "fuzz", .typeName = "mesh"});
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
