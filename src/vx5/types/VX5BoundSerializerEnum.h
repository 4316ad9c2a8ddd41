// VX5BoundSerializerEnum: the base of the bound serializers that write an enumeration by name.
#pragma once

#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/types/VX5SerializerMessages.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

/*
 * An enumeration's text form is the name registered for its value. The bound serializer of an
 * enumeration T derives this class and gives its constructor the fixed list of (value, name)
 * pairs; a name registered twice keeps its later value, and a value registered twice writes its
 * later name while both names still read. Names compare exactly. The tables are built on every
 * binding. Everything else works through the text form (character data, an attribute's text, a
 * parameter word).
 *
 *     template <> class VX5BoundSerializer<CurveType> : public VX5BoundSerializerEnum<CurveType>
 *     {
 *     public:
 *         VX5BoundSerializer(CurveType* object, std::unique_ptr<VX5Serializer<CurveType>> serializer,
 *                            std::unique_ptr<VX5PropertySerializerABC> accessor)
 *             : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
 *                                      {{CurveType::Uniform, "uniform"}, {CurveType::Endpoint, "endpoint"}})
 *         {
 *         }
 *     };
 */
template <class T> class VX5BoundSerializerEnum : public VX5BoundSerializerBase<T>
{
    static_assert(std::is_enum_v<T>, "VX5BoundSerializerEnum serializes enumerations");

public:
    using NamePair = std::pair<T, const char*>;

    VX5BoundSerializerEnum(T* object, std::unique_ptr<VX5Serializer<T>> serializer,
                           std::unique_ptr<VX5PropertySerializerABC> accessor,
                           std::initializer_list<NamePair> names)
        : VX5BoundSerializerBase<T>(object, std::move(serializer), std::move(accessor))
    {
        for (const NamePair& pair : names)
        {
            m_namesToValues[pair.second] = pair.first;
            m_valuesToNames[pair.first] = pair.second;
        }
    }

protected:
    // Raises VX5Exception with the engine table's "EnumNotFoundNum" for a value without a name.
    void DoToText(std::wstring& text) override
    {
        const auto found = m_valuesToNames.find(this->Object());
        if (found == m_valuesToNames.end())
        {
            std::wstring message = VX5SerializerMessageText(VX5EngineStrings::EnumNotFoundNum,
                                                            L"The enumeration value %NUM% has no name.");
            const auto number = static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(this->Object()));
            VX5StringReplaceAll(message, L"%NUM%", std::to_wstring(number));
            VX5_THROW(VX5Exception, message);
        }
        text = VX5ToWide(found->second);
    }
    // Raises VX5Exception with the engine table's "EnumNotFoundString" for a name not registered.
    void DoFromText(const std::wstring& text) override
    {
        const std::string name = VX5ToNarrow(text);
        const auto found = m_namesToValues.find(name);
        if (found == m_namesToValues.end())
        {
            std::wstring message = VX5SerializerMessageText(VX5EngineStrings::EnumNotFoundString,
                                                            L"No enumeration value is named '%NAME%'.");
            VX5StringReplaceAll(message, L"%NAME%", text);
            VX5_THROW(VX5Exception, message);
        }
        this->Object() = found->second;
    }

private:
    std::map<std::string, T> m_namesToValues;
    std::map<T, std::string> m_valuesToNames;
};
