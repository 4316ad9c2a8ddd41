// RMPressurePlateManager: entries and binding, the step-on test, clearing and the saved form.
#include "game/world/RMPressurePlateManager.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMPressurePlateDynamic.h"
#include "game/world/RMPressurePlateStatic.h"
#include "game/world/RMScenarioChildren.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5PtrListSerializer.h"

#include <cmath>

namespace
{
constexpr const wchar_t* ElementName = L"pressureplates";
constexpr uint32_t CaravanSubclass = 6;

// Save and Load both take their serializer from here, so the tags written and the tags understood
// stay the same. A further plate class has to be registered here to be saved and read.
VX5Serializer<VX5PtrList<RMPressurePlate>> PlateListSerializer()
{
    VX5Serializer<VX5PtrList<RMPressurePlate>> serializer;
    serializer.Register(VX5Serializer<RMPressurePlateStatic>(), L"static");
    serializer.Register(VX5Serializer<RMPressurePlateDynamic>(), L"dynamic");
    return serializer;
}

RMGame& RequireGame(RMApp* application)
{
    RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    if (game == nullptr)
        VX5_THROW(VX5Exception, "The pressure plates have no running game.");
    return *game;
}

// Positive infinity: a plate of regions, on which every brigade in its regions stands.
bool IsRegionPlate(float radius)
{
    return std::isinf(radius) && radius > 0.0f;
}
} // namespace

RMPressurePlateManager::~RMPressurePlateManager() = default;

RMPressurePlateManager::Entry& RMPressurePlateManager::GetPlate(const std::wstring& name)
{
    // The map's operator[] makes an empty entry for an unknown name; its null plate is what marks
    // it as new. Entries are map nodes, so the returned reference stays valid while other names
    // are added, and ends when the entry is erased.
    Entry& entry = m_entries[name];
    if (entry.plate == nullptr)
    {
        entry.placeholder = std::make_unique<RMPressurePlate>();
        entry.plate = entry.placeholder.get();
    }
    return entry;
}

void RMPressurePlateManager::BindPlate(Entry& entry, RMPressurePlate* plate)
{
    // Checked before anything is cloned, so a refused plate is left as it came.
    if (entry.bound)
        VX5_THROW(VX5Exception, "Rebinding a pressure plate more than once.  This is probably an error in a script.");
    // For an unbound entry, entry.plate points at the placeholder, so the callbacks must be cloned
    // before the reset below frees it. They are appended, so callbacks the plate already has come
    // first.
    for (const RMPressurePlateCallback* callback : entry.plate->GetCallbacks())
        plate->GetCallbacks().push_back(callback->Clone());
    entry.placeholder.reset();
    entry.plate = plate;
    entry.bound = true;
}

void RMPressurePlateManager::AddPlate(std::unique_ptr<RMPressurePlate> plate)
{
    if (plate == nullptr)
        return;
    Entry& entry = GetPlate(plate->GetName());
    // If this raises, the unique_ptr still owns the plate and frees it on the way out. Ownership
    // passes to the list only after binding has succeeded.
    BindPlate(entry, plate.get());
    RMPressurePlate* added = plate.release();
    const auto listed = m_plates.push_back(added);
    try
    {
        // Runs last, when the plate is both bound and listed, because initialising can already
        // trigger callbacks: a dynamic plate runs StepOn for its brigade.
        added->Initialize(RequireGame(m_application));
    }
    catch (...)
    {
        // A plate that cannot be placed would be saved and refuse every load of the game: it
        // goes, and its name waits for a plate again with the callbacks registered on it.
        Unbind(entry, *added);
        // Unbind must come first: it clones the callbacks out of the plate and clears the regions'
        // pointers to it, and this erase ends the plate's life.
        m_plates.erase(listed);
        throw;
    }
}

// Puts an entry back to the state GetPlate would create, plus copies of the plate's callbacks. The
// clones are made before the entry is touched, so a Clone that raises leaves the entry bound. The
// plate must still be alive here; the caller erases it afterwards.
void RMPressurePlateManager::Unbind(Entry& entry, const RMPressurePlate& plate)
{
    auto placeholder = std::make_unique<RMPressurePlate>();
    for (const RMPressurePlateCallback* callback : plate.GetCallbacks())
        placeholder->GetCallbacks().push_back(callback->Clone());
    // The raw pointer is taken before the move, since the local unique_ptr is null after it.
    entry.plate = placeholder.get();
    entry.placeholder = std::move(placeholder);
    entry.bound = false;
    if (RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr)
        for (const std::unique_ptr<RMPathRegion>& region : game->GetPathRegions())
            std::erase(region->GetPlates(), &plate);
}

