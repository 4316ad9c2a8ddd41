// RMEntityCargoPile: a heap of goods on the campaign map: it spoils, burns, shows its items and is dropped by its carrier.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/types/VX5Matrix.h"

#include <cstdint>
#include <memory>
#include <vector>

class RMEntityCargoPileType;
class RMGame;
class VX5EntityObjectMesh;
class VX5EntityParticleSystem;

/*
 A pile carries an amount of one cargo kind (its type's), loses its type's "lossperday" per game
 day while it lies in the open, can be set on fire ("destroycargo", 36) and put out
 ("extinguishcargo", 37) by the brigades that work on it, burns 5.0 a day while it is alight and
 shows its contents as a stack of items (one per "tonsperitem", when its creator set showItems)
 that fade in and out one at a time. An auto-destructing pile fades out and ends in the Destroyed
 state when it is empty; the game's pile list then deletes it.

 A pile held by a container (a brigade that carries it) neither spoils nor cools, keeps no mesh or
 effects, and offers "selectcontainer" and "dropcargo" in its menu; dropping hands a "dropcargo"
 command to the container, which does the work.

 The 3-D point of a pile is (position.y, height, position.x): its world matrix, its flames and its
 smoke stand there. Invariants: 0 <= fireLevel <= 1; amount >= 0 after every update; at most five
 flame systems and one smoke system, none of them and no mesh while out of view or held.

 The tooltip texts are the process's shared ones (g_cmdObjectTooltip, g_statusTexts): copy or
 expand a text before asking any object for another. Main thread only.
*/
class RMEntityCargoPile : public RMCmdObject, public VX5EntityBase
{
public:
    enum DisplayState : uint32_t
    {
        Idle = 0,
        FadingIn = 1,
        FadingOut = 2,
        ItemAppearing = 3,
        ItemVanishing = 4,
        Destroyed = 5,
    };
    // The error code of a menu command that cannot be given now ("dropcargo" from a caravan or a
    // carrier that is itself carried).
    static constexpr uint32_t ErrorCannotDrop = 51;
    static constexpr uint32_t MaxFireSystems = 5;
    // The world scene's passes: objects, and the two shadow-volume passes.
    static constexpr uint32_t ObjectPass = 33;
    static constexpr uint32_t ShadowPassA = 21;
    static constexpr uint32_t ShadowPassB = 22;
    // The most piles one safe-spot query may meet.
    static constexpr uint32_t SafeQueryCapacity = 512;

    // A pile of the type, which must not be null ("A cargo pile needs a cargo pile type.");
    // the caller has counted the use (the entity manager does).
    explicit RMEntityCargoPile(RMEntityCargoPileType* type);
    // A pile without a type, answering the type's defaults (never drawn, never auto-destructing);
    // for objects that only need a pile's place in the game's lists.
    explicit RMEntityCargoPile(RMApp* application);
    // Destroys the mesh and the effects, leaves the path region that lists it and the game's pile
    // index, then gives the type its use back.
    ~RMEntityCargoPile() override;

    // World-object interface.
    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindCargoPile || RMCmdObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindCargoPile; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    // Matrix, mesh, commandable update, spoiling and cooling (in the open), burning, effects and
    // the display state step, over the days and seconds since the last update.
    void Update() override;
    // The draw records of the stack (RMEntityCargoPileDisplay.cpp): nothing when destroyed or
    // without mesh; the item that is appearing or vanishing at fade, the rest at full opacity
    // (also in the shadow passes when the type draws shadow volumes).
    void GetRenderObjects(RMEntityWorldScene& scene) override;
    // The view changed: out of view at level 1 the mesh and every effect go; in view the mesh is
    // made from the type's "meshent" and its shader resources cached. A held pile keeps nothing.
    void ReleaseResources() override;
    // Lets the mesh and every effect go, held or not, for a holder whose own meshes go.
    void FlushDisplay();

