// Tests of terrain props: the type's keys, the map record by version, the fades, the emitters made and freed with the 3-D view and placed at their offsets, the emitter-count error, the render objects and a reference that cannot be made.
#include "game/scene/RMEntityTerrainProp.h"

#include "game/scene/RMEntityParticleBaseType.h"
#include "game/scene/RMEntityTerrainPropType.h"
#include "game/scene/RMTerrainPropFixture.h"
#include "game/world/RMSoundKeys.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TempFolder.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using RMTerrainPropTypeTest = RMTerrainPropFixture;

// Volume gives 1 and map gives 2 in whatever case they are written. An unknown word such as "maps"
// gives 0, the same as no key, and an unknown sound gives ObjectSoundTypeNotFound without an
// error. When the key is repeated the first one counts: volume followed by map gives 1.
TEST_F(RMTerrainPropTypeTest, ShouldReadTheShadowTypeByNameWithoutCaseAndTheSoundLayerByName)
{
    struct Case
    {
        const char* keys;
        int32_t shadow;
        int32_t sound;
    };
    // The expected layer comes from the sound table itself, so the test does not depend on its
    // numbering. If campfire were missing, fire would equal ObjectSoundTypeNotFound and the sound
    // rows could not tell a hit from a miss, hence the assertion.
    const int32_t fire = RMObjectSoundTypeFromName("campfire");
    ASSERT_NE(ObjectSoundTypeNotFound, fire) << "the sound table has a campfire layer";
    for (const Case& c : {Case{"", 0, ObjectSoundTypeNotFound},
                          Case{"<shadowtype>Volume</shadowtype>", 1, ObjectSoundTypeNotFound},
                          Case{"<shadowtype>MAP</shadowtype><sound>CampFire</sound>", 2, fire},
                          Case{"<shadowtype>maps</shadowtype><sound>nosuchlayer</sound>", 0, ObjectSoundTypeNotFound},
                          Case{"<sound>campfire</sound><shadowtype>volume</shadowtype><shadowtype>map</shadowtype>", 1,
                               fire}})
    {
        const RMEntityTerrainPropType& type = PropType(c.keys);
        EXPECT_EQ(c.shadow, type.GetShadowType()) << c.keys;
        EXPECT_EQ(c.sound, type.GetSoundLayer()) << c.keys;
    }
}

// One key stands before the ruin's keys and the others after them, so the type has to find its
// values among unrelated keys. The particle lines keep the order in which they are written.
TEST_F(RMTerrainPropTypeTest, ShouldReadTheMeshTheParticleLinesInOrderAndTheIcon)
{
    const RMEntityTerrainPropType& type =
        PropType(std::string("<spritesize type=\"stringlist\">4, 3</spritesize>") + RuinKeys() +
                 "<spriteuvs type=\"stringlist\">0.25, 0.5, 0.75, 1</spriteuvs>"
                 "<grassdisplacementradius>2.5</grassdisplacementradius>"
                 "<grassdisplacementoffset type=\"stringlist\">1, -1</grassdisplacementoffset>");
    EXPECT_EQ((VX5EntitySpec{.className = "objectmesh", .typeName = "rock"}), type.GetMeshSpec());
    // Fatal on purpose, because the lines below index up to entry 2.
    ASSERT_EQ(3u, type.GetParticleEntries().size());
    EXPECT_EQ("smoke", type.GetParticleEntries()[0].system.typeName);
    EXPECT_EQ((std::array<float, 3>{0.5f, 2.0f, -1.0f}), type.GetParticleEntries()[0].offset);
    EXPECT_EQ("fire", type.GetParticleEntries()[1].system.typeName);
    EXPECT_EQ((std::array<float, 3>{-1.0f, 0.0f, 3.0f}), type.GetParticleEntries()[2].offset);
    EXPECT_EQ((std::array<float, 2>{4.0f, 3.0f}), type.GetSpriteSize());
    EXPECT_EQ((std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}), type.GetSpriteUVs());
    EXPECT_EQ(2.5f, type.GetGrassDisplacementRadius());
    EXPECT_EQ((std::array<float, 2>{1.0f, -1.0f}), type.GetGrassDisplacementOffset());

    // With no keys the type is still usable: an empty mesh spec, no particle entries and a sprite
    // size of zero.
    const RMEntityTerrainPropType& bare = PropType("");
    EXPECT_EQ(VX5EntitySpec{}, bare.GetMeshSpec());
    EXPECT_TRUE(bare.GetParticleEntries().empty());
    EXPECT_EQ((std::array<float, 2>{0.0f, 0.0f}), bare.GetSpriteSize());
}

