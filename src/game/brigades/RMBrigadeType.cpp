// RMBrigadeType: reading a brigade definition and its rule constants, and making brigades of it.
#include "game/brigades/RMBrigadeType.h"

#include "game/brigades/RMBrigade.h"
#include "game/world/RMCommandKeys.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Each table's names in number order; subclasses and move styles from 1.
constexpr std::array<const char*, 9> SubclassNames = {"general", "worker",  "catapult", "sheep", "migrant",
                                                      "caravan", "trireme", "escort",   "slave"};
// MoveStyleFromName stores the index plus one, because 0 is MovePlain, which has no name here. So
// "ship" at index 1 becomes MoveShip, 2, and a new name has to go in at the place its enum value
// calls for.
constexpr std::array<const char*, 4> MoveStyleNames = {"vehicle", "ship", "phalangite", "cavalry"};
// IndexOf's result is stored as the sound style without any shift, so these must stand in
// SoundStyle order: "cart" at index 3 is SoundCart.
constexpr std::array<const char*, 6> SoundStyleNames = {"infantry", "cavalry", "catapult", "cart", "sheep", "ship"};
// Also stored unshifted, so the order must follow ThreatClass. Unlike the tables that start from
// 1, this one does name its zero value, "none".
constexpr std::array<const char*, 10> ThreatClassNames = {"none",      "lightmelee",   "lightranged",  "lightmixed",
                                                          "heavy",     "phalangite",   "lightcavalry", "heavycavalry",
                                                          "catapult",  "trireme"};
// The highest skill level; a starting skill must round to at most this.
constexpr float TopSkillLevel = 4.0f;

// The index of the name in the table, or -1.
template <size_t N> int32_t IndexOf(const std::array<const char*, N>& names, std::string_view name)
{
    // The comparison is exact, case included. Callers that want to accept any case lower the text
    // first, which works because the table names are all in lower case.
    for (size_t k = 0; k < N; ++k)
        if (name == names[k])
            return static_cast<int32_t>(k);
    return -1;
}

// The text of the first child of that name; false without one.
bool ReadText(VX5ConfigNode& node, const char* key, std::string& text)
{
    // FirstChild picks the child that ReadChildString then reads, so no other search on the node
    // may come between the two calls. A present but empty element still gives true with an empty
    // text; callers that mind test for that themselves.
    if (node.FirstChild(key) == 0)
        return false;
    // Callers reuse one string for several keys, so it is emptied before each read. On the false
    // path above it still holds the text of the previous key.
    text.clear();
    node.ReadChildString(text);
    return true;
}

// The caller's string itself is lowered, so error messages built from it show the lower-cased name
// and not the spelling of the definition.
bool ReadLowerText(VX5ConfigNode& node, const char* key, std::string& text)
{
    if (!ReadText(node, key, text))
        return false;
    VX5StringToLower(text);
    return true;
}

// Gives a view into the caller's characters and copies nothing, so the result may be used only as
// long as the original text lives. A text of blanks alone comes back empty.
std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text split at the separator, each part trimmed; at most limit parts, the last one taking
// the rest.
std::vector<std::string> SplitTrimmed(std::string_view text, char separator, size_t limit)
{
    // The result has at least one part, since the remainder is added even when it is empty. With
    // limit 4, "spearman, 2, 8, 0.5, x" ends in the part "0.5, x", which ParseFloat then refuses
    // as a whole, leaving the share at its default.
    std::vector<std::string> parts;
    while (parts.size() + 1 < limit)
    {
        const size_t at = text.find(separator);
        if (at == std::string_view::npos)
            break;
        parts.emplace_back(Trimmed(text.substr(0, at)));
        // Steps over the separator as well, so the next search cannot find the same one again.
        text.remove_prefix(at + 1);
    }
    parts.emplace_back(Trimmed(text));
    return parts;
}

// The words of the text, separated by blanks; at most limit of them.
std::vector<std::string> Words(std::string_view text, size_t limit)
{
    std::vector<std::string> words;
    text = Trimmed(text);
    while (!text.empty() && words.size() < limit)
    {
        // Trimmed has left a character other than a space or tab in front, so end reaches at least
        // 1. Every round therefore takes something off the text and the loop comes to an end.
        size_t end = 0;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        words.emplace_back(text.substr(0, end));
        text = Trimmed(text.substr(end));
    }
    return words;
}

