// RMGame: the general pool: adding a general's definition under a new GUID key, saving and loading the pool.
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/world/RMScenarioChildren.h"
#include "platform/PlatformUUID.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5GUID.h"

#include <cwctype>

namespace
{
// Keeps general definitions in a map keyed by braced GUID text. Adding checks the brigade type
// before drawing a key, so a refused type leaves the pool as it was. Saving and loading go through
// the same adapter and element name, and loading checks the form of each key in a separate map
// first.
constexpr uint32_t GeneralSubclass = 1;
constexpr const wchar_t* PoolElement = L"generalpool";
// "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}".
constexpr size_t GUIDKeyLength = 38;

std::wstring NewGUIDKey()
{
    const PlatformUUIDFields fields = PlatformCreateUUID();
    VX5GUID guid;
    guid.Data1 = fields.data1;
    guid.Data2 = fields.data2;
    guid.Data3 = fields.data3;
    for (size_t k = 0; k < fields.data4.size(); ++k)
        guid.Data4[k] = fields.data4[k];
    // The GUID text is plain ASCII, so widening it character by character is enough. The braces
    // added below are the ones IsGUIDKey wants at both ends.
    std::string text;
    VX5GUIDToString(guid, text);
    return L"{" + std::wstring(text.begin(), text.end()) + L"}";
}
} // namespace

std::wstring RMGame::AddGeneralToPool(const std::string& brigadeType, uint32_t name, uint32_t tooltip, uint32_t pedia,
                                      const std::array<int32_t, 4>& skills)
{
    VX5EntityManager* entities = m_app != nullptr ? m_app->GetEntityManager() : nullptr;
    VX5EntityBaseType* found = entities != nullptr
                                   ? entities->FindType(VX5EntitySpec{.className = "brigade", .typeName = brigadeType},
                                                        RMBrigadeType::ClassId)
                                   : nullptr;
    // The cast of a null pointer is null, so a missing manager, an unknown name and a type of
    // another class all end in the same error.
    const RMBrigadeType* type = dynamic_cast<const RMBrigadeType*>(found);
    if (type == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("General type not found: %s", brigadeType.c_str()));
    if (type->GetSubclass() != GeneralSubclass)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Cannot add non-general brigade to general pool. (%s)", brigadeType.c_str()));
    RMGeneralDef definition;
    definition.brigadeType = brigadeType;
    // Callers must pass the skills in this order: initiative, logistics, heroics, engineering.
    definition.initiative = skills[0];
    definition.logistics = skills[1];
    definition.heroics = skills[2];
    definition.engineering = skills[3];
    definition.name = name;
    definition.tooltip = tooltip;
    definition.pedia = pedia;
    std::wstring key = NewGUIDKey();
    // A fresh random key is new; drawing again only guards against a source that repeats itself.
    while (m_generalPool.find(key) != m_generalPool.end())
        key = NewGUIDKey();
    m_generalPool.emplace(key, definition);
    return key;
}

void RMGame::SaveGeneralPool(VX5XMLTree& element)
{
    VX5SznMap<GeneralPool> adapter(m_generalPool, L"guid");
    VX5Serializer<VX5SznMap<GeneralPool>>().Bind(adapter)->SaveChild(PoolElement, element);
}

void RMGame::LoadGeneralPool(const VX5XMLTree& element)
{
    GeneralPool loaded;
    VX5SznMap<GeneralPool> adapter(loaded, L"guid");
    VX5Serializer<VX5SznMap<GeneralPool>>().Bind(adapter)->LoadChildren(PoolElement, element);
    for (const auto& [key, definition] : loaded)
        if (!IsGUIDKey(key))
            VX5_THROW(VX5Exception, L"Error loading general pool. Key is not a GUID: " + key);
    // Only a pool read whole replaces the one held.
    m_generalPool = std::move(loaded);
}

void RMGame::LoadGeneralPool(const RMScenarioChildren& children)
{
    // Goes through the tree overload, so both sources get the same key check and the same
    // all-or-nothing replacement.
    const wchar_t* const names[] = {PoolElement};
    LoadGeneralPool(*children.CopyNamed(names));
}

bool RMGame::IsGUIDKey(const std::wstring& key)
{
    if (key.size() != GUIDKeyLength || key.front() != L'{' || key.back() != L'}')
        return false;
    for (size_t k = 1; k + 1 < key.size(); ++k)
    {
        // Counted with the opening brace at 0: eight digits fill 1 to 8, so the first dash is at
        // 9, and groups of four put the others at 14, 19 and 24. The last twelve digits fill 25 to
        // 36.
        const bool dash = k == 9 || k == 14 || k == 19 || k == 24;
        if (dash ? key[k] != L'-' : !std::iswxdigit(static_cast<wint_t>(key[k])))
            return false;
    }
    return true;
}
