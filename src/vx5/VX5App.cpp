// VX5App: ownership of the managers in their order, the root window and the built-in prototypes.
#include "vx5/VX5App.h"

#include "vx5/3d/VX5EntityCompoundMeshPrototype.h"
#include "vx5/3d/VX5EntityLoftMeshPrototype.h"
#include "vx5/3d/VX5EntityMorphMeshPrototype.h"
#include "vx5/3d/VX5EntityObjectMeshPrototype.h"
#include "vx5/3d/VX5EntityPrimitiveMeshPrototype.h"
#include "vx5/3d/VX5EntitySkeletonPrototype.h"
#include "vx5/3d/VX5EntitySpriteMeshPrototype.h"
#include "vx5/3d/VX5EntityTerrainPatchPrototype.h"
#include "vx5/Entities/VX5EntityManager.h"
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
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Game.h"
#include "vx5/types/VX5ExpressionManager.h"

namespace
{
// Registers the one process-wide instance of a prototype class, made on first use and kept
// until the program exits.
template <class Prototype> void Register(VX5EntityManager& manager)
{
    static Prototype prototype;
    manager.RegisterPrototype(&prototype, Prototype::ClassKeyword);
}
} // namespace

VX5App::VX5App() = default;

VX5App::~VX5App()
{
    // Entities return their uses to their types, so the game and the window tree go before the
    // entity manager; the managers then go in the order in which they may still need each other.
    m_game.reset();
    m_rootWindow.reset();
    m_entityManager.reset();
    m_expressionManager.reset();
    m_fileManager.reset();
    m_display.reset();
}

uint32_t VX5App::Init()
{
    m_rootWindow = std::make_unique<VX5RootWindow>(this);
    return 1;
}

void VX5App::OnDeviceReset()
{
    if (m_entityManager != nullptr)
        m_entityManager->ReleaseTypeResources(0);
}

uint32_t VX5App::RegisterPrototypes()
{
    if (m_entityManager == nullptr)
        return 0;
    VX5EntityManager& manager = *m_entityManager;
    Register<VX5EntitySpriteMeshPrototype>(manager);
    Register<VX5EntityObjectMeshPrototype>(manager);
    Register<VX5EntityCompoundMeshPrototype>(manager);
    Register<VX5EntityPrimitiveMeshPrototype>(manager);
    Register<VX5EntityMorphMeshPrototype>(manager);
    Register<VX5EntityLoftMeshPrototype>(manager);
    Register<VX5EntityTerrainPatchPrototype>(manager);
    Register<VX5EntitySkeletonPrototype>(manager);
    Register<VX5EntityGUIWindowPrototype>(manager);
    Register<VX5EntityGUIScenePrototype>(manager);
    Register<VX5EntityGUISpritePrototype>(manager);
    Register<VX5EntityGUISpriteGroupPrototype>(manager);
    Register<VX5EntityGUIButtonPrototype>(manager);
    Register<VX5EntityGUIPageLayoutPrototype>(manager);
    Register<VX5EntityGUIMessageBoxPrototype>(manager);
    Register<VX5EntityGUIInputBoxPrototype>(manager);
    Register<VX5EntityGUIFramePrototype>(manager);
    Register<VX5EntityGUIVScrollBarPrototype>(manager);
    Register<VX5EntityGUIHScrollBarPrototype>(manager);
    Register<VX5EntityGUIInputPrototype>(manager);
    Register<VX5ConsoleWindowPrototype>(manager);
    return 1;
}

void VX5App::RegisterShaderParams() {}

void VX5App::SetDisplay(VX5Display* display)
{
    m_display.reset(display);
}

void VX5App::SetGame(VX5Game* game)
{
    m_game.reset(game);
}

void VX5App::SetFileManager(VX5FileManager* fileManager)
{
    m_fileManager.reset(fileManager);
}

void VX5App::SetEntityManager(VX5EntityManager* entityManager)
{
    m_entityManager.reset(entityManager);
}

void VX5App::SetExpressionManager(VX5ExpressionManager* expressionManager)
{
    m_expressionManager.reset(expressionManager);
}
