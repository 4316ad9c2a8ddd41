// Tests of the class ids that the built-in entity types answer, through their prototypes.
#include "vx5/3d/VX5EntityCompoundMeshPrototype.h"
#include "vx5/3d/VX5EntityLoftMeshPrototype.h"
#include "vx5/3d/VX5EntityMorphMeshPrototype.h"
#include "vx5/3d/VX5EntityObjectMeshPrototype.h"
#include "vx5/3d/VX5EntityPrimitiveMeshPrototype.h"
#include "vx5/3d/VX5EntitySkeletonPrototype.h"
#include "vx5/3d/VX5EntitySpriteMeshPrototype.h"
#include "vx5/3d/VX5EntityTerrainPatchPrototype.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/GUI/VX5ConsoleWindowPrototype.h"
#include "vx5/GUI/VX5EntityGUIButtonPrototype.h"
#include "vx5/GUI/VX5EntityGUIFramePrototype.h"
#include "vx5/GUI/VX5EntityGUIHScrollBarPrototype.h"
#include "vx5/GUI/VX5EntityGUIInputBoxPrototype.h"
#include "vx5/GUI/VX5EntityGUIInputPrototype.h"
#include "vx5/GUI/VX5EntityGUIMessageBoxPrototype.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutPrototype.h"
#include "vx5/GUI/VX5EntityGUIScenePrototype.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupPrototype.h"
#include "vx5/GUI/VX5EntityGUISpritePrototype.h"
#include "vx5/GUI/VX5EntityGUIVScrollBarPrototype.h"
#include "vx5/GUI/VX5EntityGUIWindowPrototype.h"
#include "vx5/VX5FourCC.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Every class id of the engine's type classes, and "DLGB", which none answers.
const std::vector<std::string> AllClassIds = {
    "UNKN", "MESH", "SPRM", "OBJM", "CMPM", "PRIM", "MORM", "LFTM", "PSYS", "TPCH", "SKEL", "WIND", "SCNE",
    "MSBX", "INBX", "GUIE", "GSPR", "GSPG", "GFRM", "GBTN", "GPLO", "GSCR", "GVSC", "GHSC", "GINP", "DLGB"};

// Packs the first four characters into an id in the same byte order as VX5FourCC, but from text
// known only at run time. The text must have four characters. Each one passes through unsigned
// char, because a negative char would be sign-extended and set bits in the bytes above its own.
uint32_t IdOf(const std::string& text)
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(text[3]));
}

// One row of the table of built-in types. The row holds a function that makes the prototype rather
// than the prototype itself, because testing::Values copies its rows and a unique_ptr cannot be
// copied.
struct ClassIdCase
{
    // Used only in the failure message. It is not looked up anywhere, so a wrong keyword here
    // would not fail a test.
    std::string keyword;
    std::unique_ptr<VX5EntityTypePrototype> (*make)();
    std::set<std::string> ids; // the ids the built type answers
};

// Each instantiation has the same signature whatever the prototype class, which is what lets a
// plain function pointer in ClassIdCase refer to it.
template <class Prototype> std::unique_ptr<VX5EntityTypePrototype> Make()
{
    return std::make_unique<Prototype>();
}

// Has no state of its own. Every test makes its own prototype and type from the row it is given.
class VX5EntityClassIds : public testing::TestWithParam<ClassIdCase>
{
};
} // namespace

TEST_P(VX5EntityClassIds, ShouldAnswerItsOwnIdAndThoseOfItsBasesOnly)
{
    const ClassIdCase& c = GetParam();
    const std::unique_ptr<VX5EntityTypePrototype> prototype = c.make();
    // CreateType answers a raw pointer that the caller owns. The type is declared after its
    // prototype, so it is destroyed first.
    const std::unique_ptr<VX5EntityBaseType> type(prototype->CreateType(nullptr, nullptr));
    ASSERT_NE(nullptr, type);
    // Every known id is asked for, not just the expected ones, so an id answered by mistake fails
    // as well as one that is missing. A new class id has to be added to AllClassIds to be covered
    // for the existing types.
    for (const std::string& id : AllClassIds)
        EXPECT_EQ(c.ids.count(id) != 0, type->IsKindOf(IdOf(id))) << c.keyword << " asked for " << id;
}

TEST_P(VX5EntityClassIds, ShouldMakeEntitiesOfItsOwnType)
{
    const ClassIdCase& c = GetParam();
    const std::unique_ptr<VX5EntityTypePrototype> prototype = c.make();
    const std::unique_ptr<VX5EntityBaseType> type(prototype->CreateType(nullptr, nullptr));
    // CreateEntity is called directly here, so the test counts the use itself. With entities made
    // through the manager, the count is already 1 afterwards.
    type->IncrementUseCount();
    // Declared last and therefore destroyed first, while the type that it points to still exists.
    const std::unique_ptr<VX5EntityBase> entity(type->CreateEntity());
    ASSERT_NE(nullptr, entity);
    EXPECT_EQ(type.get(), entity->GetType());
}

