// VX5CursorManager: the cursor registry, its ids, the position and overflow and the "Cursor" callback.
#include "vx5/VX5CursorManager.h"

#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntitySpriteMesh.h"
#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUISprite.h"
#include "vx5/GUI/VX5EntityGUIWindowType.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5CursorSerializer.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5SerializerMessages.h"
#include "vx5/types/VX5SznMap.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>

namespace
{
// What an id that names no cursor shows: nothing.
const VX5Cursor& EmptyCursor()
{
    // The static lives until the program ends, so GetCurrentCursor can hand out its address.
    static const VX5Cursor empty;
    return empty;
}

// Writes the rectangle into the mesh type, which lets its resources go when it changes.
void SetTextureRect(VX5EntitySpriteMeshType& type, const VX5FloatRect& rect)
{
    const float topLeft[2] = {rect.left, rect.top};
    const float bottomRight[2] = {rect.right, rect.bottom};
    type.SetFloatPairProperty(VX5EntitySpriteMeshType::PropertyTextureTopLeft, topLeft);
    type.SetFloatPairProperty(VX5EntitySpriteMeshType::PropertyTextureBottomRight, bottomRight);
}
} // namespace

VX5CursorManager::VX5CursorManager() = default;

VX5CursorManager::~VX5CursorManager()
{
    DestroySprites();
}

void VX5CursorManager::Attach(VX5App* application)
{
    m_application = application;
    VX5InputCallbackSpec spec;
    // The callback captures this, so the manager must stay at the same address for as long as the
    // binding can fire. The application is used at once here and must not be null, whereas later
    // methods test for it.
    spec.onAxis = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&, const VX5InputAxis& axis,
                         float amount) { OnCursorAxis(axis, amount); };
    m_cursorCallback.Bind(application->GetInputManager(), "Cursor", spec);
}

void VX5CursorManager::BeginFrame(float)
{
    // Clamp adds to the overflow with every move that leaves the screen, so clearing it here makes
    // GetOverflow cover only the movement since the frame began.
    m_overflow = VX5Vector(0.0f, 0.0f);
}

void VX5CursorManager::Think(float frameTime)
{
    ++m_updateCount;
    m_lastFrameTime = frameTime;
    for (const std::unique_ptr<VX5EntityGUISprite>& window : m_spriteWindows)
    {
        if (VX5EntitySpriteMesh* const mesh = window->GetMesh())
        {
            VX5EntitySpriteMeshType* const type = mesh->GetSpriteType();
            // A change of the texture rectangle can leave the type without its resources, so they
            // are brought back before the window thinks and is drawn.
            if (!type->IsCached())
                type->CacheShaderResources(false, window->GetType()->GetDrawShader());
        }
        window->Think(frameTime);
    }
}

void VX5CursorManager::Draw()
{
    ++m_drawCount;
    if (VX5ShaderManager* const shaders = m_application != nullptr ? m_application->GetShaderManager() : nullptr)
    {
        // PlaceSprites works in view coordinates from -1 to 1, so the sprites need no camera.
        // Without the reset, matrices left by earlier drawing would still apply to them.
        const VX5Matrix identity = VX5Matrix::Identity();
        for (uint32_t id : {VX5ShaderParamViewMat, VX5ShaderParamProjMat, VX5ShaderParamViewProjMat})
            shaders->SetMatrixParam(id, &identity.m[0][0]);
    }
    for (const std::unique_ptr<VX5EntityGUISprite>& window : m_spriteWindows)
        window->Draw();
}

void VX5CursorManager::Shutdown()
{
    // The destructor calls this again, which does nothing once the window list is empty.
    DestroySprites();
    m_image.Reset();
}

void VX5CursorManager::DestroySprites()
{
    if (m_spriteWindows.empty())
        return;
    // The type is fetched while a window still leads to it, but its use count is read only after
    // the windows are gone, since they may be what uses it. Resources still in use elsewhere are
    // kept.
    VX5EntityBaseType* const first = m_spriteWindows.front()->GetType();
    m_spriteWindows.clear();
    if (first->GetUseCount() <= 0)
        first->ReleaseResources();
}

