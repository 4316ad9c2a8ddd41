// BenchSavedGameWorld: the running game the benchmarks of saved games build their campaigns in: an
// application with its entity manager, the brigade and faction prototypes, one brigade type and the
// factions, the first of them the player's.
#pragma once

#include "game/RMLoadedGameBins.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

// The factions "faction0", "faction1", ... of the application's game, each its type and its entity, the
// first of them the player's.
inline void BenchAddFactions(RMApp& application, uint32_t factions)
{
    VX5EntityManager* entities = application.GetEntityManager();
    RMGame* game = application.GetGame();
    for (uint32_t k = 0; k < factions; ++k)
    {
        const VX5EntitySpec factionSpec{.className = "faction", .typeName = "faction" + std::to_string(k)};
        entities->DefineType(factionSpec);
        game->GetFactions().emplace_back(
            static_cast<RMEntityFaction*>(entities->AddEntity(factionSpec, RMEntityFactionType::ClassId)));
        game->GetFactions().back()->SetIndex(k);
    }
    game->SetPlayerFaction("faction0");
}

class BenchSavedGameWorld
{
public:
    // typeName is the brigade type's, article the name of its article in the game's string table;
    // its brigades read the tooltip under it, "article::TOOLTIP", which is registered with it.
    BenchSavedGameWorld(const std::string& typeName, const std::string& article, uint32_t factions)
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        RMSetLoadedGameBins(*m_game);
        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        static RMBrigadePrototype brigadePrototype;
        static RMEntityFactionPrototype factionPrototype;
        entities->RegisterPrototype(&brigadePrototype, RMBrigadePrototype::ClassKeyword);
        entities->RegisterPrototype(&factionPrototype, RMEntityFactionPrototype::ClassKeyword);
        const std::string tooltip = article + "::TOOLTIP";
        const char* const names[] = {article.c_str(), tooltip.c_str()};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        const std::wstring wideType(typeName.begin(), typeName.end());
        const std::wstring wideArticle(article.begin(), article.end());
        VX5EntitySpec spec;
        VX5XMLTree definition(L"entity", new VX5XMLTree(L"class", new VX5XMLCData(L"brigade")),
                              new VX5XMLTree(L"type", new VX5XMLCData(wideType)),
                              new VX5XMLTree(L"article", new VX5XMLCData(wideArticle)));
        entities->DefineTypeFromElement(definition, spec);
        m_brigadeType = static_cast<RMBrigadeType*>(
            entities->FindType(VX5EntitySpec{.className = "brigade", .typeName = typeName}, RMBrigadeType::ClassId));
        BenchAddFactions(*m_application, factions);
    }

    BenchSavedGameWorld(const BenchSavedGameWorld&) = delete;
    BenchSavedGameWorld& operator=(const BenchSavedGameWorld&) = delete;

    RMApp& Application() { return *m_application; }
    RMGame& Game() { return *m_game; }
    RMBrigadeType& BrigadeType() { return *m_brigadeType; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMBrigadeType* m_brigadeType = nullptr;
};

// The saved document's bytes, as text or as Fast Infoset.
inline std::string BenchEncoded(const VX5XMLTree& document, bool asText)
{
    std::ostringstream out;
    if (asText)
        document.WriteText(out, "");
    else
        document.WriteFastInfoset(out);
    return out.str();
}

// The game's state saved, in that form.
inline std::string BenchSavedState(RMGame& game, bool asText)
{
    VX5XMLTree document(L"scenario");
    game.SaveState(document);
    return BenchEncoded(document, asText);
}

// The game's state read back from saved bytes of either form, as a load from a file reads it.
inline void BenchLoadState(RMGame& game, const std::string& bytes)
{
    std::istringstream in(bytes);
    VX5XMLTree document;
    document.ReadStream(in);
    game.LoadState(document);
}