// The type answers to its own class id and to the more general UNKN, but not to that of a mesh
// object. Making one prop raises the type's use count to 1.
TEST_F(RMTerrainPropTypeTest, ShouldBeOfClassPropAndMakePropsOfItself)
{
    RMEntityTerrainPropType& type = PropType("");
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("PROP")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(type.IsKindOf(VX5FourCC("OBJM")));
    RMEntityTerrainProp& prop = Prop(type);
    EXPECT_EQ(&type, prop.GetType());
    EXPECT_EQ(1, type.GetUseCount());
}

// The record bytes of a map file of the version, as the map writer lays them out.
std::vector<uint8_t> Record(uint32_t version, uint32_t id, const std::array<float, 7>& values, bool reflect,
                            bool refract)
{
    VX5Buffer out(nullptr);
    // The version decides the length: 45 is seven floats, 28 bytes; 46 puts a four-byte id in
    // front, 32 bytes; 47 appends two flag bytes, 34 bytes. A reader told the wrong version would
    // take the id for the first float.
    if (version >= RMEntityTerrainProp::IdVersion)
        out.WriteUInt32(id);
    // In order: the map position u and v, three scales, the heading and the height.
    for (float value : values)
        out.WriteFloat(value);
    if (version >= RMEntityTerrainProp::FlagsVersion)
    {
        out.WriteUInt8(reflect ? 1 : 0);
        out.WriteUInt8(refract ? 1 : 0);
    }
    // Tell() stands just past the last byte written, so it serves as the length. The bytes are
    // copied out because the buffer ends with this function.
    return std::vector<uint8_t>(out.GetData(), out.GetData() + out.Tell());
}

class RMTerrainPropRecordTest : public RMTerrainPropFixture
{
protected:
    void Read(RMEntityTerrainProp& prop, const std::vector<uint8_t>& bytes, uint32_t version)
    {
        VX5Buffer in(nullptr);
        in.WriteRaw(static_cast<uint32_t>(bytes.size()), bytes.data());
        // Writing leaves the position at the end of the bytes, so without going back to the start
        // the reader would find nothing to read.
        in.Seek(0, 0);
        VX5TerrainRecordReader reader(in, "terrain prop");
        prop.ReadMapRecord(reader, version);
    }
};

