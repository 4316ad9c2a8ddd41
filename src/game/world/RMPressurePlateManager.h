// RMPressurePlateManager: the game's pressure plates by name, the placeholders that collect callbacks, the step-on test and the saved form.
#pragma once

#include "game/world/RMPressurePlate.h"
#include "vx5/types/VX5PtrList.h"

#include <map>
#include <memory>
#include <string>

class RMApp;
class RMBrigade;
class RMScenarioChildren;
class VX5XMLTree;

/*
 The running game's pressure plates. The plate list owns the real plates in the order they were
 added. The entries map each name (compared code unit by code unit) to its plate: an unbound
 entry owns a placeholder (a plain plate) that collects the callbacks that quest subtasks
 register before the plate exists; binding a real plate clones those callbacks into it and frees
 the placeholder. A name is bound once.

 Saved as the element "pressureplates" holding the plate list only, each plate under "static" or
 "dynamic"; entries and callbacks are not saved. Errors are VX5Exception and reach the caller.
 Main thread only.
*/
class RMPressurePlateManager
{
public:
    struct Entry
    {
        bool bound = false;
        // The placeholder (unbound) or the real plate, which the plate list owns (bound).
        RMPressurePlate* plate = nullptr;
        std::unique_ptr<RMPressurePlate> placeholder;
    };

    explicit RMPressurePlateManager(RMApp* application) : m_application(application) {}
    RMPressurePlateManager(const RMPressurePlateManager&) = delete;
    RMPressurePlateManager& operator=(const RMPressurePlateManager&) = delete;
    ~RMPressurePlateManager();

    // The entry of that name; made unbound with a new placeholder when there is none.
    Entry& GetPlate(const std::wstring& name);
    // Raises "Rebinding a pressure plate more than once.  This is probably an error in a script."
    // when the entry is bound (nothing changes); otherwise clones the entry's callbacks into the
    // plate, frees the placeholder and binds the entry to the plate.
    void BindPlate(Entry& entry, RMPressurePlate* plate);
    // Takes the new plate: binds it to the entry of its name, lists it, then initialises it with
    // the running game. A name already bound is refused with the rebinding error and the plate
    // is freed without being listed, so the saved game stays loadable. An error of the
    // initialisation passes on too, after the plate went the same way: its entry is unbound
    // again with the callbacks it had, and no region or brigade keeps it.
    void AddPlate(std::unique_ptr<RMPressurePlate> plate);
    // After the plate list was read: binds each plate to the entry of its name and initialises
    // it. A plate whose name is bound already (an older game saved a refused duplicate) is
    // dropped from the list with a log line.
    void BindAll();
    // Once a saved game's brigades exist: initialises again each dynamic plate still without a
    // brigade, so that it finds its brigade by tag.
    void BindDynamicPlates();
    // The step-on test of the brigade (and of the brigades attached to it) against the plates of
    // its region; each plate it newly stands on tells its callbacks. Raises "Error stepping on
    // pressure plate. Brigade does not have region defined. (%d, %s)" for a brigade without
    // region. Dummy group leaders and caravans never step on plates.
    void StepOn(RMBrigade& brigade);
    // Every entry with its placeholder and callbacks and every plate go; the path regions forget
    // the plates.
    void Clear();

    // The element "pressureplates" with the plate list.
    void Save(VX5XMLTree& element);
    // Empties the list (with the entries bound to its plates; placeholders stay) and reads it from
    // the element "pressureplates"; the plates are not bound (BindAll does that). Read errors pass
    // on; the plates read before stay listed.
    void Load(const VX5XMLTree& element);
    // The same from the root's children filed by name: only the plates' element is read.
    void Load(const RMScenarioChildren& children);

    const std::map<std::wstring, Entry>& GetEntries() const { return m_entries; }
    const VX5PtrList<RMPressurePlate>& GetPlates() const { return m_plates; }
    RMApp* GetApplication() const { return m_application; }

private:
    // The entry goes back to a placeholder holding copies of the plate's callbacks; the path
    // regions forget the plate.
    void Unbind(Entry& entry, const RMPressurePlate& plate);

    std::map<std::wstring, Entry> m_entries;
    VX5PtrList<RMPressurePlate> m_plates;
    RMApp* m_application;
};