void VX5CursorManager::SetSpritesVisible(bool visible, int32_t index)
{
    // An index of -1 means all windows. Any other index outside the list matches none, because a
    // negative one becomes a huge size_t.
    for (size_t i = 0; i < m_spriteWindows.size(); ++i)
        if (index == -1 || static_cast<size_t>(index) == i)
            m_spriteWindows[i]->SetVisible(visible);
}

void VX5CursorManager::SetSpriteRect(const VX5FloatRect& rect, int32_t index)
{
    for (size_t i = 0; i < m_spriteWindows.size(); ++i)
    {
        VX5EntitySpriteMesh* const mesh = m_spriteWindows[i]->GetMesh();
        if ((index != -1 && static_cast<size_t>(index) != i) || mesh == nullptr)
            continue;
        VX5EntitySpriteMeshType& type = *mesh->GetSpriteType();
        const float* const shown = type.GetTextureRect();
        // An unchanged rectangle is skipped, because writing and caching it again would reload
        // resources for nothing. The new rectangle goes to the mesh type alone: the cursor record
        // keeps its own, which ShowSprite writes back when the cursor changes.
        if (shown[0] == rect.left && shown[1] == rect.top && shown[2] == rect.right &&
            shown[3] == rect.bottom)
            continue;
        SetTextureRect(type, rect);
        type.CacheShaderResources(true, m_spriteWindows[i]->GetType()->GetDrawShader());
    }
}

void VX5CursorManager::SetCursor(int32_t id)
{
    if (id == m_currentId)
        return;
    // A negative id means no cursor, and an id without a mapping is shown as an empty one. Both
    // end with no sprite windows.
    const VX5Cursor* const bound = id >= 0 ? GetCursor(static_cast<uint32_t>(id)) : nullptr;
    const VX5Cursor& cursor = bound != nullptr ? *bound : EmptyCursor();
    // Windows are reused between cursors: going from three sprites to one destroys two and dresses
    // the first anew, while going back creates two.
    while (m_spriteWindows.size() > cursor.sprites.size())
        m_spriteWindows.pop_back();
    MakeSpriteWindows(cursor);
    if (!cursor.sprites.empty())
    {
        // The container is looked up at each change because the root window may have dropped it.
        // Without a root it is null, and PlaceSprites then uses view coordinates directly.
        VX5EntityGUIWindow* const container = Container();
        for (size_t i = 0; i < cursor.sprites.size(); ++i)
        {
            m_spriteWindows[i]->SetParent(container);
            ShowSprite(*m_spriteWindows[i], cursor.sprites[i]);
        }
    }
    // The id is stored only once the windows exist, so when making them throws, a second call with
    // the same id tries again instead of returning early. UpdateSprites must follow, as it finds
    // the cursor through this id.
    m_currentId = id;
    UpdateSprites();
}

void VX5CursorManager::MakeSpriteWindows(const VX5Cursor& cursor)
{
    // The parsed definition is shared by all passes of the loop, so the file is read at most once
    // per call, and not at all when the specs for these positions are already kept.
    std::unique_ptr<VX5ConfigNode> definition;
    while (m_spriteWindows.size() < cursor.sprites.size())
    {
        const size_t index = m_spriteWindows.size();
        VX5EntityManager* const entities = m_application != nullptr ? m_application->GetEntityManager() : nullptr;
        // There is one spec per sprite position. The list does not shrink with the windows, so a
        // position that is filled again skips the definition.
        if (m_spriteSpecs.size() <= index)
        {
            VX5ConfigNode& node = SpriteDefinition(definition);
            const VX5EntitySpec* const spec = entities != nullptr ? entities->CreateTypeFromNode(&node, true) : nullptr;
            if (spec == nullptr)
                VX5_THROW(VX5Exception, "Sprite not found in cursor entity.");
            m_spriteSpecs.push_back(*spec);
        }
        std::unique_ptr<VX5EntityBase> entity(
            entities != nullptr ? entities->AddEntityFromSpec(m_spriteSpecs[index], VX5EntityGUISpriteType::ClassId)
                                : nullptr);
        // The unique_ptr keeps ownership until the cast has succeeded, so an entity of another
        // class is deleted when the throw leaves the loop.
        auto* const window = dynamic_cast<VX5EntityGUISprite*>(entity.get());
        if (window == nullptr)
            VX5_THROW(VX5Exception, "Sprite not found in cursor entity.");
        entity.release();
        m_spriteWindows.emplace_back(window);
    }
}