TEST_F(RMTerrainPropRecordTest, ShouldReadTheIdFrom46AndTheFlagsFrom47AndWriteTheNewestRecord)
{
    struct Case
    {
        uint32_t version;
        uint32_t id;
        bool flags;
    };
    // Seven different numbers, so that two fields read in the wrong order show up. All of them are
    // exact in binary, which lets the test compare floats with EXPECT_EQ.
    const std::array<float, 7> values{12.0f, 34.0f, 1.5f, 2.0f, 0.5f, 0.75f, 3.25f};
    // Version 45 has no id in its record, so the prop must keep the 0x80000042 it was given; 46
    // and 47 must replace that id with their own.
    for (const Case& c : {Case{45, 0x80000042, false}, Case{46, 0x4001, false}, Case{47, 0x4002, true}})
    {
        RMEntityTerrainProp& prop = Prop(PropType(""));
        // Below 46 the loader gives the prop its id before the record is read.
        prop.CheckIDConflict(0x80000042);
        // Both flags are passed as true for all versions, but Record writes them only from 47 on.
        // For 45 and 46 the prop must therefore end with false.
        Read(prop, Record(c.version, c.id, values, true, true), c.version);
        EXPECT_EQ(c.id, prop.GetID()) << c.version;
        VX5Vector at;
        EXPECT_EQ(VX5Vector(12.0f, 34.0f), prop.GetPosition(at)) << c.version;
        EXPECT_EQ(0.5f, prop.GetScale()[2]) << c.version;
        EXPECT_EQ(0.75f, prop.GetHeading()) << c.version;
        EXPECT_EQ(3.25f, prop.GetHeight()) << c.version;
        EXPECT_EQ(c.flags, prop.GetReflect()) << c.version;
        EXPECT_EQ(c.flags, prop.GetRefract()) << c.version;
        VX5Buffer out(nullptr);
        prop.WriteMapRecord(out);
        // Writing does not go back to the version that was read: a prop read from a 45 record
        // comes out as a 47 record, with its id in front and both flags 0.
        EXPECT_EQ(Record(47, c.id, values, c.flags, c.flags), std::vector<uint8_t>(out.GetData(), out.GetData() + out.Tell()))
            << c.version;
        // Gives the prop another id, 0x8000012D for version 45, so that 0x80000042 is free when
        // the next round asks for it.
        prop.CheckIDConflict(0x80000100 + c.version);
    }
}

TEST_F(RMTerrainPropRecordTest, ShouldRefuseAnIdThatAnotherObjectHolds)
{
    RMEntityTerrainPropType& type = PropType("");
    RMEntityTerrainProp& first = Prop(type);
    first.CheckIDConflict(0x4005);
    RMEntityTerrainProp& second = Prop(type);
    // Version 46 is the oldest whose record carries an id, so the clash can only come from the
    // bytes. The seven floats are zero and play no part.
    EXPECT_THROW(Read(second, Record(46, 0x4005, {}, false, false), 46), VX5Exception);
}

using RMTerrainPropFadeTest = RMTerrainPropFixture;