// The whole text as an integer or float; false for anything else (the field keeps its value).
bool ParseInt(const std::string& text, int32_t& value)
{
    // strtol reads nothing from an empty text and leaves end on the terminator, which the test
    // below would take for a good 0. Without this check a missing number would overwrite the
    // default.
    if (text.empty())
        return false;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // end must have reached the terminator, so "12abc" and "1.5" are refused as a whole and not
    // cut to 12 and 1. The value is written only after both tests, which lets callers ignore the
    // result and rely on their default.
    if (*end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

bool ParseFloat(const std::string& text, float& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // strtof accepts "inf" and "nan" and turns an overflow into infinity; isfinite keeps all of
    // these out of the field.
    if (*end != '\0' || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}
} // namespace

// LoadConstants uses one index for the key, the slot in consts and the Constant value, so the
// three orders must agree. For example "constinitiative" is entry 10, as ConstInitiative is. A key
// moved here alone would silently load into another constant.
const std::array<const char*, RMBrigadeType::ConstantCount> RMBrigadeType::ConstantKeys = {
    "constxpdefeat",   "consthitpoints",   "constmeleedamageperday", "constmissiledamageperthrow",
    "constmissiledefence", "constmissilerange", "constcargocapacityperunit", "constrecruitdays",
    "constcostperday", "constviewrange",   "constinitiative",         "constlogistics",
    "constheroics",    "constengineering", "constwalkspeed",          "construnspeed"};

int32_t RMBrigadeType::MoveStyleFromName(std::string_view name)
{
    // The loop covers the named styles only; "cavalry" at index 3 gives MoveCavalry, 4. An unknown
    // name falls through to MovePlain without an error, so a misspelt style shows only in how the
    // brigade moves.
    for (size_t k = 0; k < MoveStyleNames.size(); ++k)
        if (VX5StringEqualsNoCase(name, MoveStyleNames[k]))
            return static_cast<int32_t>(k + 1);
    return MovePlain;
}

RMBrigadeType::RMBrigadeType(VX5App* application, VX5ConfigNode* node) : VX5EntityBaseType(application, node)
{
    // The defaults of the fields are already in place when the body runs, so Load has to write
    // only what the definition names. If it raises, the construction fails and no half-read type
    // is left behind.
    if (node != nullptr)
        Load(*node);
}

RMBrigade* RMBrigadeType::CreateInstance()
{
    // The new brigade is handed this type, whose composition it borrows, so the type has to
    // outlive it.
    return new RMBrigade(this);
}

VX5EntityBase* RMBrigadeType::CreateEntity()
{
    return CreateInstance();
}

bool RMBrigadeType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

VX5EntityBaseType* RMBrigadeType::FindEntityType(const VX5EntitySpec& spec) const
{
    // Without an application or an entity manager the answer is null, the same as for an unknown
    // type. ReadFormations and ReadComposition turn that into their exceptions, so a definition
    // with formation or unit lines needs both to be present.
    const VX5App* application = GetApplication();
    const VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    return entities != nullptr ? entities->FindType(spec, VX5EntityBaseType::ClassId) : nullptr;
}

bool RMBrigadeType::Load(VX5ConfigNode& node)
{
    // The four passes search the node independently, each placing it anew, so their order decides
    // mainly which error is reported first. Fields are stored as they are read: after an exception
    // the earlier ones keep their new values. ReadComposition appends to unit, so loading the same
    // type twice would list the composition twice.
    ReadFormations(node);
    ReadEnumerations(node);
    ReadTypedKeys(node);
    ReadComposition(node);
    return true;
}

void RMBrigadeType::ReadFormations(VX5ConfigNode& node)
{
    std::string text;
    // Starts the walk from the first child, wherever an earlier search left the node.
    node.Rewind();
    while (node.NextChild("formation") != 0)
    {
        // Three words: the formation kind, the entity class and type; words past them are left.
        text.clear();
        node.ReadChildString(text);
        std::vector<std::string> words = Words(text, 3);
        // Pads a short line with empty strings, so words[0] to words[2] can be read without a
        // check. A line with only the kind then fails in the entity look-up with the ordinary
        // message.
        words.resize(3);
        const VX5EntitySpec spec{.className = words[1], .typeName = words[2]};
        VX5EntityBaseType* type = FindEntityType(spec);
        const int32_t kind = RMFormationFromName(words[0]);
        if (type == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Formation entity not found (%s, %s)", spec.className.c_str(),
                                                    spec.typeName.c_str()));
        // Kind 0 means no formation, so usable kinds run from 1 to 17 and formation[0] is never
        // filled here. The bounds also guard the array index below.
        if (kind <= 0 || kind >= static_cast<int32_t>(FormationKindCount))
            VX5_THROW(VX5Exception, VX5FormatString("Unrecognized formation %s", words[0].c_str()));
        // A second line of the same kind replaces the first. Kinds without a line stay null.
        formation[static_cast<size_t>(kind)] = type;
    }
    if (ReadText(node, "defaultformation", text))
    {
        // Without the key the default stays 1, the first real kind.
        defaultformation = RMFormationFromName(text);
        if (defaultformation <= 0)
            VX5_THROW(VX5Exception, VX5FormatString("Unrecognized default formation %s", text.c_str()));
    }
}

void RMBrigadeType::ReadEnumerations(VX5ConfigNode& node)
{
    std::string text;
    if (ReadLowerText(node, "soundstyle", text))
    {
        soundstyle = IndexOf(SoundStyleNames, text);
        if (soundstyle < 0)
            VX5_THROW(VX5Exception, VX5FormatString("Unrecognized brigade sound style: %s", text.c_str()));
    }
    // There is no branch for the staggered style: that word, like any unknown one, leaves the
    // field at its StanceStaggered default.
    if (ReadText(node, "stancechangestyle", text))
    {
        if (VX5StringEqualsNoCase(text, "unison"))
            stancechangestyle = StanceUnison;
        else if (VX5StringEqualsNoCase(text, "rows"))
            stancechangestyle = StanceRows;
    }
    if (ReadText(node, "movestyle", text))
        movestyle = MoveStyleFromName(text);
    // The article is the one key that a definition must have. An element that is there but empty
    // counts as missing.
    if (!ReadText(node, "article", text) || text.empty())
        VX5_THROW(VX5Exception, L"All brigades must have a valid article defined.");
    article = VX5Language::FindTable(VX5LanguageGameTable).FindIndex(text);
    if (ReadLowerText(node, "threatclass", text))
    {
        threatclass = IndexOf(ThreatClassNames, text);
        if (threatclass < 0)
            VX5_THROW(VX5Exception, VX5FormatString("Unknown threat class %s", text.c_str()));
    }
    if (ReadText(node, "subclass", text))
    {
        const int32_t found = IndexOf(SubclassNames, text);
        if (found < 0)
            VX5_THROW(VX5Exception, VX5FormatString("Unknown brigade subclass: %s", text.c_str()));
        // Shifted by one because 0 is SubclassNone: "worker" at index 1 becomes SubclassWorker, 2.
        subclass = found + 1;
    }
}

void RMBrigadeType::ReadTypedKeys(VX5ConfigNode& node)
{
    // These helpers keep one rule for all the keys below: the field is touched only when its child
    // exists. The default in the class declaration therefore stands for every definition that
    // leaves the key out, and changing a default there changes all of those types.
    const auto flag = [&node](const char* key, bool& value)
    {
        if (node.FirstChild(key) != 0)
            node.ReadChildBool(value);
    };
    const auto integer = [&node](const char* key, int32_t& value)
    {
        if (node.FirstChild(key) != 0)
            node.ReadChildInts(&value, 1);
    };
    const auto real = [&node](const char* key, float& value)
    {
        if (node.FirstChild(key) != 0)
            node.ReadChildFloats(&value, 1);
    };
    const auto spec = [&node](const char* key, VX5EntitySpec& value)
    {
        if (node.FirstChild(key) != 0)
            node.ReadClassAndType(value);
    };
    const auto text = [&node](const char* key, std::string& value)
    {
        if (node.FirstChild(key) != 0)
            node.ReadChildString(value);
    };
    flag("permadeath", permadeath);
    integer("basenumunits", basenumunits);
    integer("reinforcesize", reinforcesize);
    integer("maxreinforcements", maxreinforcements);
    integer("unitpointcost", unitpointcost);
    text("buildcommandent", buildcommandent);
    integer("containerorder", containerorder);
    real("unitcargosize", unitcargosize);
    flag("carrycargo", carrycargo);
    flag("carrytroops", carrytroops);
    flag("consumesupplies", consumesupplies);
    flag("capturable", capturable);
    spec("supplydeathpile", supplydeathpile);
    spec("oredeathpile", oredeathpile);
    flag("waterunit", waterunit);
    flag("earnxp", earnxp);
    flag("disbandable", disbandable);
    flag("usemorale", usemorale);
    flag("surrenderinmelee", surrenderinmelee);
    flag("surrenderimmediately", surrenderimmediately);
    flag("alwaysswarm", alwaysswarm);
    flag("cansprint", cansprint);
    flag("canchangeformation", canchangeformation);
    flag("buildcaptorfaction", buildcaptorfaction);
    real("groupposrank", groupposrank);
    real("rearguardrank", rearguardrank);
    integer("portraitslot", portraitslot);
    text("portraitfile", portraitfile);
    spec("portraitsprite", portraitsprite);
    flag("keepnativecolour", keepnativecolour);
    // Reads both numbers into the array in one call, so the count passed has to be the size of the
    // array.
    if (node.FirstChild("faceslot") != 0)
        node.ReadChildInts(faceslot.data(), static_cast<uint32_t>(faceslot.size()));
    spec("miniatureent", miniatureent);
    real("miniatureradius", miniatureradius);
    real("siegeweight", siegeweight);
}

void RMBrigadeType::ReadComposition(VX5ConfigNode& node)
{
    std::string text;
    node.Rewind();
    while (node.NextChild("unit") != 0)
    {
        // "name, minimum, maximum, share": split at the commas, each part trimmed; a number that
        // is missing or does not read keeps its default.
        text.clear();
        node.ReadChildString(text);
        // The limit of 4 matches the fields of a line. "hoplite, 5, , 0.5" gives minimum 5,
        // maximum left at 0, which means no limit, and share 0.5.
        std::vector<std::string> parts = SplitTrimmed(text, ',', 4);
        // Missing parts become empty strings, which both parsers refuse, so "hoplite" alone is a
        // valid line with all numbers at 0.
        parts.resize(4);
        CompositionEntry entry;
        entry.unitType = FindEntityType({.className = "unit", .typeName = parts[0]});
        if (entry.unitType == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Unknown unit type in brigade composition: %s.", parts[0].c_str()));
        ParseInt(parts[1], entry.minimum);
        ParseInt(parts[2], entry.maximum);
        ParseFloat(parts[3], entry.share);
        // Lines are kept in the order of the definition, and a repeated unit type gets an entry of
        // its own.
        unit.push_back(entry);
    }
}

void RMBrigadeType::LoadConstants(VX5ConfigNode& element)
{
    // The expression manager is fetched up front but missed only when a constant has text to read.
    // An element without any such text passes even without an application.
    const VX5App* application = GetApplication();
    const VX5ExpressionManager* expressions = application != nullptr ? application->GetExpressionManager() : nullptr;
    // Every value is worked out before any is stored, so a refused element changes nothing.
    std::array<float, ConstantCount> read = consts;
    for (uint32_t k = 0; k < ConstantCount; ++k)
    {
        const char* key = ConstantKeys[k];
        std::string text;
        if (!ReadText(element, key, text) || text.empty())
            continue;
        if (expressions == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("No expression manager to read the brigade constant %s.", key));
        // The parsed expression belongs to this round and is freed at its end, also when one of
        // the tests below raises.
        const std::unique_ptr<VX5ExpressionNode> chain(expressions->Parse(text));
        // Evaluated with no context objects. A text that gives no expression counts as 0 and is
        // stored as 0, not skipped.
        const float value = chain != nullptr ? chain->Evaluate(nullptr, nullptr) : 0.0f;
        if (!std::isfinite(value))
            VX5_THROW(VX5Exception,
                      VX5FormatString("Bad value %g of \"%s\" in the constants of the brigade type %s: it must be a "
                                      "finite number.",
                                      static_cast<double>(value), key, GetSpec().typeName.c_str()));
        // A brigade's starting skill is the value rounded; a level past the top would make every
        // later bonus look-up fail, so it is refused here.
        if (k >= ConstInitiative && k <= ConstEngineering && std::floor(value + 0.5f) > TopSkillLevel)
            VX5_THROW(VX5Exception,
                      VX5FormatString("The starting skill \"%s\" of the brigade type %s is %g, above the top "
                                      "skill level 4.",
                                      key, GetSpec().typeName.c_str(), static_cast<double>(value)));
        // By now a skill constant, index 10 to 13, has passed the rounding test: 4.4 is let
        // through because floor(4.9) is 4, while 4.5 is refused because floor(5.0) is 5. The value
        // is stored as it was read, not rounded.
        read[k] = value;
    }
    // The one write to the type. As read began as a copy of consts, constants without a key keep
    // the values they had.
    consts = read;
}
