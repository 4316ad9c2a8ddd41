// RMEntityTerrainProp: a piece of scenery standing on the campaign map: its fade, light, mesh, emitters, render objects and map record.
#pragma once

#include "game/world/RMWorldObject.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Matrix.h"

#include <cstdint>
#include <memory>
#include <vector>

class RMApp;
class RMEntityTerrainPropType;
class VX5EntityMesh;
class VX5EntityObjectMesh;
class VX5EntityParticleSystem;
class VX5File;
class VX5Shader;
class VX5TerrainRecordReader;
struct RenderRecord;
struct VX5EntitySpec;

/*
 A prop of a terrain-prop type (a rock, a tree, a ruin, a camp's fire, a sheep): a world object of
 kind 13 at a map position (u, v), scaled, turned by its heading about the vertical and standing
 at its height; its 3-D point is (v, height, u). It lives in the game's terrain-prop register,
 whose visible list decides when it holds its mesh and emitters: only while it is listed for the
 3-D view (view level 1). Out of it, or listed only for the strategy map, it holds neither.

 Fade: 0 steady, 1 fading in to 1, 2 fading out to 0 and then steady, 3 fading out and then
 finished, 4 finished (no render objects; the register's update takes it out). A fade takes 0.2 s.
 The ambient light is sampled from the terrain around the prop once its id / 20000 plus the game
 day passes the last sample by more than 6 days, and approaches the sample as world objects do.

 A reference of its type that the entity manager cannot make leaves the prop without that mesh
 or emitter; the type reports it once. A prop made without a type stands, fades and keeps its
 place, and draws nothing. Main thread only.
*/
class RMEntityTerrainProp : public virtual RMWorldObject, public VX5EntityBase
{
public:
    enum FadeState : uint32_t
    {
        FadeSteady = 0,
        FadeIn = 1,
        FadeOutThenSteady = 2,
        FadeOutThenFinish = 3,
        FadeFinished = 4,
    };
    // A camp's fire is lit by fading it in and put out by fading it out to the end.
    static constexpr uint32_t StateActive = FadeIn;
    static constexpr uint32_t StateEnded = FadeOutThenFinish;
    // The scene's shader slots: the props, the two shadow-volume passes, and the slot whose
    // shader a prop's mesh caches its resources for.
    static constexpr uint32_t PropSlot = 27;
    static constexpr uint32_t ShadowSlotA = 21;
    static constexpr uint32_t ShadowSlotB = 22;
    static constexpr uint32_t ResourceShaderSlot = 33;
    // The pass-mask bits of the prop slot's render object.
    static constexpr uint32_t ReflectPass = 1;
    static constexpr uint32_t RefractPass = 2;

    // A prop without a type (it draws nothing).
    explicit RMEntityTerrainProp(RMApp* application);
    // A prop of the type (made by the entity manager, which counted the use).
    explicit RMEntityTerrainProp(RMEntityTerrainPropType* type);
    ~RMEntityTerrainProp() override;

    // World-object interface.
    // The base's reset, and the ambient is sampled anew at the next chance.
    void ResetUpdateState() override;
    bool IsKindOf(uint32_t kind) const override { return kind == KindTerrainProp || RMWorldObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindTerrainProp; }
    // The fade step, the emitters' think while steady, the ambient, the transform and the mesh's
    // animation, over the real seconds since the previous update.
    void Update() override;
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    // The square of half-size 0.5 around the position.
    VX5LooseQuadTree::Rect GetBoundingRect() const override;
    // True when the position lies more than 1.0 behind one of the planes.
    bool IsOutsidePlanes(const Plane2D* planes, uint32_t count) const override;
    // With a mesh and not finished: the prop in slot 27 (its alpha, the reflect and refract
    // passes as asked) and in the two shadow slots 21 and 22 (alpha 1, no special pass).
    void GetRenderObjects(RMEntityWorldScene& scene) override;
    // The register changed its listing: listed for the 3-D view it caches its resources with
    // the scene's shader of slot 33, otherwise it frees its mesh and emitters.
    void ReleaseResources() override;
    // A prop's sound layer plays at full level.
    float GetSoundLayerLevel(uint32_t) const override { return 1.0f; }
    // The translation of the world matrix.
    VX5Vector3D& GetPosition3D(VX5Vector3D& out, uint32_t) const override;
    bool PositionSound(VX5SoundHandleBase& sound) override;