VX5ConfigNode& VX5CursorManager::SpriteDefinition(std::unique_ptr<VX5ConfigNode>& definition)
{
    if (definition != nullptr)
        return *definition;
    VX5FileManager* const files = m_application != nullptr ? m_application->GetFileManager() : nullptr;
    const VX5ConfigFilePtr file(files != nullptr ? files->LoadFile(VX5FileReference(SpriteDefinitionPath),
                                                                   VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary)
                                                 : nullptr);
    definition = std::make_unique<VX5ConfigNode>(m_application, "entity", 0);
    // A missing file and a load that answers 0 are both errors. The caller owns the half-made
    // node, which is freed as the exception passes.
    if (file == nullptr || definition->Load(file.get(), "entity", 0) == 0)
        VX5_THROW(VX5Exception, "Error loading cursor sprite entity.");
    return *definition;
}

VX5EntityGUIWindow* VX5CursorManager::Container()
{
    VX5RootWindow* const root = m_application != nullptr ? m_application->GetRootWindow() : nullptr;
    if (root == nullptr)
        return nullptr;
    // The root owns the window: it is ours only while the root still holds it.
    const auto& children = root->GetChildren();
    if (m_container != nullptr && std::find(children.begin(), children.end(), m_container) != children.end())
        return m_container;
    // The type is made once and kept, so a container that replaces a lost one uses the same type.
    if (m_containerType == nullptr)
        m_containerType = std::make_unique<VX5EntityGUIWindowType>(m_application, nullptr);
    m_container = new VX5EntityGUIWindow(m_containerType.get());
    root->AddChild(m_container, "Cursor", 0.0f);
    m_container->SetDisabled(true);
    return m_container;
}

void VX5CursorManager::ShowSprite(VX5EntityGUISprite& window, const VX5CursorSprite& sprite)
{
    window.SetRotation(sprite.rotation);
    if (VX5EntitySpriteMesh* const mesh = window.GetMesh())
    {
        SetTextureRect(*mesh->GetSpriteType(), sprite.rect);
        // The mesh takes its offset as a fraction of the sprite's size: an offset of 8 in a size
        // of 32 gives 0.25. A size of zero gives 0 instead of a division by zero.
        const float x = sprite.size.x != 0.0f ? sprite.offset.x / sprite.size.x : 0.0f;
        const float y = sprite.size.y != 0.0f ? sprite.offset.y / sprite.size.y : 0.0f;
        mesh->SetOffset(x, y);
    }
    window.Initialize();
    if (VX5EntitySpriteMesh* const mesh = window.GetMesh())
        mesh->GetSpriteType()->CacheShaderResources(true, window.GetType()->GetDrawShader());
}

const VX5Cursor* VX5CursorManager::GetCurrentCursor() const
{
    if (m_currentId < 0)
        return nullptr;
    const VX5Cursor* cursor = GetCursor(static_cast<uint32_t>(m_currentId));
    // Null is kept for a negative id. An id without a mapping gives the empty cursor, so
    // UpdateSprites still clamps the position for it.
    return cursor != nullptr ? cursor : &EmptyCursor();
}

bool VX5CursorManager::GetScreenSize(float& width, float& height) const
{
    if (m_application == nullptr || m_application->GetDisplay() == nullptr ||
        m_application->GetDisplay()->GetPrimaryScreen() == nullptr)
        return false;
    const VX5ScreenResource& screen = *m_application->GetDisplay()->GetPrimaryScreen();
    width = static_cast<float>(screen.GetWidth());
    height = static_cast<float>(screen.GetHeight());
    // A screen without area counts as no screen, which protects the divisions by width and height
    // in the conversions.
    return width > 0.0f && height > 0.0f;
}

