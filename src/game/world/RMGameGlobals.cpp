// RMGame: reading the rules file "globals.xnt" in its fixed order.
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/world/RMGameKeys.h"
#include "game/world/RMGameRules.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
// Read, binary.
constexpr uint32_t ReadFlags = 5;
constexpr uint32_t ParticleClassId = VX5FourCC("PSYS");

// Entry i is read into m_tagSpecs[i], so the order here fixes which slot a key fills, and the
// table needs an entry for each slot.
constexpr const char* TagKeys[] = {"tagbackground", "tagicon",      "tagarrow",      "tagtext",      "tagprogressbar",
                                   "tagbuttonclose", "tagbuttonset", "taggearlarge", "taggearsmall"};
// Paired by position with m_markerSpecs, in the same way as the tag keys.
constexpr const char* MarkerKeys[] = {"miniaturebaseent", "questpillarbaseent", "questpillartopent",
                                      "questpillarsegmentent", "queststar1", "queststar2", "queststar3"};
// Entry i lands in cell i + 1 of a difficulty row, and AISetting reads it back by the same index.
// Moving a key changes which setting its index returns.
constexpr const char* AISettingKeys[RMGame::AISettingCount] = {
    "mindefensivethreatratio", "raidthreatratio",       "minraidtargetdelay",     "minoffensegoaldelay",
    "maxprimaryoffensegoals",  "minprimarytargetdelay", "minsecondarytargetdelay"};

// The type name stands before the class name here, the reverse of the order in which
// LookUpRuleTypes hands them to its lookup. The position in the table below is the index into
// g_particleTypes.
struct ParticleType
{
    const char* typeName;
    const char* className;
};
constexpr ParticleType ParticleTypes[RMParticleTypeCount] = {
    {"bloodparticles", "bloodparticles"},        {"brigadedustparticles", "dustparticles"},
    {"idlewaveparticles", "waveparticles"},      {"shipmovementwaveparticles", "waveparticles"},
    {"movementwaveparticles", "waveparticles"}, {"splashparticles", "splashparticles"}};

// What a rule value must be: later steps divide by the day length and the year, count with the
// selection distances and the AI's delays, and turn floats into integers; a zero, a negative
// where none is meant, or the infinity or NaN of an expression dividing by zero would only show long
// after the file was read, as endless game days or a NaN season.
enum class RuleRange
{
    Finite,      // any finite number
    NotNegative, // finite and at least 0
    Positive     // finite and above 0
};

// Refuses a value outside its range with an error that names the key and the rules file.
void RequireRuleValue(const char* key, float value, RuleRange range)
{
    // The finite test comes first and holds for every range, so NaN and infinity are refused even
    // where any number will do. A 0 passes NotNegative but fails Positive; -3 passes Finite alone.
    const bool inRange = std::isfinite(value) && (range == RuleRange::Finite ||
                                                  (range == RuleRange::NotNegative && value >= 0.0f) ||
                                                  (range == RuleRange::Positive && value > 0.0f));
    if (inRange)
        return;
    const char* wanted = range == RuleRange::Positive      ? "a finite number above 0"
                         : range == RuleRange::NotNegative ? "a finite number not below 0"
                                                           : "a finite number";
    VX5_THROW(VX5Exception, VX5FormatString("Bad value %g of \"%s\" in the rules file %s: it must be %s.",
                                            static_cast<double>(value), key,
                                            VX5ToNarrow(RMGame::GlobalsFile).c_str(), wanted));
}

// The typed reads of one key: the first child of that name, or nothing when there is none.
class GlobalsReader
{
public:
    // The reader keeps a reference to the root and moves its current child, so the root must
    // outlive it. The expression manager may be null; expressions then count as 0.
    GlobalsReader(VX5ConfigNode& root, const VX5ExpressionManager* expressions)
        : m_root(root), m_expressions(expressions)
    {
    }

