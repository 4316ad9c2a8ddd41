// CameraLogicPath: loading a camera path document into the flight's tables, and the flight step.
#include "game/camera/CameraLogicPath.h"

#include "vx5/2d/VX5NurbsCurve.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>

namespace
{
constexpr uint32_t SamplesPerSpan = 50;
// How far from the origin a sample of a curve may lie. The flight squares and sums the samples'
// differences, which overflow a float long before the samples themselves do; a bound far beyond any
// map keeps every step finite.
constexpr float SampleReach = 1.0e6f;

std::wstring CurvePrefix(const wchar_t* name)
{
    return L"Camera path '" + std::wstring(name) + L"': ";
}

void CheckReach(std::initializer_list<float> components, const wchar_t* name)
{
    for (const float value : components)
        if (!(std::fabs(value) <= SampleReach))
            VX5_THROW(VX5Exception, CurvePrefix(name) + L"the curve reaches beyond " +
                                        std::to_wstring(static_cast<int64_t>(SampleReach)) + L" from the origin.");
}

// The curve of the root's child of that name, checked for what the sampling needs.
template <class T> VX5NurbsCurve<T> LoadCurve(const VX5XMLTree& root, const wchar_t* name)
{
    const std::wstring prefix = CurvePrefix(name);
    const VX5XMLTree* element = root.FindChild(name, false);
    if (element == nullptr)
        VX5_THROW(VX5Exception, prefix + L"the curve is missing.");
    VX5NurbsCurve<T> curve;
    try
    {
        curve.Load(*element);
    }
    catch (const VX5Exception& error)
    {
        VX5_THROW(VX5Exception, prefix + error.GetMessage());
    }
    catch (const std::bad_cast& error)
    {
        // A number that does not read (one beyond the float range among them).
        VX5_THROW(VX5Exception, prefix + VX5ToWide(error.what()));
    }
    const std::string problem = curve.Problem();
    if (!problem.empty())
        VX5_THROW(VX5Exception, prefix + VX5ToWide(problem));
    return curve;
}

// 50 samples a span by arc length from the curve's start; a zero-length step shares its key.
CameraLogic::ActionPath::PathTable SamplePath(const VX5NurbsCurve<VX5Vector3D>& curve, const wchar_t* name)
{
    const uint32_t count = SamplesPerSpan * curve.GetSpanCount();
    CameraLogic::ActionPath::PathTable table;
    VX5Vector3D previous = curve.PointAt(0.0f);
    CheckReach({previous.x, previous.y, previous.z}, name);
    table[0.0f] = previous;
    float length = 0.0f;
    for (uint32_t i = 1; i <= count; ++i)
    {
        const VX5Vector3D point = curve.PointAt(static_cast<float>(i) / static_cast<float>(count));
        CheckReach({point.x, point.y, point.z}, name);
        length += VX5Vector3D::Distance(point, previous);
        table[length] = point;
        previous = point;
    }
    return table;
}

// 50 samples a span keyed by their time, and the curve's end; an equal time keeps the later.
CameraLogic::ActionPath::TimingTable SampleTiming(const VX5NurbsCurve<VX5Vector>& curve, const wchar_t* name)
{
    const uint32_t count = SamplesPerSpan * curve.GetSpanCount();
    CameraLogic::ActionPath::TimingTable table;
    for (uint32_t i = 0; i < count; ++i)
    {
        const VX5Vector point = curve.PointAt(static_cast<float>(i) / static_cast<float>(count));
        CheckReach({point.x, point.y}, name);
        table[point.x] = point;
    }
    const VX5Vector end = curve.PointAt(1.0f);
    CheckReach({end.x, end.y}, name);
    table[end.x] = end;
    return table;
}

template <class T> void LoadOptional(const VX5XMLTree& root, const wchar_t* name, T& value)
{
    if (root.FindChild(name, false) == nullptr)
        return;
    try
    {
        VX5Serializer<T>().Bind(value)->LoadChildren(name, root);
    }
    // A value that does not read is the document's fault, named like a curve's: numbers fail
    // their cast, words that are no truth value raise the reader's own error.
    catch (const std::bad_cast& error)
    {
        VX5_THROW(VX5Exception, L"Camera path '" + std::wstring(name) + L"': " + VX5ToWide(error.what()));
    }
    catch (const VX5Exception& error)
    {
        VX5_THROW(VX5Exception, L"Camera path '" + std::wstring(name) + L"': " + error.GetMessage());
    }
}
} // namespace