VX5Vector VX5CursorManager::PixelToView(const VX5Vector& pixel, float width, float height) const
{
    const float x = std::trunc(pixel.x);
    const float y = std::trunc(pixel.y);
    // Pixel y grows downwards and view y upwards, hence the flip. On an 800 by 600 screen, pixel
    // (0, 0) becomes (-1, 1) and (400, 300) becomes (0, 0).
    return VX5Vector(2.0f * x / width - 1.0f, 2.0f * (height - y) / height - 1.0f);
}

VX5Vector VX5CursorManager::GetCursorPosition() const
{
    float width = 0.0f;
    float height = 0.0f;
    if (!GetScreenSize(width, height))
        return VX5Vector(0.0f, 0.0f);
    return PixelToView(m_position, width, height);
}

void VX5CursorManager::SetCursorPosition(const VX5Vector& view)
{
    float width = 0.0f;
    float height = 0.0f;
    if (!GetScreenSize(width, height))
    {
        SetPixelPosition(VX5Vector(0.0f, 0.0f));
        return;
    }
    // This is the inverse of PixelToView: on 800 by 600, view (0.5, 0.5) becomes pixel (600, 150).
    // View x = 1 gives 800, one past the last column, which clamping turns into 799 with an
    // overflow of 1.
    SetPixelPosition(VX5Vector(std::trunc((view.x + 1.0f) * width / 2.0f),
                               std::trunc(height - (view.y + 1.0f) * height / 2.0f)));
}

void VX5CursorManager::SetPixelPosition(const VX5Vector& pixels)
{
    m_position = pixels;
    UpdateSprites();
}

void VX5CursorManager::MoveBy(const VX5Vector& delta)
{
    m_position.x += delta.x;
    // The delta counts upwards as positive, while pixel rows count downwards.
    m_position.y -= delta.y;
    UpdateSprites();
}

VX5Vector VX5CursorManager::GetOverflow() const
{
    float width = 0.0f;
    float height = 0.0f;
    if (!GetScreenSize(width, height))
        return VX5Vector(0.0f, 0.0f);
    // The overflow is converted as a distance from the screen's centre, whose view position is 0.
    // On a width of 800, 40 pixels give 2 * 440 / 800 - 1 = 0.1.
    VX5Vector view =
        PixelToView(VX5Vector(width / 2.0f + m_overflow.x, height / 2.0f + m_overflow.y), width, height);
    // With an odd size the centre is cut to a whole pixel and would give a small value other than
    // 0: a width of 801 gives about -0.001. An axis without overflow must read exactly 0.
    if (m_overflow.x == 0.0f)
        view.x = 0.0f;
    if (m_overflow.y == 0.0f)
        view.y = 0.0f;
    return view;
}

void VX5CursorManager::OnCursorAxis(const VX5InputAxis& axis, float amount)
{
    // For a positive amount, axis 1 moves the cursor down, 2 up, 3 left and 4 right. Any other id
    // throws before the input manager is told of a movement.
    switch (axis.axisId)
    {
    case 1:
        MoveBy(VX5Vector(0.0f, -amount));
        break;
    case 2:
        MoveBy(VX5Vector(0.0f, amount));
        break;
    case 3:
        MoveBy(VX5Vector(-amount, 0.0f));
        break;
    case 4:
        MoveBy(VX5Vector(amount, 0.0f));
        break;
    default:
    {
        std::wstring text = VX5SerializerMessageText(VX5EngineStrings::InvalidAxisID,
                                                     L"There is no input axis with the id %NUM%.");
        VX5StringReplaceAll(text, L"%NUM%", std::to_wstring(axis.axisId));
        VX5_THROW(VX5Exception, text);
    }
    }
    if (m_application != nullptr)
        m_application->GetInputManager().NotifyCursorMoved(amount, MoveThreshold);
}