// Each set lists the whole chain from the type's own id up to "UNKN". For example, "guiinputbox"
// answers INBX, then MSBX, SCNE, WIND and UNKN. "GSCR" has no row of its own and is covered
// through the two scroll bars. A type given a new base needs every id of that base added to its
// row.
INSTANTIATE_TEST_SUITE_P(
    BuiltInTypes, VX5EntityClassIds,
    testing::Values(
        ClassIdCase{"spritemesh", Make<VX5EntitySpriteMeshPrototype>, {"SPRM", "MESH", "UNKN"}},
        ClassIdCase{"objectmesh", Make<VX5EntityObjectMeshPrototype>, {"OBJM", "MESH", "UNKN"}},
        ClassIdCase{"compoundmesh", Make<VX5EntityCompoundMeshPrototype>, {"CMPM", "MESH", "UNKN"}},
        ClassIdCase{"primitivemesh", Make<VX5EntityPrimitiveMeshPrototype>, {"PRIM", "MESH", "UNKN"}},
        ClassIdCase{"morphmesh", Make<VX5EntityMorphMeshPrototype>, {"MORM", "MESH", "UNKN"}},
        ClassIdCase{"loftmesh", Make<VX5EntityLoftMeshPrototype>, {"LFTM", "MESH", "UNKN"}},
        ClassIdCase{"terrainpatch", Make<VX5EntityTerrainPatchPrototype>, {"TPCH", "UNKN"}},
        ClassIdCase{"skeleton", Make<VX5EntitySkeletonPrototype>, {"SKEL", "UNKN"}},
        ClassIdCase{"guiwindow", Make<VX5EntityGUIWindowPrototype>, {"WIND", "UNKN"}},
        ClassIdCase{"guiscene", Make<VX5EntityGUIScenePrototype>, {"SCNE", "WIND", "UNKN"}},
        ClassIdCase{"guisprite", Make<VX5EntityGUISpritePrototype>, {"GSPR", "GUIE", "WIND", "UNKN"}},
        ClassIdCase{
            "guispritegroup", Make<VX5EntityGUISpriteGroupPrototype>, {"GSPG", "GUIE", "WIND", "UNKN"}},
        ClassIdCase{"guibutton", Make<VX5EntityGUIButtonPrototype>, {"GBTN", "GUIE", "WIND", "UNKN"}},
        ClassIdCase{"guipage", Make<VX5EntityGUIPageLayoutPrototype>, {"GPLO", "GUIE", "WIND", "UNKN"}},
        ClassIdCase{"guimessagebox", Make<VX5EntityGUIMessageBoxPrototype>, {"MSBX", "SCNE", "WIND", "UNKN"}},
        ClassIdCase{
            "guiinputbox", Make<VX5EntityGUIInputBoxPrototype>, {"INBX", "MSBX", "SCNE", "WIND", "UNKN"}},
        ClassIdCase{"guiframe", Make<VX5EntityGUIFramePrototype>, {"GFRM", "GSPG", "GUIE", "WIND", "UNKN"}},
        ClassIdCase{
            "guivscrollbar", Make<VX5EntityGUIVScrollBarPrototype>, {"GVSC", "GSCR", "GUIE", "WIND", "UNKN"}},
        ClassIdCase{
            "guihscrollbar", Make<VX5EntityGUIHScrollBarPrototype>, {"GHSC", "GSCR", "GUIE", "WIND", "UNKN"}},
        ClassIdCase{"guiinput", Make<VX5EntityGUIInputPrototype>, {"GINP", "GUIE", "WIND", "UNKN"}},
        // The console has no id of its own: it answers as a scene.
        ClassIdCase{"console", Make<VX5ConsoleWindowPrototype>, {"SCNE", "WIND", "UNKN"}}));

TEST(VX5EntityClassId, ShouldPutTheFirstCharacterInTheMostSignificantByte)
{
    // W, I, N and D are 0x57, 0x49, 0x4E and 0x44, so the id is 0x57494E44, which is 1464421956.
    // In the reverse byte order the number would be a different one.
    EXPECT_EQ(1464421956u, VX5FourCC("WIND"));
    EXPECT_EQ(1396919877u, VX5FourCC("SCNE"));
    // Ties the local IdOf to the engine's constant. If the two packed in different orders, the
    // table tests above would ask for the wrong ids.
    EXPECT_EQ(IdOf("UNKN"), VX5EntityBaseType::ClassId);
}
