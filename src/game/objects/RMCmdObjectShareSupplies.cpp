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

// ALGLIB's robust LU solve refuses a system whose reciprocal condition estimate is below this
// (the fourth root of its smallest real number); anything above it, however ill-conditioned, it
// solves.
constexpr double NearSingular = 1e-75;

// Solves A x = b in place of b by one LU decomposition; false for a singular or near-singular
// system, as ALGLIB's robust solve refuses it. That solve spends four times the decomposition's
// time on its two condition estimates, which for this system never decide anything beyond exact
// singularity: its diagonal is 1 or exceeds 1 by at least the double's precision and at most a
// float's range, so its condition stays far above the threshold unless two rows are equal, and
// then the decomposition meets an exact zero pivot, which the fast solve reports. The ratio of
// the smallest pivot to the largest still guards the threshold, for n comparisons.
bool SolveByLU(alglib::real_2d_array& a, alglib::real_1d_array& b, alglib::ae_int_t n)
{
    alglib::integer_1d_array pivots;
    alglib::rmatrixlu(a, n, n, pivots);
    double smallest = std::fabs(a[0][0]);
    double largest = smallest;
    for (alglib::ae_int_t i = 1; i < n; ++i)
    {
        const double pivot = std::fabs(a[i][i]);
        smallest = std::min(smallest, pivot);
        largest = std::max(largest, pivot);
    }
    if (!(smallest >= NearSingular * largest))
        return false;
    alglib::ae_int_t info = 0;
    alglib::rmatrixlusolvefast(a, pivots, n, b, info);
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
        // A row at a time: ALGLIB's element access is a call of the library's own.
        double* row = a[static_cast<alglib::ae_int_t>(i)];
        std::fill(row, row + count, 1.0);
        row[i] = static_cast<double>(ratios[i]) + 1.0;
        b(i) = static_cast<double>(ratios[i]) * static_cast<double>(partners[i]->cargo[CargoSupplies].amount) -
               static_cast<double>(own);
    }
    if (!SolveByLU(a, b, n))
        return 0.0f;
    // The solve leaves the transfers in b.
    const alglib::real_1d_array& x = b;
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
