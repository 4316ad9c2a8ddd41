// Fuzz target: the bases section and the dummy-brigade records of a map file, read over a byte stream into holders of a running game; what is read stays consistent whether the read succeeds or fails, and read bases are written back byte for byte.
#include "../tests/game/RMLoadedGameBins.h"
#include "FuzzBuffer.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapReader.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace
{
constexpr uint8_t KindBases = 0;
constexpr uint8_t KindDummies = 1;
// Holders of ids 1 to HolderCount stand in the game, so that the stream can name them.
constexpr uint32_t HolderCount = 3;
constexpr uint32_t LeastBlockBytes = 8;

// An application with the brigade classes and the two dummy types, a game with the brigade bins
// of a loaded game, and the holders.
class World
{
public:
    World() : m_application(std::make_unique<RMApp>(nullptr))
    {
        static RMBrigadePrototype brigades;
        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        entities->RegisterPrototype(&brigades, RMBrigadePrototype::ClassKeyword);
        entities->DefineType({.className = RMBrigadePrototype::ClassKeyword, .typeName = "dummy"});
        entities->DefineType({.className = RMBrigadePrototype::ClassKeyword, .typeName = "waterdummy"});
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
        RMSetLoadedGameBins(*m_game);
        for (uint32_t id = 1; id <= HolderCount; ++id)
        {
            m_holders.push_back(std::make_unique<RMEntityCargoPile>(m_application.get()));
            RMEntityCargoPile& holder = *m_holders.back();
            holder.CheckIDConflict(id);
            m_entries.push_back(m_game->GetCargoPiles().push_back(&holder));
        }
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World()
    {
        // The dummies go first, then the holders leave the game's list, then the game.
        // A dummy that goes takes itself out of its holder's contents: gather them first.
        std::vector<RMBrigade*> dummies;
        for (const auto& holder : m_holders)
            for (const RMCmdObject::Link& entry : holder->contents)
                if (RMBrigade* dummy = RMCmdObject::GetLinkedBrigade(entry))
                    dummies.push_back(dummy);
        for (RMBrigade* dummy : dummies)
            delete dummy;
        for (const auto& holder : m_holders)
            holder->contents.clear();
        for (const auto& entry : m_entries)
            m_game->GetCargoPiles().erase(entry);
        m_holders.clear();
        m_application.reset();
    }

    RMApp* Application() const { return m_application.get(); }
    const std::vector<std::unique_ptr<RMEntityCargoPile>>& Holders() const { return m_holders; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game = nullptr;
    std::vector<std::unique_ptr<RMEntityCargoPile>> m_holders;
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile>> m_entries;
};

// Every base names a live object of its own id.
void CheckBases(const World& world)
{
    for (const auto& holder : world.Holders())
        for (const auto& [id, base] : holder->bases)
            if (base.object.Get() == nullptr || base.object.Get()->GetID() != id)
                std::abort();
}

std::vector<uint8_t> SavedBases(const World& world)
{
    VX5Buffer out(nullptr);
    for (const auto& holder : world.Holders())
        if (!holder->bases.empty())
            holder->SaveBases(out);
    return std::vector<uint8_t>(out.GetData(), out.GetData() + out.Tell());
}

// The section as the map reader reads it: a count of blocks, then the blocks.
void ReadBases(const uint8_t* data, size_t size)
{
    World world;
    const std::unique_ptr<VX5Buffer> buffer = BufferOf(data, size);
    VX5TerrainRecordReader in(*buffer, "bases");
    uint32_t blocks = 0;
    try
    {
        blocks = RMMapReader::ReadCount(in, LeastBlockBytes, "base");
        for (uint32_t k = 0; k < blocks; ++k)
            RMCmdObject::LoadBases(in, world.Application());
    }
    catch (const VX5Exception&)
    {
        // Refused: the entries read before the failure stay, and name what they should.
        CheckBases(world);
        return;
    }
    CheckBases(world);
    // What was read is written in key order and reads again to the same bytes.
    const std::vector<uint8_t> saved = SavedBases(world);
    World again;
    const std::unique_ptr<VX5Buffer> written = BufferOf(saved.data(), saved.size());
    VX5TerrainRecordReader back(*written, "bases");
    while (back.BytesLeft() > 0)
        RMCmdObject::LoadBases(back, again.Application());
    if (SavedBases(again) != saved)
        std::abort();
}

// Every held entry is a live dummy of its own id that this holder holds.
void CheckDummies(const RMEntityCargoPile& holder)
{
    std::set<uint32_t> ids;
    for (const RMCmdObject::Link& entry : holder.contents)
    {
        const RMBrigade* dummy = RMCmdObject::GetLinkedBrigade(entry);
        if (dummy == nullptr || !dummy->dummy || dummy->containerLink.Get() != &holder ||
            !ids.insert(dummy->GetID()).second || dummy->GetID() == 0)
            std::abort();
    }
}

void ReadDummies(const uint8_t* data, size_t size, uint32_t version)
{
    World world;
    RMEntityCargoPile& holder = *world.Holders().front();
    const std::unique_ptr<VX5Buffer> buffer = BufferOf(data, size);
    try
    {
        holder.LoadDummyBrigades(*buffer, version);
    }
    catch (const VX5Exception&)
    {
    }
    // Read or refused, the dummies made stay with the holder, each once.
    CheckDummies(holder);
}
} // namespace

// The first byte chooses the section, the second the map version of dummy records; the rest is
// the section.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    if (data[0] == KindBases)
        ReadBases(data + 2, size - 2);
    else if (data[0] == KindDummies)
        ReadDummies(data + 2, size - 2, data[1]);
    return 0;
}
