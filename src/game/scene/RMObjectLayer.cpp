// RMObjectLayer: reading an object layer and drawing what its object type marks.
#include "game/scene/RMObjectLayer.h"

#include "game/app/RMApp.h"
#include "game/hud/RMAlertManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/scene/RMEntityTerrainPropType.h"
#include "game/scene/RMVectorMap.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <cstring>

namespace
{
// In map units, for width and height alike; unlike the alert side it stays the same at any camera
// zoom.
constexpr float CitySize = 5.0f;
// The limit is inclusive: a value of 9 picks the large icon, 8 the small one.
constexpr uint32_t LargeCitySize = 9;
constexpr std::array<float, 4> LargeCityIcon{0.5f, 0.313f, 0.563f, 0.375f};
constexpr std::array<float, 4> SmallCityIcon{0.563f, 0.313f, 0.625f, 0.375f};

// The alert kinds in drawing order, each with its tile row and colour.
struct AlertStyle
{
    uint32_t kind;
    // Counted in tiles from v = 0: row 10 spans v 10/32 to 11/32 before the inset.
    uint32_t row;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};
constexpr std::array<AlertStyle, 3> AlertStyles{{
    {RMAlertManager::EnemyLight, 10, 231, 76, 28},
    {RMAlertManager::SupplyLight, 9, 210, 194, 17},
    {RMAlertManager::CombatLight, 8, 197, 2, 1},
}};
// The marker texture's tile grid, and the inset that keeps a tile's neighbours out of it.
constexpr float TileSize = 1.0f / 32.0f;
// An eighth of a tile, taken off all four sides, so a marker shows the middle 6/256 of a tile that
// is 8/256 wide.
constexpr float TileInset = 1.0f / 256.0f;
constexpr uint32_t FirstAlertColumn = 8;

VX5Vector PositionOf(const RMWorldObject& object)
{
    VX5Vector position;
    object.GetPosition(position);
    return position;
}
} // namespace

RMObjectLayer::RMObjectLayer(RMVectorMap& owner, VX5ConfigNode& node) : RMMapLayer(owner, node, ObjectKind)
{
    // The type is the one attribute the layer cannot do without: the throw leaves the constructor,
    // so no layer exists without it. A missing object file merely leaves the texture holder empty.
    if (node.GetAttributeValue("quendral:objecttype", &m_objectType, VX5ValueKindString) == 0)
        VX5_THROW(VX5Exception, "Error loading vector map object layer. No object type defined.");
    std::string file;
    if (node.GetAttributeValue("quendral:objectfile", &file, VX5ValueKindString) != 0)
        m_texture = owner.RequestTexture(file);
    const std::string colour = node.GetAttribute("quendral:usecolour");
    // The length test has to come first, because std::equal reads as many characters of "true" as
    // the attribute has. "TRUE" and "True" count; "1" or " true" do not. The cast keeps negative
    // char values away from tolower, where they are undefined.
    m_useColour = colour.size() == 4 && std::equal(colour.begin(), colour.end(), "true", [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) == b;
                  });
}

// Dropping the buffer is enough for a restart: the next upload finds the holder empty and makes a
// new one. The texture is kept.
bool RMObjectLayer::ReleaseResources()
{
    m_buffer.Reset();
    m_markerCount = 0;
    return true;
}

// Runs in a fixed order: the Add method for the type fills the map's scratch, UploadMarkers copies
// it to the layer's buffer, DrawMarkers draws that. The scratch belongs to the map, not the layer,
// so its contents must be uploaded within this same call.
void RMObjectLayer::Render()
{
    // The count is also the write position in the scratch, so without this reset new markers would
    // follow last frame's.
    m_markerCount = 0;
    SetViewParams();
    if (m_objectType == "control")
    {
        GetOwner().DrawControlMesh();
        return;
    }
    if (m_objectType == "city")
        AddCityMarkers();
    else if (m_objectType == "building")
        AddBuildingMarkers();
    else if (m_objectType == "prop")
        AddPropMarkers();
    else if (m_objectType == "traderoute")
        AddTradeRouteMarkers();
    else if (m_objectType == "alerts")
        AddAlertMarkers();
    // An empty layer stops here, before a buffer is made or written for it.
    if (m_markerCount == 0)
        return;
    if (UploadMarkers())
        DrawMarkers();
}

