// TExactSum: a running sum of doubles carried exactly, as partial sums that
// share no bit, and rounded once when it is read (ties to the even last bit).
#pragma once

#include <vector>

#include "numeric/acomplex_exact.h"

class TExactSum {
public:
    void Add(double x);
    // The sum rounded to the nearest double; an infinite or NaN addend gives
    // the plain sum of those addends. 0 before any addend.
    double Rounded() const;
    // The sum as hi + lo: hi Rounded(), lo the rest rounded to a double.
    acx::DD Parts() const;
    // A partial sum of finite addends went beyond the largest double: the
    // sum is then not held (an addend scaled down gives it).
    bool Overflowed() const { return overflowed_; }

private:
    static constexpr int kInline = 32;
    double* partials() { return spill_.empty() ? inline_ : spill_.data(); }
    double const* partials() const { return spill_.empty() ? inline_ : spill_.data(); }
    void Push(double x);

    double inline_[kInline];
    std::vector<double> spill_;  // only for the rare sum of more than kInline partials
    int count_ = 0;
    double special_ = 0;  // the sum of the infinite and NaN addends
    bool hasSpecial_ = false;
    bool overflowed_ = false;
};
