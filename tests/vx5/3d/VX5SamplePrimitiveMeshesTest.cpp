// Tests of the sample game's primitive mesh definition, loaded from its folder as start-up loads every
// definition file.
#include "vx5/3d/VX5EntityPrimitiveMesh.h"
#include "vx5/3d/VX5EntityPrimitiveMeshType.h"

#include "support/EntityTestSupport.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Goes through the start-up steps by hand instead of using a fixture: files are mounted,
// prototypes registered, definitions loaded, and then one entity is made from its type.
TEST(VX5SamplePrimitiveMeshes, ShouldLoadTheParadeGroundAsAnEarthColouredPlane)
{
    TestApplication application;
    ScopedDebugCapture debug;
    // The test never deletes the manager or the file system mounted on it. Both are handed on as
    // raw pointers.
    auto* files = new VX5FileManager(nullptr);
    files->Init();
    files->Mount(new VX5Win32FileSystem(VX5ToWide(SampleGameDir().string())), VX5FourCC("DFLT"));
    // The manager has to be in place before the load below, which reads through the application.
    application.SetFileManager(files);
    application.RegisterPrototypes();
    ASSERT_TRUE(application.Entities().LoadAllEntityFiles());

    // The pointer returned is owned here, and it is released before the application because it is
    // declared later.
    const std::unique_ptr<VX5EntityBase> entity(application.Entities().AddEntity(
        {.className = "primitivemesh", .typeName = "paradeground"}, VX5FourCC("PRIM")));
    auto* mesh = dynamic_cast<VX5EntityPrimitiveMesh*>(entity.get());
    ASSERT_NE(nullptr, mesh);
    const VX5EntityPrimitiveMeshType* type = mesh->GetPrimitiveType();
    EXPECT_EQ(VX5EntityPrimitiveMeshType::Plane, type->GetShape());
    // 0.6, 0.4 and 0.2 have no exact binary form, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ(0.6f, type->GetDiffuse().r);
    EXPECT_FLOAT_EQ(0.4f, type->GetDiffuse().g);
    EXPECT_FLOAT_EQ(0.2f, type->GetDiffuse().b);
    EXPECT_FLOAT_EQ(1.0f, type->GetDiffuse().a);
}
} // namespace