bool RMObjectLayer::AddMarker(const VX5Vector& centre, float width, float height, const std::array<float, 4>& uvs,
                              uint32_t colour)
{
    // Tested before anything is written: 1666 markers take 9,996 vertices, which still fit the
    // scratch.
    if (m_markerCount >= MaxMarkers)
        return false;
    // Centre (10, 20) with width 4 and height 2 gives x 8 to 12 and y 19 to 21, so the first
    // vertex lies at (19, 0, 8).
    const float x1 = centre.x - width * 0.5f;
    const float x2 = centre.x + width * 0.5f;
    const float y1 = centre.y - height * 0.5f;
    const float y2 = centre.y + height * 0.5f;
    // A map point (x, y) lies at (y, 0, x).
    const RMVectorMap::MarkerVertex first{y1, 0.0f, x1, colour, uvs[0], uvs[1]};
    const RMVectorMap::MarkerVertex second{y1, 0.0f, x2, colour, uvs[2], uvs[1]};
    const RMVectorMap::MarkerVertex third{y2, 0.0f, x1, colour, uvs[0], uvs[3]};
    const RMVectorMap::MarkerVertex fourth{y2, 0.0f, x2, colour, uvs[2], uvs[3]};
    RMVectorMap::MarkerVertex* out = GetOwner().GetMarkerScratch().data() + size_t{m_markerCount} * VerticesPerMarker;
    // Two triangles that share the edge from second to third, listed so that both wind the same
    // way.
    for (const RMVectorMap::MarkerVertex& vertex : {first, second, third, second, fourth, third})
        *out++ = vertex;
    ++m_markerCount;
    return true;
}

void RMObjectLayer::AddCityMarkers()
{
    RMGame* game = GetOwner().GetGame();
    if (game == nullptr)
        return;
    // False from AddMarker means the layer is full, so the remaining cities could not be placed
    // either.
    for (const RMCity* city : game->GetCities().GetVisible())
        if (!AddMarker(PositionOf(*city), CitySize, CitySize,
                       city->totnatpop >= LargeCitySize ? LargeCityIcon : SmallCityIcon,
                       city->GetControllingFactionColour().ToARGB()))
            return;
}

void RMObjectLayer::AddBuildingMarkers()
{
    RMGame* game = GetOwner().GetGame();
    if (game == nullptr)
        return;
    for (const RMEntityBuilding* building : game->GetBuildings().GetVisible())
    {
        const RMEntityBuildingType* type = building->GetBuildingType();
        // The type is tested before its sprite is read; a zero width alone marks a type without an
        // icon.
        if (type == nullptr || type->spritesize[0] == 0.0f)
            continue;
        const std::array<float, 4> uvs{type->spriteuvs[0], type->spriteuvs[1], type->spriteuvs[2],
                                       type->spriteuvs[3]};
        // The fade goes into the red channel alone, with full opacity: 0 gives black, 1 full red.
        if (!AddMarker(PositionOf(*building), type->spritesize[0], type->spritesize[1], uvs,
                       VX5Colour(building->hoverFade, 0.0f, 0.0f, 1.0f).ToARGB()))
            return;
    }
}

void RMObjectLayer::AddPropMarkers()
{
    RMGame* game = GetOwner().GetGame();
    if (game == nullptr)
        return;
    const uint32_t black = VX5Colour(0.0f, 0.0f, 0.0f, 1.0f).ToARGB();
    for (const RMEntityTerrainProp* prop : game->GetTerrainProps().GetVisible())
    {
        const RMEntityTerrainPropType* type = prop->GetPropType();
        if (type == nullptr || type->GetSpriteSize()[0] == 0.0f)
            continue;
        if (!AddMarker(PositionOf(*prop), type->GetSpriteSize()[0], type->GetSpriteSize()[1], type->GetSpriteUVs(),
                       black))
            return;
    }
}

void RMObjectLayer::AddAlertMarkers()
{
    RMGame* game = GetOwner().GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (scene == nullptr)
        return;
    // Up to a zoom of 400 the side is 2 x 1 x 2.5 = 5 units; beyond that it grows in proportion,
    // to 10 at 800.
    const float side = 2.0f * std::max(1.0f, GetOwner().GetCameraZoom() / 400.0f) * 2.5f;
    // All kinds share one marker limit, so the order also decides who loses: a kind later in the
    // table is dropped first.
    for (const AlertStyle& style : AlertStyles)
    {
        const uint32_t argb = VX5PackARGB(style.red, style.green, style.blue, 255);
        for (const auto& [id, alert] : scene->GetAlertManager().GetTracked(style.kind))
        {
            // An alert can outlast its object, so the handle is checked before use and a dead one
            // is passed over.
            const RMCmdObject* object = alert.object.IsValid() ? alert.object.Get() : nullptr;
            if (object == nullptr)
                continue;
            // The ID picks one of three neighbouring tiles, and an object keeps its tile from
            // frame to frame. ID 7 gives 7 % 3 = 1, column 9, u from 73/256 to 79/256.
            const float column = static_cast<float>(FirstAlertColumn + object->GetID() % 3);
            const float row = static_cast<float>(style.row);
            const std::array<float, 4> tile{column * TileSize + TileInset, row * TileSize + TileInset,
                                            (column + 1.0f) * TileSize - TileInset,
                                            (row + 1.0f) * TileSize - TileInset};
            if (!AddMarker(PositionOf(*object), side, side, tile, argb))
                return;
        }
    }
}

