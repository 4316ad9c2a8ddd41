// RMGeneralDef: saving and loading a general definition.
#include "game/world/RMGeneralDef.h"

#include "game/world/RMDefaultSerializer.h"
#include "vx5/VX5Language.h"

namespace
{
// Writes a general's values as child elements and reads them back under the same keys. String
// indexes are turned into names on saving and looked up again on loading, so a saved general does
// not depend on the order of the string table. SaveTo and LoadFrom must agree on each key and
// default, because a value left out on saving is restored from the default on reading.
VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

// A string index of the game's table as the string's name; no string is the empty name.
void SaveStringKey(uint32_t index, const wchar_t* key, VX5XMLTree& element)
{
    std::string name = GameStrings().GetName(index);
    RMDefaultSerializer(std::string()).Bind(name)->SaveChild(key, element);
}

void LoadStringKey(uint32_t& index, const wchar_t* key, const VX5XMLTree& element)
{
    // Stays empty when the child is missing, which stands for no string.
    std::string name;
    RMDefaultSerializer(std::string()).Bind(name)->LoadChildren(key, element);
    index = GameStrings().FindIndex(name);
}
} // namespace

void RMGeneralDef::SaveTo(VX5XMLTree& element) const
{
    // This method is const, so the serializers are bound to the members of a copy; the string
    // indexes are passed by value and need none.
    RMGeneralDef copy = *this;
    RMDefaultSerializer(std::string(DefaultBrigadeType)).Bind(copy.brigadeType)->SaveChild(L"brigadent", element);
    // One serializer serves all four skills. Skills of 3, 0, 0 and 2 write only "initiative" and
    // "engineering".
    const VX5Serializer<int32_t> skill = RMDefaultSerializer(int32_t{0});
    skill.Bind(copy.initiative)->SaveChild(L"initiative", element);
    skill.Bind(copy.logistics)->SaveChild(L"logistics", element);
    skill.Bind(copy.heroics)->SaveChild(L"heroics", element);
    skill.Bind(copy.engineering)->SaveChild(L"engineering", element);
    SaveStringKey(name, L"name", element);
    SaveStringKey(tooltip, L"tooltip", element);
    SaveStringKey(pedia, L"pedia", element);
}

void RMGeneralDef::LoadFrom(const VX5XMLTree& element)
{
    RMDefaultSerializer(std::string(DefaultBrigadeType)).Bind(brigadeType)->LoadChildren(L"brigadent", element);
    const VX5Serializer<int32_t> skill = RMDefaultSerializer(int32_t{0});
    skill.Bind(initiative)->LoadChildren(L"initiative", element);
    skill.Bind(logistics)->LoadChildren(L"logistics", element);
    skill.Bind(heroics)->LoadChildren(L"heroics", element);
    skill.Bind(engineering)->LoadChildren(L"engineering", element);
    LoadStringKey(name, L"name", element);
    LoadStringKey(tooltip, L"tooltip", element);
    LoadStringKey(pedia, L"pedia", element);
}