void CameraLogic::LoadCameraPath(const VX5XMLTree& root)
{
    auto action = std::make_unique<ActionPath>(*this);
    LoadOptional(root, L"StartBlend", action->startBlend);
    LoadOptional(root, L"EndBlend", action->endBlend);
    LoadOptional(root, L"UseCameraPosAsOrigin", action->useCameraPosAsOrigin);
    action->cameraTable = SamplePath(LoadCurve<VX5Vector3D>(root, L"CameraPath"), L"CameraPath");
    action->targetTable = SamplePath(LoadCurve<VX5Vector3D>(root, L"TargetPath"), L"TargetPath");
    action->cameraTimingTable = SampleTiming(LoadCurve<VX5Vector>(root, L"CameraIPO"), L"CameraIPO");
    action->targetTimingTable = SampleTiming(LoadCurve<VX5Vector>(root, L"TargetIPO"), L"TargetIPO");
    ClearActions(0);
    AddAction(action.release());
}

bool CameraLogic::ActionPath::Update(float, RMEntityWorldScene*)
{
    if (elapsed == 0.0f)
        startPosition = m_camera.GetCameraPosition();
    return true;
}

bool CameraLogic::ActionPath::LateUpdate(float frameTime, RMEntityWorldScene*)
{
    elapsed += frameTime;
    const float cameraEnd = cameraTimingTable.rbegin()->first;
    const float targetEnd = targetTimingTable.rbegin()->first;
    const float end = std::max(cameraEnd, targetEnd);
    const float cameraFraction = Lookup(cameraTimingTable, std::min(elapsed, cameraEnd)).y;
    const float targetFraction = Lookup(targetTimingTable, std::min(elapsed, targetEnd)).y;
    VX5Vector3D camera = Lookup(cameraTable, cameraFraction * cameraTable.rbegin()->first);
    VX5Vector3D target = Lookup(targetTable, targetFraction * targetTable.rbegin()->first);
    if (useCameraPosAsOrigin)
    {
        const VX5Vector3D offset = cameraTable.begin()->second - startPosition;
        camera -= offset;
        target.x -= offset.x;
        target.y -= offset.y;
    }
    // A target straight above or below the camera gives no direction: the camera keeps its own,
    // since a camera without a heading could not be pointed.
    const VX5Vector look(target.x - camera.x, target.y - camera.y);
    if (look.x != 0.0f || look.y != 0.0f)
        m_camera.SetHeading(look.Normalized(), std::atan2(look.y, look.x));
    const VX5Vector heading = m_camera.GetHeading();
    float zoom = 0.0f;
    if (!ZoomForHeight(camera.z, zoom))
        return false;
    const float distance = m_camera.ZoomPathPoint(zoom).x;
    m_camera.SetFocusAndZoom(VX5Vector(camera.x + distance * heading.x, camera.y + distance * heading.y),
                             zoom);
    return elapsed < end;
}

bool CameraLogic::ActionPath::ZoomForHeight(float height, float& zoom) const
{
    const std::string file = VX5ToNarrow(CameraLogic::ConfigPath);
    const VX5PathSegment* path = m_camera.GetZoomPath();
    const float length = path != nullptr ? path->GetChainLength() : 0.0f;
    if (!(length > 0.0f))
    {
        VX5WriteLog("The camera path's flight ends: '" + file + "' gives no zoom path to fly by.");
        return false;
    }
    const auto heightAt = [&](float s) { return m_camera.ZoomPathPoint(s).y; };
    if (height < heightAt(0.0f))
    {
        zoom = 0.0f;
        return true;
    }
    float low = 0.0f;
    float high = length;
    for (uint32_t widening = 0; heightAt(high) < height; ++widening)
    {
        if (widening == SearchLimit)
        {
            VX5WriteLog("The camera path's flight ends: the zoom path of '" + file +
                        "' never reaches height " + std::to_string(height) + ".");
            return false;
        }
        low = high;
        high += length;
    }
    float s = low;
    for (uint32_t halving = 0; halving < SearchLimit; ++halving)
    {
        s = low + (high - low) * 0.5f;
        const float difference = heightAt(s) - height;
        if (difference < 0.0f)
            low = s;
        else
            high = s;
        if (std::fabs(difference) <= SearchTolerance)
            break;
    }
    zoom = s;
    return true;
}