void RMObjectLayer::AddTradeRouteMarkers()
{
    RMGame* game = GetOwner().GetGame();
    if (game == nullptr)
        return;
    const auto player = static_cast<int32_t>(game->GetPlayerFaction());
    std::array<RMVectorMap::MarkerVertex, RMVectorMap::ScratchVertices>& scratch =
        GetOwner().GetMarkerScratch();
    for (const RMTradeRoute* route : game->GetTradeRoutes())
    {
        const RMCmdObject* owner = route != nullptr ? route->GetStartHolding() : nullptr;
        // The owner is the faction that controls the route's start holding; a route without one is
        // skipped.
        if (owner == nullptr || owner->GetControllingFaction() != player ||
            !RMVectorMap::Overlaps(route->bounds, GetOwner().GetVisibleRect()))
            continue;
        // A route's markers go whole or not at all; a later, smaller route may still fit.
        const std::vector<RMTradeRoute::MarkerVertex>& markers = route->GetMarkers();
        const size_t used = size_t{m_markerCount} * VerticesPerMarker;
        // With 9,000 vertices used, a route of 1,200 is passed over, while a later one of 600
        // still goes in. An exact fill is refused too.
        if (used + markers.size() >= RMVectorMap::ScratchVertices)
            continue;
        // Route vertices are copied with x, y and z as they stand; the axis swap of AddMarker is
        // not applied to them.
        for (size_t index = 0; index < markers.size(); ++index)
        {
            const RMTradeRoute::MarkerVertex& from = markers[index];
            scratch[used + index] =
                RMVectorMap::MarkerVertex{from.x, from.y, from.z, from.colour, from.u, from.v};
        }
        // Kept in markers, not vertices, because upload and draw both derive their sizes from this
        // count.
        m_markerCount += static_cast<uint32_t>(markers.size() / VerticesPerMarker);
    }
}

bool RMObjectLayer::UploadMarkers()
{
    VX5ResourceManager* resources =
        GetApplication() != nullptr ? GetApplication()->GetResourceManager() : nullptr;
    // Sized for the whole scratch, so it never has to grow. If creation fails the holder stays
    // empty and the next frame with markers tries again.
    if (!m_buffer && resources != nullptr)
        m_buffer =
            resources->CreateDynamicVB(RMVectorMap::MarkerFVF, RMVectorMap::ScratchVertices, BufferName);
    // Only the part filled this frame is copied, not the whole scratch.
    const size_t bytes = size_t{m_markerCount} * VerticesPerMarker * sizeof(RMVectorMap::MarkerVertex);
    // A buffer that could not take this frame's markers is not drawn with last frame's.
    return m_buffer && RMVectorMap::Upload(*m_buffer, GetOwner().GetMarkerScratch().data(), bytes);
}

void RMObjectLayer::DrawMarkers()
{
    VX5Shader* shader =
        GetOwner().GetShader(m_useColour ? RMVectorMap::MarkerColourShader : RMVectorMap::MarkerFogShader);
    if (!m_buffer || !CanDraw(shader))
        return;
    PlatformGraphicsDevice* device = GetApplication()->GetDisplay()->GetDevice();
    VX5ShaderManager& shaders = *GetApplication()->GetShaderManager();
    device->SetFVF(RMVectorMap::MarkerFVF);
    m_buffer->SetStreamSource(0, sizeof(RMVectorMap::MarkerVertex));
    // The vertices already hold map positions, so the markers need no transform of their own.
    const VX5Matrix identity;
    shaders.SetMatrixParam(VX5ShaderParamWorldMat, &identity.m[0][0]);
    shaders.SetTextureParam(VX5ShaderParamTexClr, m_texture.Get());
    const float alpha = GetAlpha();
    const float alphas[4] = {alpha, alpha, alpha, alpha};
    shaders.SetVectorParamByName("Alpha", alphas);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    shaders.SetVectorParamByName("LineColour", black);
    // Two triangles per quad: a full layer of 1666 markers draws 3,332.
    const uint32_t triangles = m_markerCount * 2;
    VX5EntityMesh::RunPasses(*shader, -1,
                             [&](int32_t)
                             { device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, triangles); });
}