    // The map record: the id (unsigned 32 bits), u, v, the scale x, y, z, the heading and the
    // height (floats), then the reflect and refract flags (a byte each).
    void WriteMapRecord(VX5File& out) const;
    // The same record of a map file of that version: the id only from version 46 (taken as the
    // prop's id; one held by another object raises), the flags only from version 47.
    void ReadMapRecord(VX5TerrainRecordReader& in, uint32_t version);
    static constexpr uint32_t IdVersion = 46;
    static constexpr uint32_t FlagsVersion = 47;

    // Makes what is missing: the mesh (class "OBJM", its type's resources cached for the shader
    // when there is one) and one emitter for each named particle entry (class "PSYS"); then
    // rebuilds the transform. Always true.
    bool CacheResources(VX5Shader* shader);
    // Deletes the mesh and every emitter; true.
    bool FreeMeshAndEmitters();
    bool IsFinished() const { return m_fadeState == FadeFinished; }
    // Draws the mesh with the shader at alpha 1; true.
    bool DrawWithShader(VX5Shader* shader);
    // When the placement changed: world matrix = scaling x turn by the heading, at the 3-D point;
    // the mesh takes it and each emitter takes it moved by its entry's offset (not turned, not
    // scaled). Raises "Prop particle list is greater than defined particle list. (<type>)" when
    // the prop has more emitters than its type has entries.
    void UpdateTransform();
    // The draw callback of the render objects: a is the prop, b its mesh, the record's first
    // value the alpha.
    static void DrawRenderObject(void* a, VX5EntityMesh* b, VX5Shader* shader, const RenderRecord& c);

    // Gives the prop an emitter standing at the offset of its type's particle entry.
    void AddEmitter(std::unique_ptr<VX5EntityParticleSystem> system, size_t entry);

    RMEntityTerrainPropType* GetPropType() const;
    uint32_t GetState() const { return m_fadeState; }
    void SetState(uint32_t state) { m_fadeState = state; }
    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    void SetPosition(const VX5Vector& position)
    {
        m_position = position;
        m_transformDirty = true;
    }
    // Stands it at the map point (x, z), at the height, turned by the angle (radians).
    void Place(float x, float z, float height, float angle)
    {
        m_position = VX5Vector(x, z);
        m_height = height;
        m_heading = angle;
        m_transformDirty = true;
    }
    const float* GetScale() const { return m_scale; }
    float GetHeading() const { return m_heading; }
    float GetHeight() const { return m_height; }
    bool GetReflect() const { return m_reflect; }
    bool GetRefract() const { return m_refract; }
    const VX5Colour& GetAmbient() const { return m_currentAmbient; }
    const VX5Colour& GetTargetAmbient() const { return m_targetAmbient; }
    bool IsAmbientChanging() const { return m_ambientChanging; }
    const VX5Matrix& GetWorldMatrix() const { return m_worldMatrix; }
    bool IsTransformDirty() const { return m_transformDirty; }
    const VX5EntityObjectMesh* GetMesh() const { return m_mesh.get(); }
    size_t GetEmitterCount() const { return m_emitters.size(); }
    const VX5EntityParticleSystem& GetEmitter(size_t k) const { return *m_emitters[k].system; }

    const VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp>& GetListLink() const { return m_listLink; }
    void SetListLink(const VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp>& link) { m_listLink = link; }

private:
    struct Emitter
    {
        std::unique_ptr<VX5EntityParticleSystem> system;
        size_t entry = 0;
    };

    void StepFade(float seconds);
    void SampleAmbient();
    void DrawMesh(VX5EntityMesh* mesh, VX5Shader* shader, float alpha) const;
    // A new entity of the reference and class id, or null: both names empty asks for nothing; one
    // that the entity manager refuses or that is not a T is reported through the type.
    template <class T> std::unique_ptr<T> MakePart(const VX5EntitySpec& reference, uint32_t classId);

    uint32_t m_fadeState = FadeSteady;
    VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp> m_listLink;
    float m_alpha = 1.0f;
    VX5Vector m_position;
    float m_scale[3] = {1.0f, 1.0f, 1.0f};
    float m_heading = 0.0f;
    float m_height = 0.0f;
    VX5Colour m_currentAmbient{1.0f, 1.0f, 1.0f, 1.0f};
    VX5Colour m_targetAmbient{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_ambientChanging = false;
    float m_lastAmbientSample = 0.0f;
    bool m_reflect = false;
    bool m_refract = false;
    VX5Matrix m_worldMatrix;
    bool m_transformDirty = true;
    std::unique_ptr<VX5EntityObjectMesh> m_mesh;
    std::vector<Emitter> m_emitters;
};
