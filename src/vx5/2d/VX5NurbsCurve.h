// VX5NurbsCurve: a rational B-spline curve over control points of a vector type, its evaluation and document
// form.
#pragma once

#include "vx5/2d/VX5BSpline.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5BoundSerializerEnum.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The knot rules by their document names.
enum class VX5NurbsCurveType : uint32_t
{
    Uniform = VX5BSpline::Uniform,  // "uniform"
    Endpoint = VX5BSpline::Clamped, // "endpoint"
    Bezier = VX5BSpline::Piece,     // "bezier": pieces of degree p sharing their end points
};

template <> class VX5BoundSerializer<VX5NurbsCurveType> : public VX5BoundSerializerEnum<VX5NurbsCurveType>
{
public:
    VX5BoundSerializer(VX5NurbsCurveType* object,
                       std::unique_ptr<VX5Serializer<VX5NurbsCurveType>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{VX5NurbsCurveType::Uniform, "uniform"},
                                  {VX5NurbsCurveType::Endpoint, "endpoint"},
                                  {VX5NurbsCurveType::Bezier, "bezier"}})
    {
    }
};

/*
 The control points (T has x, y and for 3-D points z; it adds, subtracts and scales by a float)
 with the weights, degree p and knot rule of the base. For the bezier rule point 0 is a handle
 that is never used and piece s runs over the points p·s + 1 … p·s + p + 1, so n points make
 ⌊(n − 2)/p⌋ pieces; the other rules run the parameter over the knots p … n.

 The document form is the children "degree", "type" ("uniform", "endpoint", "bezier"), one
 "weight" per weight and one "point" per control point, written in that order and read in any.
 Load raises the serializers' errors for a value that does not read or a type name outside the
 three; Problem names what keeps a loaded curve from being evaluated.
*/
template <class T> class VX5NurbsCurve : public VX5BSpline
{
public:
    // The basis costs 2^p steps a value: higher degrees would take a path file's load for ever.
    static constexpr uint32_t MaxDegree = 10;

    VX5NurbsCurveType GetType() const { return static_cast<VX5NurbsCurveType>(GetKnotMode()); }
    void SetType(VX5NurbsCurveType type) { SetKnotMode(static_cast<uint32_t>(type)); }

    void Load(const VX5XMLTree& element)
    {
        weights.clear();
        points.clear();
        uint32_t degree = GetDegree();
        VX5NurbsCurveType type = GetType();
        if (element.FindChild(L"degree", false) != nullptr)
            VX5Serializer<uint32_t>().Bind(degree)->LoadChildren(L"degree", element);
        if (element.FindChild(L"type", false) != nullptr)
            VX5Serializer<VX5NurbsCurveType>().Bind(type)->LoadChildren(L"type", element);
        for (const VX5XMLElement* child : element.GetChildren())
        {
            const VX5XMLTree* tree = child->AsTree();
            if (tree == nullptr)
                continue;
            if (tree->GetName() == L"weight")
            {
                float weight = 0.0f;
                VX5Serializer<float>().Bind(weight)->LoadFrom(*tree);
                weights.push_back(weight);
            }
            else if (tree->GetName() == L"point")
            {
                T point{};
                VX5Serializer<T>().Bind(point)->LoadFrom(*tree);
                points.push_back(point);
            }
        }
        SetDegree(degree);
        SetType(type);
    }

    void Save(VX5XMLTree& element) const
    {
        uint32_t degree = GetDegree();
        VX5NurbsCurveType type = GetType();
        VX5Serializer<uint32_t>().Bind(degree)->SaveChild(L"degree", element);
        VX5Serializer<VX5NurbsCurveType>().Bind(type)->SaveChild(L"type", element);
        for (float weight : weights)
            VX5Serializer<float>().Bind(weight)->SaveChild(L"weight", element);
        for (T point : points)
            VX5Serializer<T>().Bind(point)->SaveChild(L"point", element);
    }

    // What keeps the curve from being evaluated, as a sentence; empty for a sound curve.
    std::string Problem() const
    {
        const size_t n = points.size();
        const uint32_t p = GetDegree();
        if (weights.size() != n)
            return std::to_string(weights.size()) + " weights for " + std::to_string(n) + " points.";
        if (p > MaxDegree)
            return "degree " + std::to_string(p) + " is above " + std::to_string(MaxDegree) + ".";
        if (GetType() == VX5NurbsCurveType::Bezier && p == 0)
            return "a bezier curve needs a degree of at least 1.";
        const size_t least = GetType() == VX5NurbsCurveType::Bezier ? 2 : std::max<size_t>(p, 1);
        if (n < least)
            return std::to_string(n) + " points are too few for degree " + std::to_string(p) + ".";
        for (size_t i = 0; i < n; ++i)
            if (!std::isfinite(weights[i]) || !IsFinite(points[i]))
                return "point " + std::to_string(i) + " or its weight is not a finite number.";
        // Only positive weights keep the rational sum's divisor above 0 everywhere on the curve.
        for (size_t i = 0; i < n; ++i)
            if (!(weights[i] > 0.0f))
                return "weight " + std::to_string(i) + " is not above 0.";
        return std::string();
    }

    // The number of knot spans the parameter runs over: for bezier p times the pieces, else n − p.
    uint32_t GetSpanCount() const
    {
        const uint32_t n = static_cast<uint32_t>(points.size());
        const uint32_t p = GetDegree();
        if (GetType() == VX5NurbsCurveType::Bezier)
            return p * ((n - 2) / p);
        return n - p;
    }

    // The point at parameter u from 0 to 1 (the curve must have no Problem). For bezier u = 1
    // falls at the start of the piece after the last, the curve's last passed-through point.
    T PointAt(float u) const
    {
        const uint32_t n = static_cast<uint32_t>(points.size());
        const uint32_t p = GetDegree();
        if (GetType() != VX5NurbsCurveType::Bezier)
        {
            const float first = static_cast<float>(GetKnot(p, 0));
            const float t = first + u * (static_cast<float>(GetKnot(n, 0)) - first);
            return Sum(0, n, t, 0);
        }
        const uint32_t k = GetSpanCount();
        const uint32_t q = static_cast<uint32_t>(static_cast<float>(k) * u);
        const uint32_t j = p * (q / p);
        // Without a piece (k = 0) the only point is the start of the first.
        const float t = k > 0 ? static_cast<float>(k) / static_cast<float>(p) *
                                    (u - static_cast<float>(j) / static_cast<float>(k))
                              : 0.0f;
        return Sum(j + 1, std::min(j + p + 2, n), t, j + 1);
    }

    std::vector<T> points;

private:
    static bool IsFinite(const T& point)
    {
        if constexpr (requires { point.z; })
            return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
        else
            return std::isfinite(point.x) && std::isfinite(point.y);
    }

    // The sum of R(i, t, offset)·P(i) over first ≤ i < last, the denominator over every weight.
    T Sum(uint32_t first, uint32_t last, float t, uint32_t offset) const
    {
        const uint32_t p = GetDegree();
        const auto basisAt = [&](uint32_t i)
        {
            // Outside the knots i … i + p + 1 the basis is 0; the recursion is not walked there.
            const float low = static_cast<float>(GetKnot(i, offset));
            const float high = static_cast<float>(GetKnot(i + p + 1, offset));
            return t < low || t > high ? 0.0f : Basis(i, p, t, offset);
        };
        float denominator = 0.0f;
        for (uint32_t k = 0; k < weights.size(); ++k)
            denominator += weights[k] * basisAt(k);
        T result{};
        if (denominator == 0.0f)
            return result;
        for (uint32_t i = first; i < last; ++i)
        {
            const float basis = weights[i] * basisAt(i) / denominator;
            if (basis != 0.0f)
                result = result + points[i] * basis;
        }
        return result;
    }
};