void RMPressurePlateManager::BindAll()
{
    RMGame& game = RequireGame(m_application);
    for (auto it = m_plates.begin(); it != m_plates.end();)
    {
        RMPressurePlate* plate = *it;
        Entry& entry = GetPlate(plate->GetName());
        // With two listed plates named "gate", the first finds its entry unbound and binds it; the
        // second finds bound set and is erased. It was never initialised, so no region has been
        // given a pointer to it by then.
        if (entry.bound)
        {
            VX5WriteLog("Pressure plate '" + VX5ToNarrow(plate->GetName()) +
                        "' is defined more than once; the later one is dropped.");
            // Erase returns the next element, so the iterator is advanced only for plates that are
            // kept.
            it = m_plates.erase(it);
            continue;
        }
        BindPlate(entry, plate);
        plate->Initialize(game);
        ++it;
    }
}

void RMPressurePlateManager::BindDynamicPlates()
{
    RMGame& game = RequireGame(m_application);
    // Plates that already have a brigade are passed over, so the step-on test of Initialize is not
    // run for them again. A tag that still matches no brigade leaves its plate as it is, and this
    // may be called again later.
    for (RMPressurePlate* plate : m_plates)
        if (auto* dynamic = dynamic_cast<RMPressurePlateDynamic*>(plate); dynamic != nullptr && dynamic->GetBrigade() == nullptr)
            dynamic->Initialize(game);
}

void RMPressurePlateManager::StepOn(RMBrigade& brigade)
{
    // The region is checked before the dummy and caravan test, so those brigades raise too when
    // they have none.
    RMPathRegion* region = brigade.GetRegion();
    if (region == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error stepping on pressure plate. Brigade does not have region defined. (%d, %s)",
                                                static_cast<int32_t>(brigade.GetID()), brigade.GetTypeName().c_str()));
    if (brigade.dummy || brigade.GetSubclass() == CaravanSubclass)
        return;
    VX5Vector position;
    brigade.GetPosition(position);
    // A callback may register plates on the region; the walk covers the plates there now.
    const std::vector<RMPressurePlate*> plates = region->GetPlates();
    for (RMPressurePlate* plate : plates)
    {
        const float radius = plate->GetRadius();
        // A region plate is decided by its radius alone, and its origin is not asked for. For a
        // circle, squares are compared to spare the root: with radius 6 the limit is 36, so a
        // brigade 3 and 4 away along the axes gives 25 and is on, while one exactly 6 away gives
        // 36 and is not.
        const bool on = IsRegionPlate(radius) ||
                        VX5Vector::DistanceSquared(position, plate->GetOrigin()) < radius * radius;
        // AddBrigade answers true only for a brigade not yet listed, so standing still on a plate
        // does not tell the callbacks again. The brigade is listed first, so callbacks already
        // find it on the plate.
        if (on && plate->AddBrigade(brigade))
            plate->NotifyCallbacks(brigade);
    }
    for (const auto& link : brigade.contents)
    {
        RMCmdObject* held = link.Get();
        auto* attached = held != nullptr && held->IsKindOf(RMWorldObject::KindBrigade) ? dynamic_cast<RMBrigade*>(held) : nullptr;
        if (attached == nullptr)
            continue;
        RMPathRegion* own = attached->GetRegion();
        // The recursive call reads the region from the brigade itself, so an attached brigade
        // borrows its holder's region for the test. Its own region is put back on both the normal
        // and the raising path; a nested holder passes the borrowed region further down.
        attached->SetRegion(region);
        try
        {
            StepOn(*attached);
        }
        catch (...)
        {
            attached->SetRegion(own);
            throw;
        }
        attached->SetRegion(own);
    }
}

void RMPressurePlateManager::Clear()
{
    // Regions and bound entries hold plain pointers into the plate list, so both are emptied
    // before the list frees the plates. Without a running game there are no regions to visit.
    if (RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr)
        for (const std::unique_ptr<RMPathRegion>& region : game->GetPathRegions())
            region->GetPlates().clear();
    m_entries.clear();
    m_plates.clear();
}

void RMPressurePlateManager::Save(VX5XMLTree& element)
{
    PlateListSerializer().Bind(m_plates)->SaveChild(ElementName, element);
}

// Bound entries must go before the new list is read: BindAll would otherwise find the names taken
// and drop the freshly read plates as duplicates. Kept placeholders hand their callbacks to the
// new plates in BindAll.
void RMPressurePlateManager::Load(const VX5XMLTree& element)
{
    // The listed plates go: entries bound to them go too, placeholders collecting callbacks stay.
    std::erase_if(m_entries, [](const auto& named) { return named.second.bound; });
    PlateListSerializer().Bind(m_plates)->LoadChildren(ElementName, element);
}

void RMPressurePlateManager::Load(const RMScenarioChildren& children)
{
    const wchar_t* const names[] = {ElementName};
    Load(*children.CopyNamed(names));
}
