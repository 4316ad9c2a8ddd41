// VX5PathSegmentXML: the XML form of path segment chains, as saved games hold brigade and unit paths.
#pragma once

#include "vx5/2d/VX5PathSegment.h"

#include <memory>
#include <string>

class VX5ArcSegment;
class VX5LineSegment;
class VX5XMLTree;

// A chain is written into an element as "segmenttype" (the type character), the member list of
// its class, then "nextsegment", a child element holding the rest of the chain in the same form
// (nothing for the last segment). A line's members are "segmenttype" again, "pt1" (start), "pt2"
// (end), "len" and "dir"; an arc's "segmenttype", "pt1", "pt2", "len", "cntr", "rad", "ang1",
// "ang2", "invy" and "clkwse". Path offsets and back links are not stored: loading links each
// segment with InsertAfter, which rebuilds them. Only lines and arcs have this form: any other
// segment raises VX5Exception ("Unrecognized path segment type (%d) encountered when loading
// path.") on saving, before anything is written, and on loading, when nothing is kept. Both walk
// the chain in a loop.
namespace VX5PathSegmentXML
{
void SaveChain(const VX5PathSegment* head, VX5XMLTree& element);
// The chain held by the element; null when it has no "segmenttype".
std::unique_ptr<VX5PathSegment> LoadChain(const VX5XMLTree& element);

void SaveLine(VX5LineSegment& line, VX5XMLTree& element);
void LoadLine(VX5LineSegment& line, const VX5XMLTree& element);
void SaveArc(VX5ArcSegment& arc, VX5XMLTree& element);
void LoadArc(VX5ArcSegment& arc, const VX5XMLTree& element);

// The one character of a type ("l", "c", "a", "s", "h", "b", "e"); VX5Exception ("Unknown segment
// type '" and the number and ".") for a value outside the table.
std::wstring TypeToText(VX5PathSegment::VX5PathSegmentType type);
// By the first character only; VX5Exception ("Unknown segment type '" and that character and ".")
// for any other.
VX5PathSegment::VX5PathSegmentType TypeFromText(const std::wstring& text);
} // namespace VX5PathSegmentXML