    void Spec(const char* key, VX5EntitySpec& spec)
    {
        // FirstChild makes the match the root's current child, and the read on the next line works
        // on that child. The two must stay together. Without a match the spec keeps its value.
        if (m_root.FirstChild(key))
            m_root.ReadClassAndType(spec);
    }
    // The value is checked before it replaces the current one.
    void Float(const char* key, float& value, RuleRange range)
    {
        // Starting from the current value means that a read which writes nothing checks and stores
        // the old number again.
        float read = value;
        if (!m_root.FirstChild(key))
            return;
        m_root.CurrentChild()->ReadValue(&read, VX5ValueKindFloat, 4, 1);
        RequireRuleValue(key, read, range);
        value = read;
    }
    // The key's text, taken as it stands (an empty text clears it).
    void Text(const char* key, std::wstring& text)
    {
        if (!m_root.FirstChild(key))
            return;
        std::string read;
        m_root.ReadChildString(read);
        text = VX5ToWide(read);
    }
    void Colour(const char* key, VX5Colour& colour)
    {
        // Filled from the current colour, so a component that the read does not write keeps its
        // old value.
        float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
        if (!m_root.FirstChild(key) || !m_root.ReadColor(rgba))
            return;
        // All four components are checked before the colour changes, so one bad component leaves
        // the whole colour as it was. Only finiteness is asked; there is no upper limit.
        for (float component : rgba)
            RequireRuleValue(key, component, RuleRange::Finite);
        colour = VX5Colour(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
    // The expression's value, evaluated with no variables; 0 for an empty one or one with no value.
    void Expression(const char* key, float& value)
    {
        if (!m_root.FirstChild(key))
            return;
        std::string text;
        m_root.ReadChildString(text);
        // A key that is present but empty therefore sets the value to 0, while a key that is
        // absent has already returned and keeps the old value.
        float result = 0.0f;
        if (!text.empty() && m_expressions != nullptr)
        {
            // The parsed nodes are owned here and freed once the value is taken, also when
            // evaluation throws.
            const std::unique_ptr<VX5ExpressionNode> chain(m_expressions->Parse(text));
            if (chain != nullptr)
                result = chain->Evaluate(nullptr, nullptr);
        }
        RequireRuleValue(key, result, RuleRange::Finite);
        value = result;
    }
    // The text of the key; false, the value left as it was, when the file lacks the key.
    bool Text(const char* key, std::string& value)
    {
        if (!m_root.FirstChild(key))
            return false;
        m_root.ReadChildString(value);
        return true;
    }
    // Calls read with every child of that name, in file order.
    template <class Read> void Each(const char* key, const Read& read)
    {
        // Earlier lookups leave the current child anywhere in the list, so the walk starts over.
        // The callback runs while its node is the root's current child, and some callbacks read
        // through the parent for that reason; a callback that moved the root on would disturb the
        // walk.
        m_root.Rewind();
        while (m_root.NextChild(key))
            read(*m_root.CurrentChild());
    }

private:
    VX5ConfigNode& m_root;
    const VX5ExpressionManager* m_expressions;
};

// The campaign's figures; a key the file lacks keeps what is there.
void ReadCampaignFigures(GlobalsReader& read)
{
    // The text is filled with the present name first, because the read leaves it alone when the
    // key is missing and the result is written back either way.
    std::string text = VX5ToNarrow(g_campaignFigures.capitalCity);
    read.Text("capitalcity", text);
    g_campaignFigures.capitalCity = VX5ToWide(text);
    text = VX5ToNarrow(g_campaignFigures.kingBrigade);
    read.Text("kingbrigade", text);
    g_campaignFigures.kingBrigade = VX5ToWide(text);
    read.Text("enemyleadertip", g_campaignFigures.enemyLeaderTip);
    std::string tags;
    // The old tags are cleared only once the key is known to exist: a missing key keeps them, an
    // empty one leaves the list empty.
    if (!read.Text("enemyleadertags", tags))
        return;
    g_campaignFigures.enemyLeaderTags.clear();
    // For "king, , duke", 12 characters long, the pieces run from 0 to 4, 5 to 6 and 7 to 12. The
    // blank middle one is dropped, and start then becomes 13, which ends the loop.
    for (size_t start = 0; start <= tags.size();)
    {
        size_t end = tags.find(',', start);
        if (end == std::string::npos)
            end = tags.size();
        std::string tag = tags.substr(start, end - start);
        // For a piece of blanks only, the search finds nothing and this erases the whole text. The
        // next search then gives npos, which plus 1 wraps to 0, a valid position in an empty
        // string.
        tag.erase(0, tag.find_first_not_of(" \t"));
        tag.erase(tag.find_last_not_of(" \t") + 1);
        if (!tag.empty())
            g_campaignFigures.enemyLeaderTags.push_back(VX5ToWide(tag));
        start = end + 1;
    }
}

// The type of that spec and class id, or the error with the type's name.
VX5EntityBaseType* RequireType(const VX5EntityManager* entities, const VX5EntitySpec& spec, uint32_t classId,
                               const char* error)
{
    // A missing entity manager counts as a type not found. The error text must hold one %s for the
    // type name. Callers static_cast the result, relying on the class id they pass to match the
    // class they cast to.
    VX5EntityBaseType* type = entities != nullptr ? entities->FindType(spec, classId) : nullptr;
    if (type == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString(error, spec.typeName.c_str()));
    return type;
}

// A new mesh of that spec; null when the entity manager lacks it or it is no mesh.
std::unique_ptr<VX5EntityBase> MakeMesh(VX5EntityManager* entities, const VX5EntitySpec& spec)
{
    VX5EntityBaseType* type = entities != nullptr ? entities->FindType(spec, VX5EntityMeshType::ClassId) : nullptr;
    // Owned at once, so an entity that turns out to be no mesh is destroyed on the early return.
    std::unique_ptr<VX5EntityBase> mesh(type != nullptr ? entities->CreateFromType(type) : nullptr);
    if (dynamic_cast<VX5EntityMesh*>(mesh.get()) == nullptr)
        return nullptr;
    return mesh;
}

// The node's value as a float; fallback when it has none or its text is no number.
float FloatOf(const VX5ConfigNode& node, float fallback)
{
    // Read as text rather than as a float, so that text which is no number can be told apart and
    // answered with the fallback.
    std::string text;
    if (!node.ReadValue(&text, VX5ValueKindString, 4, 1))
        return fallback;
    try
    {
        const size_t first = text.find_first_not_of(" \t\r\n");
        const size_t last = text.find_last_not_of(" \t\r\n");
        // The cast gets the text without surrounding blanks: for " 2.5 " first is 1 and last is 3,
        // so three characters from 1 on give 2.5. Text of blanks only gives the fallback without a
        // cast.
        return first == std::string::npos ? fallback : VX5LexicalCast<float>(text.substr(first, last - first + 1));
    }
    catch (const VX5BadLexicalCast&)
    {
        return fallback;
    }
}
} // namespace

float RMGame::AISetting(const AIDifficultyRow& row, uint32_t index)
{
    // Cell 0 holds the city count, so setting 0 is in cell 1. The cells are integers carrying the
    // bits of a float, which must be reinterpreted, not converted. An index past the last setting
    // makes at() throw.
    return std::bit_cast<float>(row.at(index + 1));
}

// Returns 0 when the application, its file manager or the file is missing, and 1 otherwise, even
// if the root's load gave 0 and no rule was read. Errors thrown for bad values pass through to the
// caller. The steps after the first check rely on m_app being set.
uint32_t RMGame::LoadGlobals()
{
    VX5FileManager* files = m_app != nullptr ? m_app->GetFileManager() : nullptr;
    if (files == nullptr)
        return 0;
    const VX5ConfigFilePtr file(files->LoadFile(VX5FileReference(GlobalsFile), ReadFlags));
    if (file == nullptr)
        return 0;
    VX5ConfigNode root(m_app, "globals");
    if (root.Load(file.get(), "globals", 0) != 0)
        ReadGlobals(root);
    LookUpRuleTypes();
    return 1;
}

void RMGame::SetMarkerMesh(size_t slot, std::unique_ptr<VX5EntityBase> mesh)
{
    // Takes ownership and destroys the mesh held before. The slot is not checked, so it must be a
    // valid index.
    m_markerMeshes[slot] = std::move(mesh);
}

void RMGame::SetContentMarkerMesh(std::unique_ptr<VX5EntityBase> mesh)
{
    // The entity pointer owns the object and the mesh pointer is a typed view of it, so both must
    // change together. A null entity, or one that is no mesh, leaves the view null.
    m_contentMarkerEntity = std::move(mesh);
    m_contentMarkerMesh = dynamic_cast<VX5EntityMesh*>(m_contentMarkerEntity.get());
}

// Single settings keep their present value when the file lacks their key, whereas the campfires,
// time rates, experience levels and difficulty rows are rebuilt from nothing on each read. A bad
// value throws and ends the reading there.
void RMGame::ReadGlobals(VX5ConfigNode& root)
{
    const VX5EntityManager* entities = m_app->GetEntityManager();
    GlobalsReader read(root, m_app->GetExpressionManager());

    m_campfireSpecs.clear();
    read.Each("campfireent",
              [this](VX5ConfigNode& node)
              {
                  VX5EntitySpec spec;
                  // The parent reads the class and type of its current child, which is this node
                  // during the walk.
                  node.GetParent()->ReadClassAndType(spec);
                  m_campfireSpecs.push_back(spec);
              });
    for (size_t i = 0; i < m_tagSpecs.size(); ++i)
        read.Spec(TagKeys[i], m_tagSpecs[i]);
    read.Spec("cityminiature", g_cityMiniature);
    read.Spec("walledcityminiature", g_walledCityMiniature);
    read.Text("campaigncitytag", g_campaignCityTag);
    read.Float("maxcityseldist", m_maxCitySelDist, RuleRange::NotNegative);
    read.Float("maxunitseldist", m_maxUnitSelDist, RuleRange::NotNegative);
    read.Float("maxbuildingseldist", m_maxBuildingSelDist, RuleRange::NotNegative);
    for (size_t i = 0; i < m_markerSpecs.size(); ++i)
        read.Spec(MarkerKeys[i], m_markerSpecs[i]);
    // A rules file without the key keeps the mesh there is.
    VX5EntitySpec contentMarker;
    read.Spec("contentmarkerent", contentMarker);
    // The spec began empty, so an empty type name means that the file named no marker.
    if (!contentMarker.typeName.empty())
    {
        SetContentMarkerMesh(MakeMesh(m_app->GetEntityManager(), contentMarker));
        // Tests the view that the call above has just refreshed. A marker that is named but cannot
        // be made replaces the earlier mesh with none, and is logged rather than thrown.
        if (m_contentMarkerMesh == nullptr)
            VX5WriteLog(VX5FormatString("Content marker mesh not found: %s, %s. No content markers are drawn.",
                                        contentMarker.className.c_str(), contentMarker.typeName.c_str()));
    }
    ReadCampaignFigures(read);
    read.Colour("goodnewscolour", g_goodNewsColour);
    read.Colour("badnewscolour", g_badNewsColour);
    read.Colour("neutralnewscolour", g_neutralNewsColour);
    // Names and values are paired by index, here and for the colours below.
    for (uint32_t i = 0; i < RMRuleConstantCount; ++i)
        read.Expression(RMRuleConstantNames[i], g_ruleConstants[i]);
    for (uint32_t i = 0; i < RMRuleColourCount; ++i)
        read.Colour(RMRuleColourNames[i], g_ruleColours[i]);

    // Both start from the clock's present figures, which a missing key keeps. They are set only
    // after both have been read, so a bad year length does not leave a new day length behind.
    float msecInDay = m_gameTime.GetMsecInDay();
    float daysInYear = m_gameTime.GetDaysInYear();
    read.Float("msecinday", msecInDay, RuleRange::Positive);
    read.Float("daysinyear", daysInYear, RuleRange::Positive);
    m_gameTime.SetMsecInDay(msecInDay);
    m_gameTime.SetDaysInYear(daysInYear);
    read.Float("plantingdate", g_plantingDate, RuleRange::Finite);
    read.Float("harvestdate", g_harvestDate, RuleRange::Finite);
    read.Float("milkripedate", g_milkRipeDate, RuleRange::Finite);

    std::vector<float> rates;
    read.Each("timerate",
              [&rates](VX5ConfigNode& node)
              {
                  // A rate whose text is no number counts as 1; a rate of 0 is accepted. The rates
                  // gather in a local list, so a refused one never reaches the clock.
                  rates.push_back(FloatOf(node, 1.0f));
                  RequireRuleValue("timerate", rates.back(), RuleRange::NotNegative);
              });
    m_gameTime.SetSpeedTable(rates);
    // Without the key below, the clock's present default index is kept and set again.
    uint32_t defaultRate = m_gameTime.GetDefaultSpeedIndex();
    if (root.FirstChild("defaulttimerateindex"))
    {
        int32_t index = 0;
        root.CurrentChild()->ReadValue(&index, VX5ValueKindInt, 4, 1);
        // An index outside the rates just read falls back to 0. With four rates, 3 is kept, while
        // 4 and -1 both become 0.
        defaultRate = index >= 0 && static_cast<size_t>(index) < rates.size() ? static_cast<uint32_t>(index) : 0;
    }
    m_gameTime.SetDefaultSpeedIndex(defaultRate);
    // With no rates at all even index 0 is out of range, and the current speed index is left
    // alone.
    if (defaultRate < rates.size())
        m_gameTime.SetSpeedIndex(defaultRate);

    g_experienceLevels.clear();
    read.Each("xplevel",
              [](VX5ConfigNode& node)
              {
                  // Text that is no number counts as 0. Levels must rise strictly, so 0, 100, 100
                  // throws at the third, and rows out of order are refused rather than sorted.
                  const float level = FloatOf(node, 0.0f);
                  RequireRuleValue("xplevel", level, RuleRange::Finite);
                  if (!g_experienceLevels.empty() && level <= g_experienceLevels.back())
                      VX5_THROW(VX5Exception,
                                VX5FormatString("XP Level (%.2f) must be greater than previous level (%.2f).",
                                                static_cast<double>(level),
                                                static_cast<double>(g_experienceLevels.back())));
                  g_experienceLevels.push_back(level);
              });
    read.Each("skillcost",
              [](VX5ConfigNode& node)
              {
                  const std::string skill = node.GetAttribute("skill");
                  // The match is exact, and the place of the name in RMSkillNames selects the row
                  // of costs to fill.
                  const auto found = std::find(RMSkillNames.begin(), RMSkillNames.end(), skill);
                  if (found == RMSkillNames.end())
                      VX5_THROW(VX5Exception, VX5FormatString("Unrecognized skill in skill costs: %s", skill.c_str()));
                  std::string text;
                  node.GetParent()->ReadChildString(text);
                  std::array<int32_t, 4>& costs = g_skillCosts[static_cast<size_t>(found - RMSkillNames.begin())];
                  // Scanning stops at the first mismatch, so "10, 20" sets two costs and the other
                  // two keep their earlier numbers. Blanks after a comma are optional.
                  std::sscanf(text.c_str(), "%d, %d, %d, %d", &costs[0], &costs[1], &costs[2], &costs[3]);
              });

    // The brigade, building and faction types read their own constants, and the AI's goal kinds theirs.
    read.Each("brigadeconst",
              [&](VX5ConfigNode& node)
              {
                  // The class id given to RequireType backs the static_cast, and a missing type
                  // throws before it. The same holds for the building and faction types below.
                  static_cast<RMBrigadeType*>(
                      RequireType(entities, {.className = "brigade", .typeName = node.GetAttribute("brigadetype")},
                                  RMBrigadeType::ClassId, "Error loading brigade constants. Brigade type not found: %s"))
                      ->LoadConstants(node);
              });
    read.Each("buildingconst",
              [&](VX5ConfigNode& node)
              {
                  // Unlike brigades and factions, whose class name is fixed here, a building names
                  // its class in the file as well.
                  static_cast<RMEntityBuildingType*>(
                      RequireType(entities,
                                  {.className = node.GetAttribute("buildingclass"),
                                   .typeName = node.GetAttribute("buildingtype")},
                                  RMEntityBuildingType::ClassId,
                                  "Error loading Building constants. Building type not found: %s"))
                      ->LoadConstants(node);
              });
    read.Each("factionconst",
              [&](VX5ConfigNode& node)
              {
                  static_cast<RMEntityFactionType*>(
                      RequireType(entities, {.className = "faction", .typeName = node.GetAttribute("name")},
                                  RMEntityFactionType::ClassId,
                                  "Error loading faction constants. Faction type not found: %s"))
                      ->LoadConstants(node);
              });
    ReadAIDifficulty(root);
    // The AI's game-wide threat table from the top rows, then each goal kind's section.
    RMAIGoal::LoadThreatTable(root, RMAIGoal::GetGameThreatTable());
    read.Each("aiconst", [](VX5ConfigNode& node) { RMAIGoal::LoadTypeConstants(node); });
}

void RMGame::ReadAIDifficulty(VX5ConfigNode& root)
{
    // Emptied first, like the other lists, so that a reload does not add to an earlier file's rows.
    for (std::vector<AIDifficultyRow>& table : m_aiDifficulty)
        table.clear();
    root.Rewind();
    while (root.NextChild("aidifficulty"))
    {
        VX5ConfigNode& node = *root.CurrentChild();
        const std::string level = node.GetAttribute("level");
        // Each accepted spelling sets this again and any other throws, so the starting value is
        // never a silent default.
        Difficulty difficulty = Difficulty::Normal;
        if (level == "casual")
            difficulty = Difficulty::Casual;
        else if (level == "normal")
            difficulty = Difficulty::Normal;
        else if (level == "expert")
            difficulty = Difficulty::Expert;
        else
            VX5_THROW(VX5Exception,
                      VX5FormatString("Unknown difficulty level found when parsing ai difficulty: %s", level.c_str()));
        AIDifficultyRow row{};
        int32_t cities = 0;
        node.GetAttributeValue("numcities", &cities, VX5ValueKindInt);
        row[0] = static_cast<uint32_t>(cities);
        for (uint32_t i = 0; i < AISettingCount; ++i)
        {
            // A setting that the row leaves out is stored as 0, which passes the check below.
            // Nothing carries over from an earlier file.
            float value = 0.0f;
            if (node.FirstChild(AISettingKeys[i]))
                node.CurrentChild()->ReadValue(&value, VX5ValueKindFloat, 4, 1);
            RequireRuleValue(AISettingKeys[i], value, RuleRange::NotNegative);
            // The bits are kept as they are, so 0.5 is stored as 0x3F000000 and not rounded to 0;
            // AISetting turns them back.
            row[i + 1] = std::bit_cast<uint32_t>(value);
        }
        // Rows stay in file order within their difficulty; neither sorting nor a test for repeated
        // city counts takes place.
        m_aiDifficulty[static_cast<uint32_t>(difficulty)].push_back(row);
    }
}

// Runs after the rules whether or not any were read. A type that cannot be found is stored as null
// instead of raising an error, so users of these pointers must test them, as CreateDummyLeader
// does.
void RMGame::LookUpRuleTypes()
{
    const VX5EntityManager* entities = m_app->GetEntityManager();
    const auto find = [entities](const char* className, const char* typeName, uint32_t classId)
    {
        return entities != nullptr
                   ? entities->FindType({.className = className, .typeName = typeName}, classId)
                   : nullptr;
    };
    for (size_t i = 0; i < SpecialBrigadeTypes.size(); ++i)
        g_specialBrigadeTypes[i] = dynamic_cast<RMBrigadeType*>(
            find(SpecialBrigadeTypes[i].className, SpecialBrigadeTypes[i].typeName, RMBrigadeType::ClassId));
    m_dummyBrigadeType = dynamic_cast<RMBrigadeType*>(find("brigade", "dummy", RMBrigadeType::ClassId));
    m_waterDummyBrigadeType = dynamic_cast<RMBrigadeType*>(find("brigade", "waterdummy", RMBrigadeType::ClassId));
    // These are kept as plain entity types, with no cast to a particle class; the class id in the
    // lookup is the only filter.
    for (uint32_t i = 0; i < RMParticleTypeCount; ++i)
        g_particleTypes[i] = find(ParticleTypes[i].className, ParticleTypes[i].typeName, ParticleClassId);
}
