// RMSampleParticleTypes: types defined from definition texts, and the display fixture of the holdings' particle
// drawing tests.
#pragma once

#include "game/scene/RMSceneOnDisplaySupport.h"
#include "support/EntityTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <string>
#include <vector>

// Defines a type of the application's entity manager from each definition text, in order; the
// parsed definitions, which the types read from, are kept in kept.
inline void DefineTypesFromTexts(VX5App* application, std::vector<ParsedDefinition>& kept,
                                 const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
    {
        kept.push_back(ParseDefinition(application, text));
        application->GetEntityManager()->CreateTypeFromNode(kept.back().definition, false);
    }
}

// The scene's display fixture with the game's prototypes, the sample's particle shaders and the
// types of the test's definition texts.
class RMHoldingParticlesOnDisplayFixture : public RMSceneOnDisplayFixture
{
protected:
    // Opens the display of size x size pixels (or skips where there is none), then the rest;
    // answers whether the set-up goes on.
    bool OpenWithTypes(int32_t size, const std::vector<std::string>& texts)
    {
        if (!OpenDisplayOrSkip(size))
            return false;
        App()->RegisterPrototypes();
        if (!LoadSampleParticleShaders())
        {
            // Fatal, so that the test body does not run on what was not set up.
            [] { FAIL() << "The sample's particle shaders do not load."; }();
            return false;
        }
        DefineTypesFromTexts(App(), m_definitions, texts);
        return !HasFatalFailure();
    }

private:
    std::vector<ParsedDefinition> m_definitions;
};
