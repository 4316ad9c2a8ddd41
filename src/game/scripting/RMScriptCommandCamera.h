// RMScriptCommandCamera: the script command "cameramove", which flies or jumps the strategy camera to points
// and brigades.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/types/VX5Vector.h"

#include <limits>
#include <string>
#include <vector>

class RMGame;

/*
 * "cameramove [-move x y]... [-unit tag]... [-zoom z] [-angle a] [-instant]": the camera goes to
 * the centre of the "-move" points and the brigades whose script tags the "-unit" options name
 * (a tag that finds no brigade is skipped), or stays on its focus when nothing is given. "-zoom"
 * is a linear zoom position (the actual zoom is the camera's zoom base to that power); without it
 * the zoom, and without "-angle" the angle, stay as they are. The move is an animated jump, or
 * instant with "-instant". A move the camera refuses (it is locked) is no failure.
 *
 * No game: CannotAct; no scene: the no-scene failure.
 */
class RMScriptCommandCamera : public VX5ScriptCommand
{
public:
    // What an option that was not given holds; a script cannot write it.
    static constexpr float Unset = std::numeric_limits<float>::infinity();

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The centre of the points and of the brigades found, or the fallback when there are none.
    VX5Vector Target(const RMGame& game, const VX5Vector& fallback) const;

private:
    std::vector<VX5Vector> m_points;
    std::vector<std::string> m_units;
    float m_zoom = Unset;
    float m_angle = Unset;
    bool m_instant = false;
};
