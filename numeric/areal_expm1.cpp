// e^x - 1 rounded once: below 2^-5 its series with x + x^2/2 carried
// exactly; from there by a short first step in double, x = (128 q + j)
// ln 2 / 128 + r with |r| below 2^-8.5 and e^x = 2^q 2^(j/128) e^r from a
// table, rounded where its error cannot change the result; else by the
// double-double e^x - 1 of acomplex_exact.h.
#include <cmath>

#include "numeric/areal.h"

namespace areal {

namespace {

// 2^(j/128) as hi, rounded to 27 bits so that its products with the halves
// of a double are exact, and lo (computed with mpmath at 60 digits).
double const kExp2Grid[128][2] = {
    {0x1.0000000000000p+0, 0.0},  // 0
    {0x1.0163da8000000p+0, 0x1.fb33356d84a67p-28},  // 1
    {0x1.02c9a40000000p+0, -0x1.887f9f1190835p-28},  // 2
    {0x1.04315e8000000p+0, 0x1.b9fe12f5ce3e7p-30},  // 3
    {0x1.059b0d4000000p+0, -0x1.d4f5178a30757p-29},  // 4
    {0x1.0706b28000000p+0, 0x1.ddf6ddc6dc404p-28},  // 5
    {0x1.0874518000000p+0, 0x1.d66f20230d7c9p-30},  // 6
    {0x1.09e3ecc000000p+0, -0x1.390c7cbade1fap-28},  // 7
    {0x1.0b5586c000000p+0, 0x1.f3121ec531725p-29},  // 8
    {0x1.0cc922c000000p+0, -0x1.1b70117f091f5p-29},  // 9
    {0x1.0e3ec34000000p+0, -0x1.2c2e5dfdf8bd2p-28},  // 10
    {0x1.0fb66b0000000p+0, -0x1.2ce50dcdf6e22p-36},  // 11
    {0x1.11301d0000000p+0, 0x1.25b50a4ebbf1bp-32},  // 12
    {0x1.12abdc0000000p+0, 0x1.b0c72fee4aeb5p-30},  // 13
    {0x1.1429ab0000000p+0, -0x1.56d2204cbefe7p-28},  // 14
    {0x1.15a98c8000000p+0, 0x1.4b1ca24901aaep-29},  // 15
    {0x1.172b83c000000p+0, 0x1.f545eb737df23p-30},  // 16
    {0x1.18af938000000p+0, 0x1.191bd3777ee17p-29},  // 17
    {0x1.1a35bec000000p+0, -0x1.2069158692ce1p-29},  // 18
    {0x1.1bbe084000000p+0, 0x1.1734e6ac79cadp-34},  // 19
    {0x1.1d48730000000p+0, 0x1.68b9aa7805b80p-28},  // 20
    {0x1.1ed5024000000p+0, -0x1.0326e3477e601p-28},  // 21
    {0x1.2063b88000000p+0, 0x1.8a3358ee3bac1p-30},  // 22
    {0x1.21f4990000000p+0, 0x1.7ddc962552fd3p-28},  // 23
    {0x1.2387a70000000p+0, -0x1.8a9dc7993e052p-28},  // 24
    {0x1.251ce50000000p+0, -0x1.35670329f5521p-30},  // 25
    {0x1.26b4564000000p+0, 0x1.e27cdd257a673p-28},  // 26
    {0x1.284dfe0000000p+0, 0x1.f5638096cf15dp-28},  // 27
    {0x1.29e9df4000000p+0, 0x1.1fdee12c25d16p-28},  // 28
    {0x1.2b87fd0000000p+0, 0x1.b5b31ffbbd48dp-29},  // 29
    {0x1.2d285a8000000p+0, -0x1.1bfcf4bff6e2bp-28},  // 30
    {0x1.2ecafa8000000p+0, 0x1.3e2f5611ca0f4p-28},  // 31
    {0x1.306fe0c000000p+0, -0x1.ce48ead2172a6p-28},  // 32
    {0x1.32170fc000000p+0, 0x1.3360c4d4e73c7p-30},  // 33
    {0x1.33c08b4000000p+0, -0x1.9be900b36379fp-28},  // 34
    {0x1.356c560000000p+0, -0x1.b5803cdae772ep-30},  // 35
    {0x1.371a738000000p+0, -0x1.8aac6ab1d7560p-29},  // 36
    {0x1.38cae6c000000p+0, 0x1.05d86585a9cb1p-28},  // 37
    {0x1.3a7db34000000p+0, 0x1.cb3fedd437925p-29},  // 38
    {0x1.3c32dc4000000p+0, -0x1.d8ae36f7ffc1cp-29},  // 39
    {0x1.3dea64c000000p+0, 0x1.2342235b41224p-32},  // 40
    {0x1.3fa4504000000p+0, 0x1.590037417ee03p-29},  // 41
    {0x1.4160a20000000p+0, 0x1.f72e29f84325cp-28},  // 42
    {0x1.431f5d8000000p+0, 0x1.50a896dc70444p-28},  // 43
    {0x1.44e0860000000p+0, 0x1.8624b40c4dbd0p-30},  // 44
    {0x1.46a41ec000000p+0, 0x1.1d005772512f4p-28},  // 45
    {0x1.486a2b4000000p+0, 0x1.c13cd013c1a3bp-28},  // 46
    {0x1.4a32af0000000p+0, 0x1.afa7bcce5b17ap-29},  // 47
    {0x1.4bfdad4000000p+0, 0x1.362a271d4397bp-28},  // 48
    {0x1.4dcb298000000p+0, 0x1.fddd0d63b36efp-28},  // 49
    {0x1.4f9b278000000p+0, -0x1.62d35952cc275p-28},  // 50
    {0x1.516daa4000000p+0, -0x1.3099be3eed0adp-28},  // 51
    {0x1.5342b58000000p+0, -0x1.62b07e20f57c4p-28},  // 52
    {0x1.551a4cc000000p+0, -0x1.a26df13ad139ep-28},  // 53
    {0x1.56f4738000000p+0, -0x1.4ad8259913500p-28},  // 54
    {0x1.58d12d4000000p+0, 0x1.2f8ffa4a57857p-29},  // 55
    {0x1.5ab07dc000000p+0, 0x1.48542958c9301p-28},  // 56
    {0x1.5c9268c000000p+0, -0x1.a6b948fe3b4e4p-28},  // 57
    {0x1.5e76f14000000p+0, 0x1.ad21486e9be4cp-28},  // 58
    {0x1.605e1b8000000p+0, 0x1.76dc08b076f59p-28},  // 59
    {0x1.6247eb0000000p+0, 0x1.d2ac258f87d03p-31},  // 60
    {0x1.6434634000000p+0, 0x1.99863f8edf0e3p-29},  // 61
    {0x1.6623884000000p+0, -0x1.aadddb6ed8262p-28},  // 62
    {0x1.68155d4000000p+0, 0x1.32a5cc20715c9p-30},  // 63
    {0x1.6a09e68000000p+0, -0x1.80c4336f74d05p-28},  // 64
    {0x1.6c01274000000p+0, 0x1.0bdabeed76a9ap-28},  // 65
    {0x1.6dfb23c000000p+0, 0x1.9468bbc8838b3p-30},  // 66
    {0x1.6ff7df8000000p+0, 0x1.519483cf87e1bp-28},  // 67
    {0x1.71f75e8000000p+0, 0x1.d8bee7ba46e1ep-29},  // 68
    {0x1.73f9a48000000p+0, 0x1.4b02e77ab934ap-29},  // 69
    {0x1.75feb58000000p+0, -0x1.bd98374091656p-28},  // 70
    {0x1.7806950000000p+0, -0x1.0d1604f328fecp-31},  // 71
    {0x1.7a11474000000p+0, -0x1.4fe79282aefdcp-32},  // 72
    {0x1.7c1ed00000000p+0, 0x1.30c1327c49334p-28},  // 73
    {0x1.7e2f338000000p+0, -0x1.30b19defa2fd4p-28},  // 74
    {0x1.8042754000000p+0, 0x1.f0d08db06f33bp-31},  // 75
    {0x1.8258998000000p+0, 0x1.4cce128acf88bp-28},  // 76
    {0x1.8471a48000000p+0, -0x1.dc385331ad094p-28},  // 77
    {0x1.868d99c000000p+0, -0x1.76da26fe37c4ep-29},  // 78
    {0x1.88ac7d8000000p+0, 0x1.8a669966530bdp-28},  // 79
    {0x1.8ace544000000p+0, -0x1.d55f24a4583aap-28},  // 80
    {0x1.8cf3218000000p+0, -0x1.4abb7410d55e3p-28},  // 81
    {0x1.8f1ae98000000p+0, 0x1.1577362b98274p-28},  // 82
    {0x1.9145b0c000000p+0, -0x1.b800e9dd6792ep-30},  // 83
    {0x1.93737b0000000p+0, 0x1.9b8bc9e8a0388p-29},  // 84
    {0x1.95a44cc000000p+0, -0x1.bd6f88b25be4bp-31},  // 85
    {0x1.97d82a0000000p+0, -0x1.0d8d83a30b6f8p-31},  // 86
    {0x1.9a0f170000000p+0, 0x1.940f737462137p-29},  // 87
    {0x1.9c49184000000p+0, -0x1.5c0f6fe383b95p-28},  // 88
    {0x1.9e86318000000p+0, 0x1.e323231824ca8p-28},  // 89
    {0x1.a0c667c000000p+0, -0x1.4435369aca4afp-29},  // 90
    {0x1.a309bec000000p+0, 0x1.28b4cd6305c7ep-30},  // 91
    {0x1.a5503b4000000p+0, -0x1.c1daa374bdbb7p-28},  // 92
    {0x1.a799e14000000p+0, -0x1.9e994f21a409bp-29},  // 93
    {0x1.a9e6b54000000p+0, 0x1.79fdbf43eb244p-28},  // 94
    {0x1.ac36bc0000000p+0, -0x1.606431f9234cbp-31},  // 95
    {0x1.ae89f98000000p+0, 0x1.5ad3ad5e8734dp-28},  // 96
    {0x1.b0e0728000000p+0, 0x1.8db66590842adp-28},  // 97
    {0x1.b33a2b8000000p+0, 0x1.3c57ebdaff43ap-30},  // 98
    {0x1.b59728c000000p+0, 0x1.e559398e38811p-28},  // 99
    {0x1.b7f76f4000000p+0, -0x1.04a1b915584f8p-28},  // 100
    {0x1.ba5b030000000p+0, 0x1.420c930819679p-29},  // 101
    {0x1.bcc1e90000000p+0, 0x1.2f074891ee83dp-30},  // 102
    {0x1.bf2c25c000000p+0, -0x1.470fbbdfb947fp-31},  // 103
    {0x1.c199bdc000000p+0, 0x1.85529c2220cb1p-28},  // 104
    {0x1.c40ab60000000p+0, -0x1.7c2c975903ef8p-39},  // 105
    {0x1.c67f130000000p+0, -0x1.a82eb4b5dec80p-28},  // 106
    {0x1.c8f6d94000000p+0, 0x1.b9ed446b2f122p-34},  // 107
    {0x1.cb720dc000000p+0, 0x1.df20d22a0797ap-29},  // 108
    {0x1.cdf0b54000000p+0, 0x1.5dc3f9c44f896p-28},  // 109
    {0x1.d072d4c000000p+0, -0x1.f8768472f0dd1p-28},  // 110
    {0x1.d2f8708000000p+0, 0x1.b13e315bc2473p-33},  // 111
    {0x1.d5818dc000000p+0, 0x1.f7490e4bb40b6p-29},  // 112
    {0x1.d80e318000000p+0, -0x1.367c68447b063p-28},  // 113
    {0x1.da9e604000000p+0, -0x1.266bd47b9ff2dp-31},  // 114
    {0x1.dd321f4000000p+0, -0x1.fc973f692d444p-29},  // 115
    {0x1.dfc9734000000p+0, -0x1.08c9428d2e6a8p-29},  // 116
    {0x1.e264614000000p+0, 0x1.eb4251424ec3fp-29},  // 117
    {0x1.e502ee8000000p+0, -0x1.d30027630bb40p-30},  // 118
    {0x1.e7a51fc000000p+0, -0x1.c59be5a55ba6cp-31},  // 119
    {0x1.ea4afa4000000p+0, -0x1.5b6f267a708c6p-28},  // 120
    {0x1.ecf482c000000p+0, 0x1.8e67f08db0313p-28},  // 121
    {0x1.efa1bf0000000p+0, -0x1.9ea5d888e02dep-28},  // 122
    {0x1.f252b38000000p+0, -0x1.288ad162f2d20p-29},  // 123
    {0x1.f50765c000000p+0, -0x1.23757f3160f69p-29},  // 124
    {0x1.f7bfdac000000p+0, 0x1.9cbe138913b4cp-28},  // 125
    {0x1.fa7c180000000p+0, 0x1.9e90d82e90a7ep-28},  // 126
    {0x1.fd3c22c000000p+0, -0x1.c2383bda2916dp-30},  // 127
};

// Beyond this e^x - 1 is -1 to the last bit.
double const kOneSided = 40.0;

// e^x - 1 for |x| below 2^-5: x + x^2/2 carried exactly, the terms from x^3
// to x^11 in double, within 2^-63 of the result; true where 2^-62 of it
// either way rounds the same, with the result in r.
bool expm1Small(double x, double& r)
{
    static double const c[9] = {1.0 / 6, 1.0 / 24, 1.0 / 120, 1.0 / 720, 1.0 / 5040,
                                1.0 / 40320, 1.0 / 362880, 1.0 / 3628800, 1.0 / 39916800};
    acx::DD const x2 = acx::ddProduct(x, x);
    double const tail = x2.hi * x * acx::poly9(c, x);
    double s, e;
    acx::twoSum(x, 0.5 * x2.hi, s, e);
    acx::DD const y = acx::norm(s, e + (0.5 * x2.lo + tail));
    return acx::roundedWithin(y, std::fabs(y.hi) * 0x1p-62, r);
}

// e^x - 1 for 2^-5 <= |x|, -40 <= x <= 709: ln 2 / 128 to 35 bits (k times
// it is exact, and so is x less that) and the next 53; e^r - 1 through r^7
// in double (the next term 2^-83); 2^(j/128) (1 + r + p) with the products
// of the table's hi exact: within about 2^-69 of e^x, and as 2^-5 <= |x|,
// within 2^-64 of e^x - 1 (2^-64.5 the most seen at random points); true
// where 2^-62 of it either way rounds the same.
bool expm1Wide(double x, double& res)
{
    double const kd = (x * 0x1.71547652b82fep+7 + 0x1.8p52) - 0x1.8p52;
    int const k = static_cast<int>(kd);
    double rh, rl;
    acx::twoSum(x - kd * 0x1.62e42fef80000p-8, -kd * 0x1.1cf79abc9e3b4p-43, rh, rl);
    double const* t = kExp2Grid[k & 127];
    int const q = (k - (k & 127)) / 128;
    double const p = rh * rh * (0.5 + rh * ((1.0 / 6 + rh * (1.0 / 24)) +
                                            rh * rh * ((1.0 / 120 + rh * (1.0 / 720)) + rh * rh * (1.0 / 5040))));
    double r1, r2;
    acx::split(rh, r1, r2);
    double s, e;
    acx::fastTwoSum(t[0], t[0] * r1, s, e);
    double const low = e + (t[0] * r2 + (t[1] + (t[1] * (rh + p) + t[0] * ((rl + p) + rl * rh))));
    acx::DD const m = acx::norm(s, low);
    double const scale = acx::pow2(q);
    acx::twoSum(m.hi * scale, -1.0, s, e);
    acx::DD const y = acx::norm(s, e + m.lo * scale);
    return acx::roundedWithin(y, std::fabs(y.hi) * 0x1p-62, res);
}

}  // namespace

// -1 to the last bit below -40; beyond 709, e^x.
double expm1(double x)
{
    if (x == 0)
        return x;  // keeps the sign of zero
    if (x < -kOneSided)
        return -1.0;
    if (!(x <= 709.0))
        return acx::exp(x);
    double r;
    if (std::fabs(x) < 0x1p-5 ? expm1Small(x, r) : expm1Wide(x, r))
        return r;
    return acx::expm1Parts(x).hi;
}

}  // namespace areal
