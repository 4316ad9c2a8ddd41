// VX5FactorySerializer: the accessor that stores an index held by an object under its name.
#pragma once

#include "vx5/types/VX5PropertySerializer.h"

#include <cstdint>

/*
 * A property accessor whose value is the name of an index: fetching asks the translator for
 * the name of the target's index, storing sets the target to the index of the name. Bound to the
 * serializer of the name's type, the index is written as its name and read back by name:
 *
 *     VX5Serializer<std::string>()
 *         .Bind(new VX5FactorySerializer<std::string, VX5Language, uint32_t, &VX5Language::GetName,
 *                                        &VX5Language::FindIndex>(&table, &m_stringIndex))
 *         ->SaveChild(L"string", element);
 *
 * The translator's errors pass on: an index without a name when saving, a name without an index
 * when loading. A load never asks for the name of the index the target held before, except the
 * whole-element load, which keeps it when there is nothing to read and does without it when
 * it has none.
 */
template <class V, class C, class K, auto ToName, auto FromName>
class VX5FactorySerializer : public VX5PropertySerializerBase<V, C>
{
public:
    VX5FactorySerializer(C* translator, K* target) : m_translator(translator), m_target(target) {}

    void Fetch() override { this->value = (m_translator->*ToName)(static_cast<uint32_t>(*m_target)); }
    void Store() override { *m_target = static_cast<K>((m_translator->*FromName)(this->value)); }

private:
    C* m_translator;
    K* m_target;
};
