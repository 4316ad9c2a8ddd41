// RMPathTriangulation: the Delaunay triangulation of a point set by insertion on a quad-edge subdivision.
#include "game/units/RMPathFinder.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace
{
// Nearer than this a point is taken as one already entered, and on an edge's line as on the edge.
constexpr double Epsilon = 1e-6;
// The longest walk that locates a point; a point not found by then is left out.
constexpr uint32_t MaxLocateSteps = 500;
// An edge end point matches a point nearer than this, squared.
constexpr double MatchDistanceSquared = 0.001;
// How far the box of the points is widened before the enclosing triangle is laid around it.
constexpr double BoxMargin = 1.0;

struct Point
{
    double x;
    double y;
};

// One of the four quarter-edges of an edge: 0 and 2 are the edge's two directions, 1 and 3 its
// dual's. next is Onext, the next quarter-edge counter-clockwise about the same origin.
struct QuarterEdge
{
    uint32_t rotation = 0;
    QuarterEdge* next = nullptr;
    // The origin's point index (primal quarter-edges only).
    int32_t origin = -1;
    // The face walk's mark.
    bool visited = false;

    QuarterEdge* Rot() { return rotation < 3 ? this + 1 : this - 3; }
    QuarterEdge* InvRot() { return rotation > 0 ? this - 1 : this + 3; }
    QuarterEdge* Sym() { return rotation < 2 ? this + 2 : this - 2; }
    QuarterEdge* Onext() { return next; }
    QuarterEdge* Oprev() { return Rot()->Onext()->Rot(); }
    QuarterEdge* Dprev() { return InvRot()->Onext()->InvRot(); }
    QuarterEdge* Lnext() { return InvRot()->Onext()->Rot(); }
    QuarterEdge* Lprev() { return Onext()->Sym(); }
    int32_t Org() { return origin; }
    int32_t Dest() { return Sym()->origin; }
};

struct QuadEdge
{
    QuadEdge()
    {
        for (uint32_t k = 0; k < 4; ++k)
            quarters[k].rotation = k;
        // A new edge is its own loop about both ends and its dual's ends.
        quarters[0].next = &quarters[0];
        quarters[1].next = &quarters[3];
        quarters[2].next = &quarters[2];
        quarters[3].next = &quarters[1];
    }
    QuarterEdge quarters[4];
    uint32_t outputIndex = 0;
    // Deleted edges keep their place, so that the living ones keep their order of making.
    bool deleted = false;
};

QuadEdge& QuadOf(QuarterEdge* e)
{
    return *reinterpret_cast<QuadEdge*>(e - e->rotation);
}

double TriangleArea(const Point& a, const Point& b, const Point& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double Distance(const Point& a, const Point& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The quad-edge subdivision of the enclosing triangle and the points inserted into it.
class Subdivision
{
public:
    explicit Subdivision(std::vector<Point> points) : m_points(std::move(points))
    {
        const size_t n = m_points.size() - 3;
        QuarterEdge* a = MakeEdge(static_cast<int32_t>(n), static_cast<int32_t>(n + 1));
        QuarterEdge* b = MakeEdge(static_cast<int32_t>(n + 1), static_cast<int32_t>(n + 2));
        Splice(a->Sym(), b);
        QuarterEdge* c = MakeEdge(static_cast<int32_t>(n + 2), static_cast<int32_t>(n));
        Splice(b->Sym(), c);
        Splice(c->Sym(), a);
        m_start = a;
    }

    void Insert(int32_t site)
    {
        const Point& x = m_points[site];
        QuarterEdge* e = Locate(x);
        if (e == nullptr || Distance(x, At(e->Org())) < Epsilon || Distance(x, At(e->Dest())) < Epsilon)
            return;
        if (OnEdge(x, e))
        {
            e = e->Oprev();
            DeleteEdge(e->Onext());
        }
        // Connect the point to every corner of the face holding it.
        QuarterEdge* base = MakeEdge(e->Org(), site);
        Splice(base, e);
        m_start = base;
        const size_t bound = 4 * m_edges.size() + 16;
        for (size_t steps = 0; steps < bound; ++steps)
        {
            base = Connect(e, base->Sym());
            e = base->Oprev();
            if (e->Lnext() == m_start)
                break;
        }
        // Swap the edges that fail the empty-circle test until none is left about the point.
        for (size_t steps = 0; steps < 4 * bound; ++steps)
        {
            QuarterEdge* t = e->Oprev();
            if (RightOf(At(t->Dest()), e) && InCircle(At(e->Org()), At(t->Dest()), At(e->Dest()), x))
            {
                Swap(e);
                e = e->Oprev();
            }
            else if (e->Onext() == m_start)
                return;
            else
                e = e->Onext()->Lprev();
        }
    }

    void Answer(std::vector<RMMeshEdge>& edges, std::vector<RMMeshTriangle>& triangles, size_t room)
    {
        const std::vector<int32_t> match = MatchPoints();
        for (QuadEdge& quad : m_edges)
        {
            if (quad.deleted)
                continue;
            quad.outputIndex = static_cast<uint32_t>(edges.size());
            edges.push_back({match[quad.quarters[0].Org()], match[quad.quarters[0].Dest()]});
        }
        for (QuadEdge& quad : m_edges)
        {
            if (quad.deleted)
                continue;
            for (uint32_t side : {0u, 2u})
            {
                QuarterEdge* first = &quad.quarters[side];
                if (first->visited)
                    continue;
                uint32_t sides = 0;
                QuarterEdge* e = first;
                // A face's walk ends where it began; the bound only guards a broken subdivision.
                do
                {
                    e->visited = true;
                    e = e->Lnext();
                    ++sides;
                } while (e != first && sides <= m_edges.size());
                if (sides == 3 && triangles.size() < room)
                    triangles.push_back({QuadOf(first).outputIndex, QuadOf(first->Lnext()).outputIndex,
                                         QuadOf(first->Lnext()->Lnext()).outputIndex});
            }
        }
    }

private:
    const Point& At(int32_t index) const { return m_points[index]; }

    // Each point's match: the last point index within the matching distance of it, or -1 for a
    // point that matches nothing, itself included (a NaN or infinite coordinate). The points are
    // taken in the order of x, so that only those within the distance in x are compared.
    std::vector<int32_t> MatchPoints() const
    {
        // Wider than the square root of the matching distance: the window never misses a match.
        constexpr double Window = 0.032;
        std::vector<int32_t> match(m_points.size(), -1);
        std::vector<int32_t> byX;
        byX.reserve(m_points.size());
        for (size_t i = 0; i < m_points.size(); ++i)
            if (std::isfinite(m_points[i].x) && std::isfinite(m_points[i].y))
                byX.push_back(static_cast<int32_t>(i));
        std::sort(byX.begin(), byX.end(), [this](int32_t a, int32_t b) { return m_points[a].x < m_points[b].x; });
        for (size_t k = 0; k < byX.size(); ++k)
        {
            const Point& p = m_points[byX[k]];
            size_t low = k;
            while (low > 0 && m_points[byX[low - 1]].x > p.x - Window)
                --low;
            for (size_t j = low; j < byX.size() && m_points[byX[j]].x < p.x + Window; ++j)
            {
                const double dx = p.x - m_points[byX[j]].x;
                const double dy = p.y - m_points[byX[j]].y;
                if (dx * dx + dy * dy < MatchDistanceSquared)
                    match[byX[k]] = std::max(match[byX[k]], byX[j]);
            }
        }
        return match;
    }

    bool RightOf(const Point& x, QuarterEdge* e) const { return TriangleArea(x, At(e->Dest()), At(e->Org())) > 0.0; }

    static bool InCircle(const Point& a, const Point& b, const Point& c, const Point& d)
    {
        return (a.x * a.x + a.y * a.y) * TriangleArea(b, c, d) - (b.x * b.x + b.y * b.y) * TriangleArea(a, c, d) +
                   (c.x * c.x + c.y * c.y) * TriangleArea(a, b, d) - (d.x * d.x + d.y * d.y) * TriangleArea(a, b, c) >
               0.0;
    }

    // Within Epsilon of the edge's line and within the extent of its end points.
    bool OnEdge(const Point& x, QuarterEdge* e) const
    {
        const Point& o = At(e->Org());
        const Point& d = At(e->Dest());
        const double t1 = Distance(x, o);
        const double t2 = Distance(x, d);
        if (t1 < Epsilon || t2 < Epsilon)
            return true;
        const double t3 = Distance(o, d);
        if (t1 > t3 || t2 > t3 || t3 <= 0.0)
            return false;
        return std::fabs(TriangleArea(o, d, x)) / t3 < Epsilon;
    }

    QuarterEdge* Locate(const Point& x) const
    {
        QuarterEdge* e = m_start;
        for (uint32_t step = 0; step < MaxLocateSteps; ++step)
        {
            if (Distance(x, At(e->Org())) < Epsilon || Distance(x, At(e->Dest())) < Epsilon)
                return e;
            if (RightOf(x, e))
                e = e->Sym();
            else if (!RightOf(x, e->Onext()))
                e = e->Onext();
            else if (!RightOf(x, e->Dprev()))
                e = e->Dprev();
            else
                return e;
        }
        return nullptr;
    }

    QuarterEdge* MakeEdge(int32_t from, int32_t to)
    {
        m_edges.emplace_back();
        QuarterEdge* e = &m_edges.back().quarters[0];
        e->origin = from;
        e->Sym()->origin = to;
        return e;
    }

    static void Splice(QuarterEdge* a, QuarterEdge* b)
    {
        QuarterEdge* alpha = a->Onext()->Rot();
        QuarterEdge* beta = b->Onext()->Rot();
        std::swap(a->next, b->next);
        std::swap(alpha->next, beta->next);
    }

    // A new edge from a's destination to b's origin, closing the face left of both.
    QuarterEdge* Connect(QuarterEdge* a, QuarterEdge* b)
    {
        QuarterEdge* e = MakeEdge(a->Dest(), b->Org());
        Splice(e, a->Lnext());
        Splice(e->Sym(), b);
        return e;
    }

    void DeleteEdge(QuarterEdge* e)
    {
        Splice(e, e->Oprev());
        Splice(e->Sym(), e->Sym()->Oprev());
        QuadOf(e).deleted = true;
    }

    // Turns the edge counter-clockwise inside the quadrilateral of its two faces.
    static void Swap(QuarterEdge* e)
    {
        QuarterEdge* a = e->Oprev();
        QuarterEdge* b = e->Sym()->Oprev();
        Splice(e, a);
        Splice(e->Sym(), b);
        Splice(e, a->Lnext());
        Splice(e->Sym(), b->Lnext());
        e->origin = a->Dest();
        e->Sym()->origin = b->Dest();
    }

    std::vector<Point> m_points;
    // A deque keeps the edges where they are while more are made: the quarter-edges point at each other.
    std::deque<QuadEdge> m_edges;
    QuarterEdge* m_start = nullptr;
};
} // namespace

void RMPathFinder::Triangulate(std::vector<VX5Vector>& points, std::vector<RMMeshEdge>& edges,
                               std::vector<RMMeshTriangle>& triangles)
{
    edges.clear();
    triangles.clear();
    const size_t n = points.size();
    if (n < 3)
        return;
    std::vector<Point> widened;
    widened.reserve(n + 3);
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const VX5Vector& p : points)
    {
        widened.push_back({p.x, p.y});
        minX = std::min(minX, widened.back().x);
        maxX = std::max(maxX, widened.back().x);
        minY = std::min(minY, widened.back().y);
        maxY = std::max(maxY, widened.back().y);
    }
    minX -= BoxMargin;
    minY -= BoxMargin;
    maxX += BoxMargin;
    maxY += BoxMargin;
    widened.push_back({(minX + maxX) / 2.0, minY - (maxY - minY)});
    widened.push_back({minX - (maxX - minX), maxY});
    widened.push_back({maxX + (maxX - minX), maxY});
    for (size_t k = n; k < n + 3; ++k)
        points.push_back(VX5Vector(static_cast<float>(widened[k].x), static_cast<float>(widened[k].y)));

    Subdivision subdivision(std::move(widened));
    for (size_t site = 0; site < n; ++site)
        subdivision.Insert(static_cast<int32_t>(site));
    triangles.reserve(2 * n + 2);
    subdivision.Answer(edges, triangles, 2 * n + 2);
}