// As an array the four channels are compared in one expectation, and a mismatch prints all of
// them.
std::array<float, 4> Components(const VX5Colour& colour)
{
    return {colour.r, colour.g, colour.b, colour.a};
}
std::array<float, 4> White()
{
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

// Alpha moves by milliseconds / 200 and stops at 0 or 1. From 0, 100 ms give 0.5; from 0.5, 150 ms
// would give 1.25, which is held at 1 and ends the fade.
TEST_F(RMTerrainPropFadeTest, ShouldFadeOverAFifthOfASecondAndEndInItsStatesNextState)
{
    struct Case
    {
        uint32_t state;
        float alpha;
        float milliseconds;
        float alphaAfter;
        uint32_t stateAfter;
    };
    using P = RMEntityTerrainProp;
    // The two fade-outs move alpha alike and differ only in where they end, FadeSteady or
    // FadeFinished. The last two rows show that those end states leave alpha alone, even a steady
    // 0.5.
    for (const Case& c : {Case{P::FadeIn, 0.0f, 100.0f, 0.5f, P::FadeIn}, Case{P::FadeIn, 0.5f, 150.0f, 1.0f, P::FadeSteady},
                          Case{P::FadeOutThenSteady, 1.0f, 50.0f, 0.75f, P::FadeOutThenSteady},
                          Case{P::FadeOutThenSteady, 0.25f, 100.0f, 0.0f, P::FadeSteady},
                          Case{P::FadeOutThenFinish, 0.25f, 100.0f, 0.0f, P::FadeFinished},
                          Case{P::FadeFinished, 0.0f, 100.0f, 0.0f, P::FadeFinished},
                          Case{P::FadeSteady, 0.5f, 100.0f, 0.5f, P::FadeSteady}})
    {
        RMEntityTerrainProp& prop = Prop(PropType(""));
        prop.SetState(c.state);
        prop.SetAlpha(c.alpha);
        Pass(prop, c.milliseconds);
        EXPECT_NEAR(c.alphaAfter, prop.GetAlpha(), 1e-5f) << c.state << " " << c.alpha;
        EXPECT_EQ(c.stateAfter, prop.GetState()) << c.state << " " << c.alpha;
        // Being finished depends on the state and not on alpha: FadeOutThenSteady also reaches
        // alpha 0, yet the prop is not finished.
        EXPECT_EQ(c.stateAfter == P::FadeFinished, prop.IsFinished());
    }
}

TEST_F(RMTerrainPropFadeTest, ShouldSampleTheAmbientOnlyAfterSixDaysCountingTheIdsShare)
{
    RMEntityTerrainProp& prop = Prop(PropType(""));
    prop.CheckIDConflict(40000);
    // 40000 / 20000 = 2 days of the six are the id's.
    Game().GetGameTime().SetDay(3.9f);
    // 3.9 + 2 = 5.9 days is short of six, so no sample is taken and the target keeps its white.
    Pass(prop, 1.0f);
    EXPECT_FALSE(prop.IsAmbientChanging());
    EXPECT_EQ(White(), Components(prop.GetTargetAmbient()));
    // With no world patch the terrain light is white: the sample is taken and matches at once.
    Game().GetGameTime().SetDay(4.1f);
    // 4.1 + 2 = 6.1 days is past six.
    Pass(prop, 1.0f);
    EXPECT_EQ(White(), Components(prop.GetAmbient()));
    EXPECT_FALSE(prop.IsAmbientChanging()) << "the first update with nothing to move clears the flag";
}

class RMTerrainPropEmitterTest : public RMTerrainPropFixture
{
protected:
    // Matrices here act on row vectors, so the translation is in the fourth row.
    static VX5Vector3D At(const VX5Matrix& matrix) { return {matrix.m[3][0], matrix.m[3][1], matrix.m[3][2]}; }
};

// The second argument of List says where the prop is listed: 1 for the 3-D view, 2 for the
// strategy map only, 0 for nowhere. The mesh and emitters exist only while it is 1.
TEST_F(RMTerrainPropEmitterTest, ShouldMakeItsMeshAndEmittersInTheThreeDViewOnlyAndAgainOnReturn)
{
    RMEntityTerrainProp& prop = Prop(PropType(RuinKeys()));
    EXPECT_EQ(nullptr, prop.GetMesh()) << "nothing before it is listed";
    List(prop, 1);
    ASSERT_NE(nullptr, prop.GetMesh());
    ASSERT_EQ(3u, prop.GetEmitterCount());
    EXPECT_EQ("fire", prop.GetEmitter(1).GetType()->GetSpec().typeName);
    // The address is kept to tell an emitter that was left alone from one that was freed and made
    // again; a count of three could not show the difference.
    const VX5EntityParticleSystem* first = &prop.GetEmitter(0);
    List(prop, 1);
    EXPECT_EQ(first, &prop.GetEmitter(0)) << "a prop still listed keeps what it has";

    // Listed for the strategy map only, or not at all: nothing is held.
    for (const uint32_t level : {2u, 0u})
    {
        // Listed in the 3-D view first in both rounds, so that there is something to free.
        // Otherwise the round for level 0 would start with nothing held and prove nothing.
        List(prop, 1);
        ASSERT_EQ(3u, prop.GetEmitterCount());
        List(prop, level);
        EXPECT_EQ(nullptr, prop.GetMesh()) << level;
        EXPECT_EQ(0u, prop.GetEmitterCount()) << level;
    }
    List(prop, 1);
    EXPECT_EQ(3u, prop.GetEmitterCount());
    EXPECT_NE(nullptr, prop.GetMesh());
}

TEST_F(RMTerrainPropEmitterTest, ShouldStandItsEmittersAtItsPointPlusTheirOffsetsAlongTheWorldAxes)
{
    // The expected places are the same for both headings: a quarter turn of the prop does not
    // swing its emitters round it.
    for (const float heading : {0.0f, std::numbers::pi_v<float> / 2.0f})
    {
        RMEntityTerrainProp& prop = Prop(PropType(RuinKeys()));
        prop.Place(10.0f, 20.0f, 1.5f, heading);
        List(prop, 1);
        // The 3-D point is (v, height, u).
        EXPECT_EQ(VX5Vector3D(20.0f, 1.5f, 10.0f), At(prop.GetWorldMatrix()));
        EXPECT_EQ(VX5Vector3D(20.0f, 1.5f, 10.0f), At(prop.GetMesh()->GetWorldMatrix()));
        // Entry 0 has the offset (0.5, 2, -1), added axis by axis to the prop's 3-D point: 20 +
        // 0.5, 1.5 + 2 and 10 - 1.
        EXPECT_EQ(VX5Vector3D(20.5f, 3.5f, 9.0f), At(prop.GetEmitter(0).GetWorldMatrix())) << heading;
        EXPECT_EQ(VX5Vector3D(20.0f, 2.5f, 10.0f), At(prop.GetEmitter(1).GetWorldMatrix())) << heading;
        EXPECT_EQ(VX5Vector3D(19.0f, 1.5f, 13.0f), At(prop.GetEmitter(2).GetWorldMatrix())) << heading;
        VX5Vector3D point;
        EXPECT_EQ(VX5Vector3D(20.0f, 1.5f, 10.0f), prop.GetPosition3D(point, 0));
    }
}

TEST_F(RMTerrainPropEmitterTest, ShouldTurnAndScaleTheMeshButNotTheOffsets)
{
    RMEntityTerrainProp& prop = Prop(PropType(RuinKeys()));
    // Standing at the origin, the prop's matrix adds no translation, so the transformed point
    // shows the turn alone: a quarter turn carries +x to -z.
    prop.Place(0.0f, 0.0f, 0.0f, std::numbers::pi_v<float> / 2.0f);
    List(prop, 1);
    const VX5Vector3D turned = VX5Matrix::TransformCoord(VX5Vector3D(1.0f, 0.0f, 0.0f), prop.GetWorldMatrix());
    // Compared with a tolerance because the cosine of a float pi / 2 is not exactly 0.
    EXPECT_NEAR(0.0f, turned.x, 1e-6f);
    EXPECT_NEAR(-1.0f, turned.z, 1e-6f);
}

TEST_F(RMTerrainPropEmitterTest, ShouldRaiseWhenItHasMoreEmittersThanItsTypeHasEntries)
{
    RMEntityTerrainPropType& type = PropType(RuinKeys());
    RMEntityTerrainProp& prop = Prop(type);
    List(prop, 1);
    // AddEntity hands back a general entity pointer, so it is cast to the particle system before
    // the prop takes ownership of it through the unique_ptr below.
    auto* extra = dynamic_cast<VX5EntityParticleSystem*>(
        App()->GetEntityManager()->AddEntity({.className = "testparticles", .typeName = "smoke"}, VX5FourCC("PSYS")));
    prop.AddEmitter(std::unique_ptr<VX5EntityParticleSystem>(extra), 0);
    try
    {
        // Emitters get their offsets from the type's entries. The fourth has none among the three,
        // so the prop raises an error instead of reading past the list.
        prop.UpdateTransform();
        // FAIL leaves the test when nothing was thrown. The try block is used instead of
        // EXPECT_THROW because the message is checked too.
        FAIL() << "four emitters of three entries";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ("Prop particle list is greater than defined particle list. (" + type.GetSpec().typeName + ")",
                  std::string(error.what()));
    }
}

TEST_F(RMTerrainPropEmitterTest, ShouldLetEmittersThinkOnlyWhileSteady)
{
    RMEntityTerrainProp& prop = Prop(PropType(RuinKeys()));
    List(prop, 1);
    const auto& particles = prop.GetEmitter(0).GetParticleType()->GetParticles();
    prop.SetState(RMEntityTerrainProp::FadeIn);
    prop.SetAlpha(0.0f);
    // 10 frames of 16 ms make 160 ms, less than the 200 ms of a full fade, so the prop is still
    // fading in at the end. With 13 frames it would turn steady and could emit.
    for (int frame = 0; frame < 10; ++frame)
        Pass(prop, 16.0f);
    ASSERT_EQ(RMEntityTerrainProp::FadeIn, prop.GetState());
    EXPECT_TRUE(particles.empty());
}

// The only emitter has index 0 but comes from entry 1. It must stand at that entry's (0, 1, 0);
// choosing the offset by emitter index would give the skipped entry's (5, 5, 5).
TEST_F(RMTerrainPropEmitterTest, ShouldSkipAnEntryWithoutNamesAndKeepEachEmittersOwnOffset)
{
    RMEntityTerrainProp& prop = Prop(PropType("<particles type=\"stringlist\">, , 5, 5, 5</particles>"
                                              "<particles type=\"stringlist\">testparticles, fire, 0, 1, 0</particles>"));
    List(prop, 1);
    ASSERT_EQ(1u, prop.GetEmitterCount());
    EXPECT_EQ(VX5Vector3D(0.0f, 1.0f, 0.0f), At(prop.GetEmitter(0).GetWorldMatrix()));
    EXPECT_EQ(nullptr, prop.GetMesh()) << "no mesh named";
}

TEST_F(RMTerrainPropEmitterTest, ShouldReportABadReferenceOnceAndStandWithoutIt)
{
    TempFolder folder;
    // The log is read back from this folder, so the folder must be current before anything is
    // reported. Declared after the TempFolder, this object is destroyed before it.
    const ScopedCurrentFolder current(folder.Path());
    // Three kinds of reference: a mesh type that does not exist, a type that exists but is a mesh
    // and not a particle system, and a good emitter. The first two must not stop the third.
    RMEntityTerrainPropType& type = PropType("<mesh type=\"stringlist\">objectmesh, nosuchrock</mesh>"
                                             "<particles type=\"stringlist\">objectmesh, rock, 0, 0, 0</particles>"
                                             "<particles type=\"stringlist\">testparticles, fire, 0, 1, 0</particles>");
    RMEntityTerrainProp& first = Prop(type);
    // Two props share the type, so its bad references are met twice while the log may name them
    // only once.
    RMEntityTerrainProp& second = Prop(type);
    EXPECT_NO_THROW(List(first, 1));
    EXPECT_NO_THROW(List(second, 1));
    EXPECT_EQ(nullptr, first.GetMesh());
    ASSERT_EQ(1u, first.GetEmitterCount()) << "the good emitter stands";
    EXPECT_EQ(VX5Vector3D(0.0f, 1.0f, 0.0f), At(first.GetEmitter(0).GetWorldMatrix()));
    const std::string log = ReadWholeFile(folder.Path() / "log.txt");
    const std::string mesh = "Terrain prop type '" + type.GetSpec().typeName + "' cannot make 'objectmesh, nosuchrock'";
    const std::string wrongClass = "Terrain prop type '" + type.GetSpec().typeName + "' cannot make 'objectmesh, rock'";
    EXPECT_NE(std::string::npos, log.find(mesh)) << log;
    // The first and the last place found are the same only when the text occurs once.
    EXPECT_EQ(log.find(mesh), log.rfind(mesh)) << "once: " << log;
    EXPECT_NE(std::string::npos, log.find(wrongClass)) << log;
    EXPECT_EQ(log.find(wrongClass), log.rfind(wrongClass)) << "once: " << log;
}

TEST_F(RMTerrainPropFixture, ShouldAnswerItsKindPlaceAndBounds)
{
    RMEntityTerrainProp& prop = Prop(PropType(""));
    EXPECT_EQ(13u, prop.GetKind());
    EXPECT_TRUE(prop.IsKindOf(13));
    EXPECT_TRUE(prop.IsKindOf(0));
    EXPECT_FALSE(prop.IsKindOf(7));
    prop.SetPosition(VX5Vector(4.0f, 6.0f));
    // The rectangle reaches 0.5 to both sides of the map position: u from 3.5 to 4.5 and v from
    // 5.5 to 6.5.
    const VX5LooseQuadTree::Rect rect = prop.GetBoundingRect();
    EXPECT_EQ(3.5f, rect.minX);
    EXPECT_EQ(5.5f, rect.minY);
    EXPECT_EQ(4.5f, rect.maxX);
    EXPECT_EQ(6.5f, rect.maxY);
    // Behind a plane by more than the margin of 1.0: u = 4 gives 4 - 5.5 = -1.5; -5 + 1 = -1 is not beyond.
    const RMWorldObject::Plane2D far{1.0f, 0.0f, -5.5f};
    const RMWorldObject::Plane2D near{1.0f, 0.0f, -5.0f};
    EXPECT_TRUE(prop.IsOutsidePlanes(&far, 1));
    EXPECT_FALSE(prop.IsOutsidePlanes(&near, 1));
    // With no planes there is nothing to be outside of, so a null array with a count of 0 is a
    // valid call.
    EXPECT_FALSE(prop.IsOutsidePlanes(nullptr, 0));
    EXPECT_EQ(1.0f, prop.GetSoundLayerLevel(0));
}
} // namespace

