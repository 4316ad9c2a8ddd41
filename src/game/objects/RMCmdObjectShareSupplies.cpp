// RMCmdObject: the sharing of supplies between an object and its partners, so that all of them end equally full.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMCmdObjectObservers.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <linalg.h>
#include <solvers.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A transfer beyond this is no amount of food but a solve gone wrong.
constexpr double LargestTransfer = 1e10;

// Solves A x = b by LU decomposition; false when ALGLIB reports the system singular or too badly
// conditioned to trust.
bool SolveByLU(alglib::real_2d_array& a, const alglib::real_1d_array& b, alglib::ae_int_t n, alglib::real_1d_array& x)
{
    alglib::integer_1d_array pivots;
    alglib::rmatrixlu(a, n, n, pivots);
    alglib::ae_int_t info = 0;
    alglib::densesolverreport report;
    alglib::rmatrixlusolve(a, pivots, n, b, info, report, x);
    return info > 0;
}
} // namespace

float RMCmdObject::ShareSupplies(float* budget, RMCmdObject* const* partners, uint32_t count)
{
    if (count == 0)
        return 0.0f;
    const auto n = static_cast<alglib::ae_int_t>(count);
    const float own = cargo[CargoSupplies].amount;
    std::vector<float> ratios(count);
    alglib::real_2d_array a;
    alglib::real_1d_array b;
    a.setlength(n, n);
    b.setlength(n);
    for (uint32_t i = 0; i < count; ++i)
    {
        ratios[i] = GetSupplyRatio(partners[i]);
        for (uint32_t j = 0; j < count; ++j)
            a(i, j) = i == j ? static_cast<double>(ratios[i]) + 1.0 : 1.0;
        b(i) = static_cast<double>(ratios[i]) * static_cast<double>(partners[i]->cargo[CargoSupplies].amount) -
               static_cast<double>(own);
    }
    alglib::real_1d_array x;
    if (!SolveByLU(a, b, n, x))
        return 0.0f;
    double total = 0.0;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (x(i) > LargestTransfer)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Invalid transfer amount (%.2f) when sharing supples. %.2f, %.2f, %.2f", x(i),
                                      static_cast<double>(own),
                                      static_cast<double>(partners[i]->cargo[CargoSupplies].amount),
                                      static_cast<double>(ratios[i])));
        total += std::fabs(x(i));
    }
    if (!(total > 0.0))
        return 0.0f;
    const float available = budget != nullptr ? *budget : 0.0f;
    const float f = std::clamp(available / static_cast<float>(total), 0.0f, 1.0f);
    float moved = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const float t = f * static_cast<float>(x(i));
        cargo[CargoSupplies].amount += t;
        partners[i]->cargo[CargoSupplies].amount -= t;
        RMRefreshObservers(*partners[i]);
        moved += t;
    }
    RMRefreshObservers(*this);
    if (budget != nullptr)
        *budget -= f * static_cast<float>(total);
    return moved;
}