void VX5CursorManager::UpdateSprites()
{
    float width = 0.0f;
    float height = 0.0f;
    const VX5Cursor* const cursor = GetCurrentCursor();
    // With no current cursor the position is neither clamped nor added to the overflow. That
    // happens when SetCursor next shows one.
    if (cursor == nullptr || !GetScreenSize(width, height))
        return;
    // Clamping comes first because GetCursorPosition reads the position that it corrects.
    if (m_clampToScreen)
        Clamp(width, height);
    PlaceSprites(*cursor, GetCursorPosition());
}

void VX5CursorManager::Clamp(float width, float height)
{
    if (m_position.y < 0.0f)
    {
        m_overflow.y += m_position.y;
        m_position.y = 0.0f;
    }
    else if (m_position.y >= height)
    {
        // The last valid row is height - 1, hence the added 1. Position and overflow together keep
        // the full movement: at a height of 600, y = 605 becomes 599 with an overflow of 6.
        m_overflow.y += m_position.y - height + 1.0f;
        m_position.y = height - 1.0f;
    }
    if (m_position.x < 0.0f)
    {
        m_overflow.x += m_position.x;
        m_position.x = 0.0f;
    }
    else if (m_position.x >= width)
    {
        m_overflow.x += m_position.x - width + 1.0f;
        m_position.x = width - 1.0f;
    }
}

void VX5CursorManager::PlaceSprites(const VX5Cursor& cursor, const VX5Vector& view)
{
    // Both counts are tested because the record behind the current id can be remapped without the
    // windows being rebuilt.
    for (size_t i = 0; i < m_spriteWindows.size() && i < cursor.sprites.size(); ++i)
    {
        VX5EntityGUISprite& window = *m_spriteWindows[i];
        const VX5Vector local = window.GetParent() != nullptr ? window.GetParent()->ScreenToLocal(view) : view;
        const float w = cursor.sprites[i].size.x * SpriteScale;
        const float h = cursor.sprites[i].size.y * SpriteScale;
        // The rectangle is centred on the cursor position. The mesh offset set in ShowSprite is
        // what shifts the image against it.
        window.SetRect(local.x - w / 2.0f, local.y - h / 2.0f, w, h);
    }
}

void VX5CursorManager::LoadRegistry(const VX5XMLTree& root)
{
    // The ids are pointers to records in m_cursors, so they are dropped before loading can replace
    // those records. Each id must be registered again afterwards, and until then it shows nothing.
    m_ids.clear();
    VX5SznMap registry(m_cursors, L"name");
    VX5Serializer<decltype(registry)>().Bind(registry)->LoadChildren(L"cursor", root);
}

void VX5CursorManager::RegisterCursorId(const std::string& name, uint32_t id)
{
    const auto found = m_cursors.find(name);
    if (found == m_cursors.end())
        VX5_THROW(VX5Exception, "Could not find cursor named '" + name + "'");
    // Gaps are filled with null: registering id 5 in an empty list makes six entries, of which 0
    // to 4 name no cursor. Registering an id again replaces its cursor.
    if (m_ids.size() <= id)
        m_ids.resize(static_cast<size_t>(id) + 1, nullptr);
    m_ids[id] = &found->second;
}

int32_t VX5CursorManager::GetCursorId(const std::string& name) const
{
    const auto found = m_cursors.find(name);
    if (found == m_cursors.end())
        VX5_THROW(VX5Exception, "Cursor named '" + name + "' not found.");
    // The search compares addresses, not names. A cursor registered under several ids answers with
    // the lowest.
    for (size_t id = 0; id < m_ids.size(); ++id)
    {
        if (m_ids[id] == &found->second)
            return static_cast<int32_t>(id);
    }
    VX5_THROW(VX5Exception, "Cursor named '" + name + "' does not have a mapping.");
}

const VX5Cursor* VX5CursorManager::GetCursor(uint32_t id) const
{
    // Null covers both an id past the end and a gap between registered ids.
    return id < m_ids.size() ? m_ids[id] : nullptr;
}
