// The double-double logarithm by a table: ln a = k ln 2 + ln(1/c) + ln(1 + r)
// with a = 2^k m, m in [sqrt(1/2), sqrt(2)), c = 128/j for the j nearest 128 m
// (c rounded to a double, so that r = m c - 1 is exact), and |r| below
// 2^-7.5; the series of ln(1 + r) is carried in double-double through r^3.
#include "numeric/acomplex_exact.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "numeric/aconst.h"

namespace acx {

namespace {

// For j = 91 to 181: 128/j rounded to a double, and -ln of that double as
// hi and lo (computed with mpmath at 60 digits).
double const kLogTable[91][3] = {
    {0x1.6816816816817p+0, -0x1.5d5bddf595f31p-2, -0x1.d5f75b9a23ae4p-59},  // 91
    {0x1.642c8590b2164p+0, -0x1.522ae0738a3d7p-2, -0x1.3840b263acb43p-56},  // 92
    {0x1.6058160581606p+0, -0x1.4718dc271c41cp-2, -0x1.d8fb4c14c56eep-56},  // 93
    {0x1.5c9882b931057p+0, -0x1.3c25277333183p-2, -0x1.152d81af5713ap-56},  // 94
    {0x1.58ed2308158edp+0, -0x1.314f1e1d35ce3p-2, -0x1.22966f61a3c23p-56},  // 95
    {0x1.5555555555555p+0, -0x1.269621134db91p-2, -0x1.e0efadd9db02ap-56},  // 96
    {0x1.51d07eae2f815p+0, -0x1.1bf99635a6b95p-2, 0x1.e9575c2124912p-56},  // 97
    {0x1.4e5e0a72f0539p+0, -0x1.1178e8227e47ap-2, -0x1.b8ce2d07f1cb7p-56},  // 98
    {0x1.4afd6a052bf5bp+0, -0x1.07138604d5864p-2, 0x1.24e912b16ec8bp-60},  // 99
    {0x1.47ae147ae147bp+0, -0x1.f991c6cb3b37ap-3, -0x1.ecca0cdf30143p-58},  // 100
    {0x1.446f86562d9fbp+0, -0x1.e530effe71013p-3, 0x1.f7627ef82f3f0p-57},  // 101
    {0x1.4141414141414p+0, -0x1.d1037f2655e7bp-3, 0x1.3f3adb7b71cbcp-58},  // 102
    {0x1.3e22cbce4a902p+0, -0x1.bd087383bd8aap-3, 0x1.1165504ad749ep-59},  // 103
    {0x1.3b13b13b13b14p+0, -0x1.a93ed3c8ad9e5p-3, -0x1.bcafa9de97202p-57},  // 104
    {0x1.3813813813814p+0, -0x1.95a5adcf70182p-3, -0x1.8a16283fdbd1cp-57},  // 105
    {0x1.3521cfb2b78c1p+0, -0x1.823c16551a3c0p-3, -0x1.6dcd318f4187ep-57},  // 106
    {0x1.323e34a2b10bfp+0, -0x1.6f0128b756ab9p-3, 0x1.37967087859b9p-59},  // 107
    {0x1.2f684bda12f68p+0, -0x1.5bf406b543db0p-3, 0x1.1f5b44c0df7f7p-61},  // 108
    {0x1.2c9fb4d812ca0p+0, -0x1.4913d8333b563p-3, 0x1.0d5604930f137p-58},  // 109
    {0x1.29e4129e4129ep+0, -0x1.365fcb0159014p-3, -0x1.bea08d2dca256p-57},  // 110
    {0x1.27350b8812735p+0, -0x1.23d712a49c201p-3, -0x1.51c7e9efae297p-57},  // 111
    {0x1.2492492492492p+0, -0x1.1178e8227e47ap-3, 0x1.0e63a5f01c693p-58},  // 112
    {0x1.21fb78121fb78p+0, -0x1.fe89139dbd565p-4, 0x1.ac9f4215f9394p-58},  // 113
    {0x1.1f7047dc11f70p+0, -0x1.da7276384469ep-4, -0x1.401fa71733017p-58},  // 114
    {0x1.1cf06ada2811dp+0, -0x1.b6ac88dad5b1dp-4, 0x1.002bf768e52d0p-58},  // 115
    {0x1.1a7b9611a7b96p+0, -0x1.9335e5d594988p-4, 0x1.478a85704ccb7p-58},  // 116
    {0x1.1811811811812p+0, -0x1.700d30aeac0e8p-4, -0x1.a36a677b4c8b2p-59},  // 117
    {0x1.15b1e5f75270dp+0, -0x1.4d3115d207eacp-4, -0x1.da7d0b1e10b2fp-60},  // 118
    {0x1.135c81135c811p+0, -0x1.2aa04a44717a1p-4, -0x1.aea2c72d05c08p-58},  // 119
    {0x1.1111111111111p+0, -0x1.08598b59e3a06p-4, 0x1.dd7009902bf32p-58},  // 120
    {0x1.0ecf56be69c90p+0, -0x1.ccb73cdddb2d0p-5, 0x1.e48fb0500efd5p-59},  // 121
    {0x1.0c9714fbcda3bp+0, -0x1.894aa149fb34bp-5, 0x1.2ba0b44cfaee5p-59},  // 122
    {0x1.0a6810a6810a7p+0, -0x1.466aed42de3f9p-5, 0x1.9badefe942718p-60},  // 123
    {0x1.0842108421084p+0, -0x1.0415d89e74440p-5, -0x1.c05cf1d753621p-59},  // 124
    {0x1.0624dd2f1a9fcp+0, -0x1.8492528c8cac5p-6, 0x1.d192d0619fa68p-60},  // 125
    {0x1.0410410410410p+0, -0x1.0205658935837p-6, -0x1.27c8e8416e717p-60},  // 126
    {0x1.0204081020408p+0, -0x1.010157588de69p-7, -0x1.46662d417cecep-62},  // 127
    {0x1.0000000000000p+0, 0.0, 0.0},  // 128
    {0x1.fc07f01fc07f0p-1, 0x1.fe02a6b106799p-8, -0x1.e44b7e3711e7fp-67},  // 129
    {0x1.f81f81f81f820p-1, 0x1.fc0a8b0fc03c4p-7, -0x1.83092c5964281p-62},  // 130
    {0x1.f44659e4a4271p-1, 0x1.7b91b07d5b126p-6, -0x1.6d80ab38e9430p-62},  // 131
    {0x1.f07c1f07c1f08p-1, 0x1.f829b0e7832f8p-6, 0x1.33e3f04f1ef25p-60},  // 132
    {0x1.ecc07b301ecc0p-1, 0x1.39e87b9febd68p-5, -0x1.5bfa937f551b7p-59},  // 133
    {0x1.e9131abf0b767p-1, 0x1.77458f632dcffp-5, 0x1.8d3ca87b92968p-63},  // 134
    {0x1.e573ac901e574p-1, 0x1.b42dd711971b9p-5, 0x1.0a34531f67db5p-59},  // 135
    {0x1.e1e1e1e1e1e1ep-1, 0x1.f0a30c01162a8p-5, 0x1.85f325c5bbacdp-59},  // 136
    {0x1.de5d6e3f8868ap-1, 0x1.16536eea37ae3p-4, 0x1.2189705cf74cap-58},  // 137
    {0x1.dae6076b981dbp-1, 0x1.341d7961bd1d0p-4, -0x1.3599f227becbbp-58},  // 138
    {0x1.d77b654b82c34p-1, 0x1.51b073f06183cp-4, -0x1.5b61c65e5741ap-58},  // 139
    {0x1.d41d41d41d41dp-1, 0x1.6f0d28ae56b4ep-4, -0x1.20db323097324p-59},  // 140
    {0x1.d0cb58f6ec074p-1, 0x1.8c345d6319b23p-4, -0x1.294d2f5668495p-58},  // 141
    {0x1.cd85689039b0bp-1, 0x1.a926d3a4ad562p-4, -0x1.d7a16eab1e2adp-59},  // 142
    {0x1.ca4b3055ee191p-1, 0x1.c5e548f5bc743p-4, 0x1.2eb0bf7c0b0d9p-59},  // 143
    {0x1.c71c71c71c71cp-1, 0x1.e27076e2af2eap-4, -0x1.61578001e015ap-60},  // 144
    {0x1.c3f8f01c3f8f0p-1, 0x1.fec9131dbeabcp-4, -0x1.5746b9981b36cp-58},  // 145
    {0x1.c0e070381c0e0p-1, 0x1.0d77e7cd08e5bp-3, 0x1.9a5dc5e9030adp-57},  // 146
    {0x1.bdd2b899406f7p-1, 0x1.1b72ad52f67a2p-3, -0x1.fbe7ee5c69946p-57},  // 147
    {0x1.bacf914c1bad0p-1, 0x1.29552f81ff521p-3, 0x1.301771c407dc0p-57},  // 148
    {0x1.b7d6c3dda338bp-1, 0x1.371fc201e8f75p-3, 0x1.e6cb62af18a02p-62},  // 149
    {0x1.b4e81b4e81b4fp-1, 0x1.44d2b6ccb7d1cp-3, 0x1.7d3d950f87e23p-59},  // 150
    {0x1.b2036406c80d9p-1, 0x1.526e5e3a1b438p-3, -0x1.546ff8a470d3ap-57},  // 151
    {0x1.af286bca1af28p-1, 0x1.5ff3070a793d6p-3, -0x1.bc60efafc6f6cp-58},  // 152
    {0x1.ac5701ac5701bp-1, 0x1.6d60fe719d21bp-3, 0x1.d551d97132e87p-57},  // 153
    {0x1.a98ef606a63bep-1, 0x1.7ab890210d907p-3, -0x1.1072534a57e7dp-57},  // 154
    {0x1.a6d01a6d01a6dp-1, 0x1.87fa06520c911p-3, -0x1.9f7fdbfa08d9ap-57},  // 155
    {0x1.a41a41a41a41ap-1, 0x1.9525a9cf456b6p-3, -0x1.26fb3e2b1d1dap-57},  // 156
    {0x1.a16d3f97a4b02p-1, 0x1.a23bc1fe2b561p-3, 0x1.24dc46c1ea664p-57},  // 157
    {0x1.9ec8e951033d9p-1, 0x1.af3c94e80bff3p-3, 0x1.a3398064df33ep-57},  // 158
    {0x1.9c2d14ee4a102p-1, 0x1.bc286742d8cd4p-3, 0x1.cfce744870f57p-58},  // 159
    {0x1.999999999999ap-1, 0x1.c8ff7c79a9a20p-3, -0x1.4f689f8434011p-57},  // 160
    {0x1.970e4f80cb872p-1, 0x1.d5c216b4fbb94p-3, -0x1.a37794d03657dp-58},  // 161
    {0x1.948b0fcd6e9e0p-1, 0x1.e27076e2af2e8p-3, -0x1.61578001e015ep-59},  // 162
    {0x1.920fb49d0e229p-1, 0x1.ef0adcbdc5935p-3, 0x1.e8637950dc20dp-57},  // 163
    {0x1.8f9c18f9c18fap-1, 0x1.fb9186d5e3e29p-3, 0x1.355519b0de535p-57},  // 164
    {0x1.8d3018d3018d3p-1, 0x1.0402594b4d041p-2, -0x1.08ec217a5022dp-57},  // 165
    {0x1.8acb90f6bf3aap-1, 0x1.0a324e27390e2p-2, 0x1.bdcfde8061c03p-56},  // 166
    {0x1.886e5f0abb04ap-1, 0x1.1058bf9ae4ad4p-2, 0x1.3f415699663ecp-63},  // 167
    {0x1.8618618618618p-1, 0x1.1675cababa60fp-2, 0x1.ce63eab883727p-61},  // 168
    {0x1.83c977ab2beddp-1, 0x1.1c898c16999fbp-2, 0x1.9f1a39d500e3cp-56},  // 169
    {0x1.8181818181818p-1, 0x1.22941fbcf7966p-2, -0x1.dbd7ac258a2bdp-58},  // 170
    {0x1.7f405fd017f40p-1, 0x1.2895a13de86a4p-2, 0x1.7ad24c13f040fp-56},  // 171
    {0x1.7d05f417d05f4p-1, 0x1.2e8e2bae11d31p-2, -0x1.1e99b72bd7bf2p-57},  // 172
    {0x1.7ad2208e0ecc3p-1, 0x1.347dd9a987d56p-2, -0x1.16ea62c048cfbp-56},  // 173
    {0x1.78a4c8178a4c8p-1, 0x1.3a64c556945eap-2, 0x1.cbcd735d03424p-60},  // 174
    {0x1.767dce434a9b1p-1, 0x1.404308686a7e4p-2, -0x1.f79f6c1059cdbp-57},  // 175
    {0x1.745d1745d1746p-1, 0x1.4618bc21c5ec2p-2, -0x1.7a42642661c62p-61},  // 176
    {0x1.724287f46debcp-1, 0x1.4be5f957778a1p-2, -0x1.4b366b609027ap-58},  // 177
    {0x1.702e05c0b8170p-1, 0x1.51aad872df82ep-2, -0x1.d8db0a7cc1543p-56},  // 178
    {0x1.6e1f76b4337c7p-1, 0x1.5767717455a6cp-2, -0x1.fb2a49af933e8p-57},  // 179
    {0x1.6c16c16c16c17p-1, 0x1.5d1bdbf5809cap-2, -0x1.7dc9c7c23801fp-56},  // 180
    {0x1.6a13cd1537290p-1, 0x1.62c82f2b9c796p-2, -0x1.090a0dd59fe35p-58},  // 181
};

// 1/3 as a pair: one double is off by 2^-54 of itself, which in h^3 / 3 would leave an error of up
// to about 2^-70 of h in the logarithm.
DD const kThird = {0x1.5555555555555p-2, 0x1.5555555555555p-56};

}  // namespace

namespace {

// a = 2^k m with m in [sqrt(1/2), sqrt(2)), and m c - 1 = h + l exactly for
// the row of the table next to m (lo of a included); the row's logarithm.
struct Reduced {
    // As the range of m is centred on 1, an a just below 1 keeps k = 0. With m in [1, 2) instead,
    // 1 - 2^-10 would take k = -1, and its small logarithm would be the difference of two numbers
    // near ln 2, with the leading digits lost.
    int k;
    // h is the rounded value and l its rounding error. The series runs on h alone and l comes in
    // afterwards as a first-order correction, so the two belong together and must not be changed
    // apart.
    double h, l;
    // The logarithm belongs to the rounded c of the row, not to 128/j, so the rounding of c needs
    // no correction later.
    DD lnInverse;
};

// For a = 3 the mantissa is 0.75 with k = 2, as 1.5 lies above sqrt(2). 0.75 * 128 = 96 picks the
// row of j = 96, where c is 4/3 rounded down. The product m c is 1 - 2^-54, so p = 1 and e =
// -2^-54, which leaves h = -2^-54 and l = 0. The logarithm is then 2 ln 2 - 0.28768... =
// 1.09861...
Reduced reduce(DD a)
{
    Reduced z;
    double const m = logMantissa(a.hi, z.k);
    // The cast drops the fraction, so adding 0.5 rounds to the nearest j. The range of m is what
    // keeps the index inside the table: sqrt(1/2) gives 91.01 and so row 0, and just below sqrt(2)
    // gives 181.5 and so row 90. A change to either range needs a change to the other.
    double const* t = kLogTable[static_cast<int>(m * 128 + 0.5) - 91];
    double p, e;
    twoProd(m, t[0], p, e);
    // The low part takes the same scale 2^-k and factor c as the high part. In a normalised pair
    // it is at most about 2^-53 of m, so rounding this product in plain double costs only about
    // 2^-106.
    double const lo = a.lo == 0.0 ? 0.0 : std::ldexp(a.lo, -z.k) * t[0];
    // p lies within about 2^-7 of 1, where a difference of doubles so close has no rounding error.
    // The 1 has to go before e + lo is added: added to p first, those small digits would mostly be
    // rounded away.
    twoSum(p - 1.0, e + lo, z.h, z.l);  // p - 1 is exact
    z.lnInverse = DD{t[1], t[2]};
    return z;
}

// k ln 2 in double-double, |k| below 2^11: ln 2 to 42 bits, so that k times
// it is exact, and the rest (ln 2 less the two lies below 2^-101).
DD timesLn2(int k)
{
    // 42 bits of ln 2 and 11 of k fit the 53 of a double. The pair is not normalised: for k = 1
    // the second word is near 2^-44, far above the last place of the first.
    return DD{k * 0x1.62e42fefa3800p-1, k * 0x1.ef35793c76730p-45};
}

// The terms of ln(1 + h) from h^4 to h^12 (the next is 2^-90 of h), for
// |h| below 2^-7.5, in double.
double fromFourth(double h)
{
    // c[i] is the coefficient of h^(i + 4), the signs alternating from minus at h^4.
    static double const c[9] = {-1.0 / 4, 1.0 / 5, -1.0 / 6, 1.0 / 7, -1.0 / 8,
                                1.0 / 9, -1.0 / 10, 1.0 / 11, -1.0 / 12};
    double const hh = h * h;
    // Plain double is enough from here on: h^4 / 4 is below 2^-24 of h, so its rounding stays near
    // 2^-77 of h.
    return hh * hh * poly9(c, h);
}

// What the rounding of h left, l, adds to ln(1 + h): l / (1 + h).
double ofRest(double h, double l) { return l * (1 - h * (1 - h)); }

}  // namespace

// Adds up ln(1 + r) from its largest term to its smallest, then the logarithm of the row, then k
// ln 2. Terms through h^3 are carried as pairs, since their rounding in one double would show in
// the result; the later ones and the share of l are single doubles.
DD ddLogFast(DD a)
{
    Reduced const z = reduce(a);
    double const h = z.h;
    // h^2 / 2 reaches about 2^-8.5 of h, so the square rounded to one double would already cost up
    // to about 2^-61 of h.
    DD const h2 = ddProduct(h, h);
    DD const third = ddMul(ddMulDouble(h2, h), kThird);
    // Halving only changes the exponent, so both words are scaled directly, without the cost and
    // rounding of a double-double product.
    DD s = ddAdd(DD{h, 0.0}, DD{-0.5 * h2.hi, -0.5 * h2.lo});
    // The two small corrections are joined in double before they meet the pair. ofRest stops its
    // series for 1 / (1 + h) at h^2, which leaves out less than 2^-22 of l.
    s = ddAddDouble(ddAdd(s, third), fromFourth(h) + ofRest(h, z.l));
    // Within about 2^-8 of 1 the row is that of j = 128, whose logarithm is zero, so the result is
    // the series alone and keeps its relative digits. For a = 1, h and l are zero and so is the
    // result.
    DD r = ddAdd(z.lnInverse, s);
    // The logarithm of m is at most half of ln 2 in size, so with k other than 0 the sum stays at
    // least about 0.34 away from zero and cancels no more than about one bit.
    return z.k != 0 ? ddAdd(r, timesLn2(z.k)) : r;
}

}  // namespace acx
