// RMScriptCommandPedia: the script command "pedia", which opens the encyclopedia at an article.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "pedia [article]" (default the empty name): the encyclopedia window of the game scene's dialog
 * manager opens at the game string of that name; one the string table lacks (the empty name
 * among them) shows "Page Not Found." and is no failure of the script. A game without its scene
 * raises the no-scene text. No game: CannotAct.
 */
class RMScriptCommandPedia : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_article;
};