    // Commandable-object interface.
    void BuildOutline() override {}
    void AddContextCommands(ContextCommandRecord&, uint32_t& flag) override;
    // Entry 0 "centercameraselect"; held by a brigade also 1 "selectcontainer" and 6 "dropcargo"
    // (error 51 for a caravan or a carrier that is itself held).
    void BuildCommandMenu(RMCommandMenu& menu) override;
    // The base first; then "dropcargo" hands a new "dropcargo" command, with the pile's cargo
    // kind and its target chosen, to the live container. Answers true when the base took the
    // command or it was dropped; false for any command the pile ignores. Raises "Cannot drop a
    // cargo pile that has no container." and "'dropcargo' command cannot be found.".
    bool ExecuteCommand(RMEntityCommand* command) override;
    bool IsAvailable() const override { return true; }
    void RunPendingCommand() override;
    void ThinkCommand(float amount, RMCmdObject* issuer) override;
    bool ShowsCommandTag() const override;
    void BuildProgressTooltip(RMObjectTag& tag) override;
    // The texts (RMEntityCargoPileTexts.cpp): the shared tooltip "Formatting::PileTooltip" with the
    // name, the cargo rounded up and the article's "TOOLTIP"; the name is the article's "NAME"
    // (nothing, and no tooltip text, for a type without article); the rollover
    // "Formatting::BasicTooltip" of "Stat_Pile_Cargo"; the status "Formatting::farmsupplystats".
    RMTooltipRecord& BuildTooltip(RMEntityGameScene* scene, uint32_t form) override;
    // Where the game scene places a box beside the pile (RMEntityCargoPileDisplay.cpp).
    void GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow& window, bool below, bool clamp,
                         const VX5Vector& boxSize, VX5Vector* ownPoint) const override;
    void FillRolloverPanel(RMEntityGameScene& scene) override;
    VX5MacroString& GetDisplayName() override;
    uint32_t GetStatusIconCount() const override { return 1; }
    VX5MacroString& BuildStatusText(uint32_t line) override;
    RMTooltipRecord& BuildRolloverTooltip(uint32_t icon) override;
    int32_t GetIconSlot(uint32_t) const override { return 63; }
    void FillPillarPanel(RMEntityGameScene& scene) override;
    void FillDetailsPanel(RMEntityGameScene& scene) override;
    int32_t GetPortraitSlot() const override;
    float GetRangeValue() const override { return 1.5f; }
    VX5Vector GetSizeValue() const override { return VX5Vector(); }
    VX5Vector GetAnchorPoint(int32_t) const override { return m_position; }
    float GetBrigadeValue() const override { return 0.0f; }
    bool CanBeCommanded(uint32_t) const override { return false; }
    bool CanBeTargeted(uint32_t) const override { return false; }
    bool IsWithinRange(float) const override { return false; }
    bool IsControlledBy(int32_t) const override { return true; }
    float GetAreaRadius() const override { return 0.0f; }
    bool IsWithinArea(const VX5Vector&) const override { return false; }

    // Where a new pile may go: the first candidate that the game's grid does not block and that
    // has no pile of the game's pile index within a squared distance of 0.1 (the index is asked
    // for the 2 x 2 square around it); else the default. Raises "Could not find safe pos for cargo
    // pile and no default pos was given." without one, and "Number of objects found in quad tree
    // exceeds maximum array size." when one query meets more than 512 piles.
    static VX5Vector FindSafePosition(const RMGame& game, const VX5Vector* candidates, uint32_t count,
                                      const VX5Vector* fallback);

    // ceil(value) as a count: 0 for what is not above 0 or not a number, at most 4294967040 (a
    // type of 0 tons per item shows its piles as that many items, but never an empty one).
    static uint32_t CountUp(float value);

    // The pile's type, null for a pile made without one.
    const RMEntityCargoPileType* GetPileType() const { return m_type; }
    // Whether the pile has reached the Destroyed state and is to be deleted.
    bool IsDefunct() const { return displayState == Destroyed; }
    // Rebuilds the world matrix when the placement changed: the turn about the vertical axis by
    // the angle, standing at the pile's 3-D point.
    void UpdateMatrix();
    const VX5Matrix& GetWorldMatrix() const { return worldMatrix; }

    // The goods the pile holds, which drawers take from and cargo slots keep in step.
    float GetAmount() const { return amount; }
    void SetAmount(float value) { amount = value; }
    // The cargo slot its goods go to (its type's "cargotype": supplies for a pile without a type).
    int32_t GetCargoType() const { return CargoKind(); }
    // Takes up to amount (never below empty) and answers what was taken; AddCargo puts goods on.
    // Either asks a selected pile's status lines again.
    using RMCmdObject::TakeCargo;
    float TakeCargo(float wanted);
    void AddCargo(float added);
    // Not yet burnt out; on fire.
    bool CanBeDestroyed() const { return fireLevel < 1.0f; }
    bool IsBurning() const { return fireLevel > 0.0f; }
    void SetPosition(const VX5Vector& point)
    {
        m_position = point;
        matrixDirty = true;
    }
    // Where it lies: the map point (x, z), its height and its turn about the vertical axis.
    void SetPlacement(float x, float z, float newHeight, float newAngle)
    {
        m_position = VX5Vector(x, z);
        height = newHeight;
        angle = newAngle;
        matrixDirty = true;
    }
    float GetHeight() const { return height; }
    float GetAngle() const { return angle; }

    // Whether the game filed the pile in its pile index (whose entry is the pile's own list link);
    // RMGame::AddCargoPile sets it.
    bool IsInPileIndex() const { return m_inPileIndex; }
    void SetInPileIndex(bool indexed) { m_inPileIndex = indexed; }

    // The display (RMEntityCargoPileDisplay.cpp). The flames (ceil(fireLevel x 5) of them, spread
    // about the mesh) and the smoke (above 0.5, kept at 0.5) while in view, none out of view; all
    // advanced by the unscaled frame time.
    void UpdateFireEffects();
    // The shader callback of the pile's render records (a is the pile, c its draw record).
    static void DrawRenderObject(void* a, VX5EntityMesh* b, VX5Shader* shader, const RenderRecord& c);
    // A draw record: opacity, first and last item.
    struct DrawRecord
    {
        float opacity = 1.0f;
        uint32_t first = 0;
        uint32_t last = 0;
    };
    static RenderRecord ToRenderRecord(const DrawRecord& record);
    static DrawRecord FromRenderRecord(const RenderRecord& record);
    // What the stack draws now, in order, each with whether it also goes to the shadow passes:
    // writes at most MaxDrawRecords records and answers how many (none once destroyed).
    static constexpr uint32_t MaxDrawRecords = 2;
    uint32_t GetDrawRecords(DrawRecord* out, bool* shadowed) const;
    // The live container, or null.
    RMCmdObject* GetLiveContainer() const { return containerLink.Get(); }
    const VX5EntityObjectMesh* GetMesh() const { return mesh.get(); }
    const std::vector<std::unique_ptr<VX5EntityParticleSystem>>& GetFireSystems() const { return fireSystems; }
    const std::vector<std::unique_ptr<VX5EntityParticleSystem>>& GetSmokeSystems() const { return smokeSystems; }

    // Set for a pile that a brigade put down during play.
    bool dropped = false;

    // Members, in their order (the first is the game list's entry, see GetListLink).
    float height = 0.0f;
    float angle = 0.0f;
    VX5Matrix worldMatrix;
    bool matrixDirty = true;
    float fade = 1.0f;
    uint32_t displayState = Idle;
    float amount = 0.0f;
    uint32_t shownItems = 0;
    std::unique_ptr<VX5EntityObjectMesh> mesh;
    bool showItems = false;
    float fireLevel = 0.0f;
    std::vector<std::unique_ptr<VX5EntityParticleSystem>> fireSystems;
    std::vector<std::unique_ptr<VX5EntityParticleSystem>> smokeSystems;

private:
    // The type's fields, or their defaults for a pile without a type.
    uint32_t GetArticle() const;
    float LossPerDay() const;
    float TonsPerItem() const;
    bool AutoDestructs() const;
    int32_t CargoKind() const;
    bool IsHeld() const { return GetLiveContainer() != nullptr; }
    // Steps 4 to 7 of the update.
    void Spoil(float days);
    void Burn(float days);
    void StepDisplay(float seconds);
    // The work command (the pending one) when it is one of the fire commands, else null.
    RMEntityCommand* FireCommand() const;
    // Whether the pile counts as in view for its resources: view state 1 or 2 at view level 1.
    bool IsInView() const;
    void DestroyEffects();
    void MakeMesh();
    void AddFlames(uint32_t wanted);
    std::unique_ptr<VX5EntityParticleSystem> MakeEffect(const char* className, const char* typeName, float x,
                                                        float y, float z) const;

    VX5Vector m_position;
    const RMEntityCargoPileType* m_type = nullptr;
    bool m_inPileIndex = false;
};
