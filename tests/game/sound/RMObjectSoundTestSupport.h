// RMObjectSoundTestSupport: world objects at chosen positions and a designer with mono tone groups, for the object sound tests.
#pragma once

#include "game/sound/RMObjectSound.h"
#include "game/sound/RMObjectSoundLayer.h"
#include "game/sound/RMSoundDesignTestSupport.h"
#include "game/world/RMWorldObject.h"
#include "vx5/types/VX5PtrList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <memory>
#include <string>

// A world object with a chosen id, 3-D position and strength, living in the fixture's list while
// it is alive.
class SoundingObject : public RMWorldObject
{
public:
    using RMWorldObject::RMWorldObject;
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> GetWorldListLink() override { return link; }
    float GetSoundLayerLevel(uint32_t) const override { return strength; }
    VX5Vector3D& GetPosition3D(VX5Vector3D& out, uint32_t) const override
    {
        out = position;
        return out;
    }

    VX5Vector3D position;
    float strength = 1.0f;
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> link;
};

/*
 The sound design fixture with a shared group "step" of one mono two-second tone (full level at
 the source, -80 dB at distance 10, so -8 dB a unit) and a group "clash" of a 300 ms tone at full
 level everywhere, object sounds read from XML, and world
 objects placed where a test wants them. The listener stands at the origin looking along +z.
*/
class RMObjectSoundFixture : public RMSoundDesignFixture
{
protected:
    using WorldList = VX5PtrList<RMWorldObject, VX5PtrListLinkTypes::TrackedLink<RMWorldObject>>;

    RMObjectSoundFixture() : m_world(nullptr) {}
    ~RMObjectSoundFixture() override
    {
        // The designer's sounds refer to the objects and their handles.
        if (App()->GetSoundDesigner() != nullptr)
            App()->GetSoundDesigner()->ClearObjectSounds();
    }

    void SetUp() override
    {
        RMSoundDesignFixture::SetUp();
        m_manager->SetListener(VX5Vector3D(), VX5Vector3D(), VX5Vector3D(0.0f, 0.0f, 1.0f), VX5Vector3D(0.0f, 1.0f, 0.0f));
    }

    // A mono tone of the given milliseconds.
    void WriteMonoTone(const std::string& path, uint32_t milliseconds) const
    {
        m_folder.Write(path, MakeWaveFile(MakeToneSamples(Rate * milliseconds / 1000, 1, Rate, 441.0, Amplitude), 1,
                                          Rate));
    }
    // Shared groups from the text of their "soundgroup" elements (groups "step" and "clash" always), cached.
    void LoadGroups(const std::string& more = std::string())
    {
        WriteMonoTone("sounds/step.wav", 2000);
        WriteMonoTone("sounds/clash.wav", 300);
        WriteFile("resources/sounds/SoundsGroups.xnt",
                  "<?xml version=\"1.0\"?>\n<soundgroupcache><soundgroup name=\"step\"><custrolloff "
                  "type=\"vector2d\">10, -80</custrolloff><sound wildcard=\"false\"><file>sounds\\step.wav</file>"
                  "</sound></soundgroup><soundgroup name=\"clash\"><custrolloff type=\"vector2d\">1000, 0</custrolloff>"
                  "<sound wildcard=\"false\">"
                  "<file>sounds\\clash.wav</file></sound></soundgroup>" +
                      more + "</soundgroupcache>\n");
        Designer().LoadSoundGroups(false);
        for (RMSoundGroup* group : Designer().GetSoundGroups())
        {
            ASSERT_EQ(group->GetSounds().size(), group->CacheAll());
            MarkAllCached(*group);
        }
    }
    // The object sounds of the XML text of "objectsound" elements, loaded by the designer.
    void LoadObjectSounds(const std::string& entries)
    {
        WriteFile("resources/sounds/object sounds.xnt",
                  "<?xml version=\"1.0\"?>\n<objectsounds>" + entries + "</objectsounds>\n");
        ASSERT_EQ(1, Designer().LoadObjectSounds(false));
    }
    RMObjectSound& Sound(int32_t type)
    {
        RMObjectSound* sound = Designer().GetObjectSound(type);
        EXPECT_NE(nullptr, sound) << "no object sound of type " << type;
        return *sound;
    }
    // A living object with the id at the position.
    SoundingObject& Place(uint32_t id, const VX5Vector3D& position, float strength = 1.0f)
    {
        m_objects.push_back(std::make_unique<SoundingObject>(App()));
        SoundingObject& object = *m_objects.back();
        object.CheckIDConflict(id);
        object.position = position;
        object.strength = strength;
        object.link = m_world.push_back(&object);
        return object;
    }
    // The object leaves the world: its links die, the object itself stays readable.
    void Kill(SoundingObject& object)
    {
        for (auto it = m_world.begin(); it != m_world.end(); ++it)
            if (*it == &object)
            {
                m_world.erase(it);
                return;
            }
    }
    // One game frame: the object sound's update, then the manager mixes and steps.
    MixedSound Step(RMObjectSound& sound, uint32_t milliseconds)
    {
        sound.Think(static_cast<float>(milliseconds));
        return Frame(milliseconds);
    }
    // One frame in which the object makes the type's sound (strength 1, no bits); the number of
    // the type's playbacks after it.
    size_t Tick(int32_t type, SoundingObject& object, uint32_t milliseconds = 16)
    {
        RMObjectSound::PlayLayer(type, &object, 1.0f, 0);
        Step(Sound(type), milliseconds);
        return PlaybackCount(Sound(type));
    }
    // The loudness of the type's sound over six frames of 100 ms, each after one update of the object, in
    // decibels of the tone's full level.
    template <class Object> double HeardOverUpdates(Object& object, int32_t type)
    {
        MixedSound mixed;
        for (int k = 0; k < 6; ++k)
        {
            object.Update();
            mixed = Step(Sound(type), 100);
        }
        return Decibels(mixed);
    }
    static double Decibels(const MixedSound& mixed)
    {
        const double power = std::pow(mixed.Level(0, 0, mixed.GetFrames()), 2) +
                             std::pow(mixed.Level(1, 0, mixed.GetFrames()), 2);
        return 10.0 * std::log10(std::max(power, 1e-20)) - 20.0 * std::log10(SineLevel(Amplitude));
    }
    size_t PlaybackCount(const RMObjectSound& sound) const
    {
        size_t count = 0;
        for (const std::unique_ptr<RMObjectSoundInstance>& instance : sound.GetInstances())
            count += instance->GetPlaybacks().size();
        return count;
    }

    WorldList m_world;
    std::list<std::unique_ptr<SoundingObject>> m_objects;
};
