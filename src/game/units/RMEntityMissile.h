// RMEntityMissile: a javelin, stone or arrow in flight: its ballistic arc, its impact on the ground or a unit, its effects and its render matrix.
#pragma once

#include "game/world/RMWorldObject.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstdint>

class RMEntityMissileType;
class RMEntityUnit;
class RMGame;
class RMPathRegion;
class RMSoundGroup;
class RMWorldPatch;
struct RMCellPosition;

/*
 A missile only shows and sounds: the shooter has already dealt the damage when it fires. The
 shooter makes it through the entity manager (class id "MISL"), hands it to RMGame::AddMissile
 (the game's missile list owns it from then on) and launches it with Launch, else LaunchDirect.
 The game scene then calls Think once a frame with the frame's game days and deletes the missile
 once it is Finished.

 Positions and velocities are map triples (x, y, h): x and y the map's coordinates, h the height;
 their render vector (height up) is (y, h, x). Times are game days, speeds world units a game
 day; gravity is 125 world units a game day squared. Main thread only.
*/
class RMEntityMissile : public VX5EntityBase, public virtual RMWorldObject
{
public:
    // How the flight ends.
    enum Kind : int32_t
    {
        // Strikes the first unit it touches while descending near the ground, or sticks in it.
        Contact = 0,
        // Finishes without effect once its flight time has passed.
        Timed = 1,
        // Once its flight time has passed: the building sound, a burst of stone particles, Impacted.
        TimedImpact = 2,
    };
    enum State : int32_t
    {
        Flying = 0,
        Stuck = 1,
        Impacted = 2,
        Finished = 3,
    };
    static constexpr float Gravity = 125.0f;
    // Game days a stuck or impacted missile stays before it is finished.
    static constexpr float LingerDays = 0.5f;
    // A contact missile tests for units below this height above the ground.
    static constexpr float ContactHeight = 0.4f;
    // The uniform scale of the mesh.
    static constexpr float MeshScale = 0.075f;
    // The object-sound layer of impact sounds ("battleactions") and their delay in milliseconds.
    static constexpr int32_t ImpactSoundLayer = 24;
    static constexpr uint32_t ImpactSoundDelay = 100;
    static constexpr int32_t StoneParticleCount = 30;

    // Made by its type; the first missile of a type resolves the type's mesh.
    explicit RMEntityMissile(RMEntityMissileType* type);
    RMEntityMissile(const RMEntityMissile&) = delete;
    RMEntityMissile& operator=(const RMEntityMissile&) = delete;
    ~RMEntityMissile() override;

    RMEntityMissileType* GetMissileType() const { return m_type; }

    // World-object answers.
    bool IsKindOf(uint32_t kind) const override { return kind == KindMissile; }
    uint32_t GetKind() const override { return KindMissile; }
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> GetWorldListLink() override { return listLink; }
    float GetHeightOffset() const { return 1.0f; }
    // The render vector (y, h, x) of the position.
    VX5Vector3D& GetPosition3D(VX5Vector3D& out, uint32_t) const override;
    // Places a 3-D sound at the missile; answers true.
    bool PositionSound(VX5SoundHandleBase& sound) override;

    // The flatter of the two elevations (radians) that reach a point d away horizontally and dz
    // higher at speed v; pi when none does.
    static float LaunchAngle(float distance, float heightDifference, float speed);
    // Aims from one triple at another. Stores region and kind first; false, the missile left
    // unlaunched, when the horizontal distance is not positive or the point is out of reach.
    bool Launch(const VX5Vector3D& from, RMPathRegion* launchRegion, const VX5Vector3D& to, float speed, Kind launchKind);
    // Throws along the ground direction with the vertical share sin(elevation) against the
    // direction's length; always true; kind Contact, no flight time.
    bool LaunchDirect(const VX5Vector3D& from, RMPathRegion* launchRegion, const VX5Vector& direction, float elevation,
                      float speed);
    // One flight step of frameDays game days. Raises "Missile patch not found. (%.2f, %.2f) (%d, %d)"
    // when no world patch lies under the missile.
    void Think(float frameDays) override;
    // The first unit of the cell's ring that the missile's point touches (dying and dead units
    // skipped): below its height + 0.375 and within 0.225 of the point 0.1 ahead of it.
    bool FindUnitHit(const RMCellPosition& cell, RMEntityUnit*& out) const;
    // The unit the missile's point strikes: the own unit cell first, then the row neighbour, the
    // column neighbour and the diagonal on the sides of the cell's halves the point lies in.
    RMEntityUnit* FindStruckUnit() const;
    // The game's one missile step of a frame: every missile of the list thinks in list order, and
    // a finished one goes with its entry. A missile that raises is logged and taken out too.
    static void AdvanceAll(RMGame& game, float frameDays);
    // Recomputes the axes and the render matrix after a flight step (rows up, axis, side in
    // render order, the position last).
    void UpdateRenderMatrix();
    const VX5Matrix& GetRenderMatrix()
    {
        UpdateRenderMatrix();
        return renderMatrix;
    }

    // The fields, in their order; positions and velocities are (x, y, h) triples.
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> listLink;
    VX5Matrix renderMatrix;
    uint8_t dirty = 1;
    VX5Vector3D velocity{0.0f, 0.0f, 0.0f};
    VX5Vector3D position{0.0f, 0.0f, 0.0f};
    VX5Vector3D axis{0.0f, 0.0f, 0.0f};
    VX5Vector3D side{0.0f, 0.0f, 0.0f};
    VX5Vector3D up{0.0f, 0.0f, 0.0f};
    float flightTime = 0.0f;
    float elapsed = 0.0f;
    RMWorldPatch* patch = nullptr;
    RMPathRegion* region = nullptr;
    int32_t kind = Contact;
    int32_t state = Flying;
    float lingerTimer = 0.0f;

private:
    // The patch under (x, y), looked up again only when its grid position changes.
    void UpdatePatch();
    void UpdateRegion();
    // The contact test near the ground: a struck unit finishes the missile, else it may stick.
    void TestContact(float groundHeight);
    // The building sound and the stone particles; the state becomes Impacted.
    void StoneImpact();
    // The particle type of the names and class id; null when the game has none.
    VX5EntityBaseType* FindParticleType(const char* className, const char* typeName, uint32_t classId) const;
    // Plays the group on the battle-actions layer 100 ms from now; nothing for an unbound group.
    void PlayImpactSound(RMSoundGroup* group);
    // (x, y, h) to the render order (y, h, x).
    static VX5Vector3D Render(const VX5Vector3D& v) { return VX5Vector3D(v.y, v.z, v.x); }

    RMEntityMissileType* m_type;
};
