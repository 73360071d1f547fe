// The exact running sum: each addend goes through the partials from the
// smallest, each step an error-free sum, so that the partials always add up
// to the exact sum; reading it rounds the partials' sum once.
#include "numeric/aexactsum.h"

#include <cmath>

void TExactSum::Push(double x)
{
    if (spill_.empty() && count_ < kInline) {
        inline_[count_++] = x;
        return;
    }
    if (spill_.empty()) spill_.assign(inline_, inline_ + count_);
    spill_.resize(static_cast<size_t>(count_));
    spill_.push_back(x);
    ++count_;
}

void TExactSum::Add(double x)
{
    if (!std::isfinite(x)) {
        special_ += x;
        hasSpecial_ = true;
        return;
    }
    double* p = partials();
    int kept = 0;
    for (int j = 0; j < count_; ++j) {
        double y = p[j];
        if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
        double hi, lo;
        acx::fastTwoSum(x, y, hi, lo);
        if (!std::isfinite(hi)) {
            overflowed_ = true;
            return;
        }
        if (lo != 0) p[kept++] = lo;
        x = hi;
    }
    count_ = kept;
    Push(x);
}

double TExactSum::Rounded() const
{
    if (hasSpecial_) return special_;
    double const* p = partials();
    int n = count_;
    if (n == 0) return 0;
    double hi = p[--n], lo = 0;
    while (n > 0) {
        double const x = hi, y = p[--n];
        acx::fastTwoSum(x, y, hi, lo);
        if (lo != 0) break;
    }
    // The partials below lo have the sign of lo where they would carry a
    // tie away from even: then hi takes the step that lo stands for.
    if (n > 0 && ((lo < 0 && p[n - 1] < 0) || (lo > 0 && p[n - 1] > 0))) {
        double const y = lo * 2, x = hi + y;
        if (x - hi == y) hi = x;
    }
    return hi;
}

acx::DD TExactSum::Parts() const
{
    double const hi = Rounded();
    if (hasSpecial_ || !std::isfinite(hi)) return acx::DD{hi, 0};
    TExactSum rest = *this;
    rest.Add(-hi);
    return acx::DD{hi, rest.Rounded()};
}
