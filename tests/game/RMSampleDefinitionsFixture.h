// RMSampleDefinitionsFixture: a headless start on a copy of the sample game that has read every entity definition, for the tests of the sample's content.
#pragma once

#include "game/RMStartupFixture.h"
#include "game/app/RMApp.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/EntityLoadItem.h"

#include <gtest/gtest.h>

#include <memory>

// The application started on the sample game with a sound designer holding the sound groups
// (which the unit definitions name, and which the game's start makes first), after the loading
// step has read every "*.xnt", then every "*.ent" definition file.
class RMSampleDefinitionsFixture : public RMStartupFixture
{
protected:
    RMSampleDefinitionsFixture() : m_application(std::make_unique<RMApp>(nullptr, &m_factory))
    {
        m_application->PreInit();
        m_application->Init();
        auto* designer = new RMSoundDesigner(m_application.get());
        m_application->SetSoundDesigner(designer);
        designer->LoadRolloffCurves();
        designer->LoadSoundGroups(false);
        EXPECT_FALSE(designer->GetSoundGroups().empty());
        for (const wchar_t* pattern : {L"*.xnt", L"*.ent"})
        {
            EntityLoadItem definitions(m_application.get(), pattern);
            for (int step = 0; step < 10000 && !definitions.IsDone(); ++step)
                definitions.Step(nullptr);
        }
    }

    RMRecordingFactory m_factory;
    std::unique_ptr<RMApp> m_application;
};