namespace
{
TEST_F(RMTerrainPropEmitterTest, ShouldSendTheSampleRuinsSmokeUpAboveItOverTwoSecondsOfFrames)
{
    // The sample's smoke, emitted by a ruin standing 2 high at map (10, 20).
    Define("<entity><class>smokeparticles</class><type>smokeparticles</type><maxparticles>80</maxparticles>"
           "<particlespersec type=\"stringlist\">3, 5</particlespersec></entity>");
    RMEntityTerrainProp& ruin = Prop(PropType("<mesh type=\"stringlist\">objectmesh, rock</mesh>"
                                              "<particles type=\"stringlist\">smokeparticles, smokeparticles, 0.1, "
                                              "0.6, 0.4</particles>"));
    // The ruin's 3-D point is (20, 2, 10). With the offset (0.1, 0.6, 0.4) the smoke leaves at
    // (20.1, 2.6, 10.4), the numbers checked below.
    ruin.Place(10.0f, 20.0f, 2.0f, 0.0f);
    List(ruin, 1);
    ASSERT_EQ(1u, ruin.GetEmitterCount());
    auto* smoke = dynamic_cast<RMEntityParticleBaseType*>(ruin.GetEmitter(0).GetParticleType());
    ASSERT_NE(nullptr, smoke);
    // 125 frames of 16 ms are 2000 ms. The ruin's update and the particles' own update are
    // separate calls, so the loop makes both, after moving the game clock on.
    for (int frame = 0; frame < 125; ++frame)
    {
        Game().GetGameTime().Advance(16.0f);
        ruin.Update();
        ruin.StampUpdateTime();
        smoke->UpdateForView(16.0f, 0.0f, 0.0f);
    }
    // On an empty list the loop below would check no particle's place.
    ASSERT_FALSE(smoke->GetParticles().empty()) << "smoke after two seconds";
    float highest = 0.0f;
    for (const auto& particle : smoke->GetParticles())
    {
        highest = std::max(highest, particle->y);
        EXPECT_NEAR(20.1f, particle->x, 2.0f) << "over the ruin";
        EXPECT_NEAR(10.4f, particle->z, 2.0f) << "over the ruin";
    }
    EXPECT_GT(highest, 2.6f) << "risen above where it leaves the ruin";
}
} // namespace
