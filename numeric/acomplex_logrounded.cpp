// The logarithm rounded once, by a short first step in double: ln a =
// k ln 2 + ln(1/c) + ln(1 + r) with a = 2^k m, m in [sqrt(1/2), sqrt(2)),
// c = 256/j for the j nearest 256 m rounded to 24 bits, so that m c - 1 is
// exact as hi + lo from the halves of m, and |r| below 2^-8.49; rounded
// where its error cannot change the result, else by ddLogFast.
#include "numeric/acomplex_exact.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace acx {

namespace {

// For j = 181 to 362: 256/j rounded to 24 bits, and -ln of it as hi and lo
// (computed with mpmath at 60 digits).
double const kLogGrid[182][3] = {
    {0x1.6a13ce0000000p+0, -0x1.6300334baac3cp-2, 0x1.c7e70325c5726p-57},  // 181
    {0x1.6816820000000p+0, -0x1.5d5bdfa595f2ap-2, 0x1.6a087123dc617p-59},  // 182
    {0x1.661ec60000000p+0, -0x1.57bf73648d1f4p-2, -0x1.25ee3bd37932cp-58},  // 183
    {0x1.642c860000000p+0, -0x1.522ae1b38a3d5p-2, 0x1.47bf4b01a8a1cp-56},  // 184
    {0x1.623fa80000000p+0, -0x1.4c9e0b8172c37p-2, 0x1.648d7fb3a7409p-56},  // 185
    {0x1.6058160000000p+0, -0x1.4718dc171c41bp-2, -0x1.0fb4c14b01999p-60},  // 186
    {0x1.5e75bc0000000p+0, -0x1.419b438d5e8c4p-2, 0x1.41226ae02c643p-56},  // 187
    {0x1.5c98820000000p+0, -0x1.3c2525533317bp-2, 0x1.4ad28b1bfe46dp-56},  // 188
    {0x1.5ac0560000000p+0, -0x1.36b67563e110fp-2, 0x1.4e93cecebb6fdp-56},  // 189
    {0x1.58ed240000000p+0, -0x1.314f20fd35cd3p-2, -0x1.452d1e21f20cfp-57},  // 190
    {0x1.571ed40000000p+0, -0x1.2bef087dc9353p-2, 0x1.4adad78e9b5dep-56},  // 191
    {0x1.5555560000000p+0, -0x1.269623134db8ap-2, -0x1.e0efb88485a95p-56},  // 192
    {0x1.5390940000000p+0, -0x1.21445520eb8cfp-2, 0x1.cc28bd90e2d1cp-56},  // 193
    {0x1.51d07e0000000p+0, -0x1.1bf99425a6b8cp-2, -0x1.6ea8982c1b6a6p-56},  // 194
    {0x1.5015020000000p+0, -0x1.16b5ced2cfb6bp-2, 0x1.ab042137ccc6dp-56},  // 195
    {0x1.4e5e0a0000000p+0, -0x1.1178e6c27e478p-2, -0x1.6338a64271d50p-58},  // 196
    {0x1.4cab880000000p+0, -0x1.0c42d516162dfp-2, -0x1.258b1afe1ef18p-56},  // 197
    {0x1.4afd6a0000000p+0, -0x1.071385f4d5862p-2, -0x1.c5b16ed4d3be3p-56},  // 198
    {0x1.49539e0000000p+0, -0x1.01eae4aa6c690p-2, 0x1.141487e43eecap-58},  // 199
    {0x1.47ae140000000p+0, -0x1.f991c3cb3b370p-3, -0x1.f664fd6f98079p-57},  // 200
    {0x1.460cbc0000000p+0, -0x1.ef5adb2dcffdcp-3, -0x1.aea97b9674356p-59},  // 201
    {0x1.446f860000000p+0, -0x1.e530edde7100ep-3, 0x1.c762822b0494fp-57},  // 202
    {0x1.42d6620000000p+0, -0x1.db13d8bd4893bp-3, 0x1.1dee339ef3e0fp-58},  // 203
    {0x1.4141420000000p+0, -0x1.d10383e655e65p-3, 0x1.bf3a9408c740ep-58},  // 204
    {0x1.3fb0140000000p+0, -0x1.c6ffbc8f00f71p-3, 0x1.9e58b2c54f9fap-57},  // 205
    {0x1.3e22cc0000000p+0, -0x1.bd0874c3bd8abp-3, -0x1.fba6ac93f4d84p-57},  // 206
    {0x1.3c995a0000000p+0, -0x1.b31d83a5bce39p-3, -0x1.78ac52cb7ac03p-57},  // 207
    {0x1.3b13b20000000p+0, -0x1.a93ed8c8ad9cap-3, -0x1.bcafd38941b76p-57},  // 208
    {0x1.3991c20000000p+0, -0x1.9f6c3b808964cp-3, 0x1.3697c29e2bc83p-57},  // 209
    {0x1.3813820000000p+0, -0x1.95a5b2ef70165p-3, 0x1.0bd355c29ddcap-58},  // 210
    {0x1.3698e00000000p+0, -0x1.8beb03b38fe73p-3, -0x1.55aadebeecd25p-58},  // 211
    {0x1.3521d00000000p+0, -0x1.823c18551a3bep-3, 0x1.1232cbc613cdfp-57},  // 212
    {0x1.33ae460000000p+0, -0x1.7898da4444c6fp-3, -0x1.f3c7b9cb22e4fp-57},  // 213
    {0x1.323e340000000p+0, -0x1.6f01247756aaap-3, 0x1.cde5b5b88c1bap-57},  // 214
    {0x1.30d1900000000p+0, -0x1.6574eb68c133ap-3, 0x1.3a69e1f36ee28p-57},  // 215
    {0x1.2f684c0000000p+0, -0x1.5bf407b543db1p-3, 0x1.1f5b3f6b8a29ap-61},  // 216
    {0x1.2e025c0000000p+0, -0x1.527e5e2a1b58dp-3, 0x1.38d4b41320354p-60},  // 217
    {0x1.2c9fb40000000p+0, -0x1.4913d2733b540p-3, 0x1.8d56835064acfp-58},  // 218
    {0x1.2b404a0000000p+0, -0x1.3fb454c9928adp-3, 0x1.9c7ea39427ce0p-57},  // 219
    {0x1.29e4120000000p+0, -0x1.365fc6c159004p-3, -0x1.fa81ce5c7dc22p-59},  // 220
    {0x1.288b020000000p+0, -0x1.2d16169868118p-3, -0x1.b9990f14c08acp-60},  // 221
    {0x1.27350c0000000p+0, -0x1.23d715e49c1f7p-3, -0x1.471fd5840ded1p-59},  // 222
    {0x1.25e2280000000p+0, -0x1.1aa2bea23f6fcp-3, -0x1.4e449f1d34012p-57},  // 223
    {0x1.24924a0000000p+0, -0x1.1178ee227e458p-3, 0x1.0e6315f01cba1p-58},  // 224
    {0x1.2345680000000p+0, -0x1.08598e99e39fcp-3, 0x1.d6ffe1ed6a14bp-61},  // 225
    {0x1.21fb780000000p+0, -0x1.fe89129dbd565p-4, -0x1.4d82f752c5c5dp-60},  // 226
    {0x1.20b4700000000p+0, -0x1.ec738d30a10e3p-4, -0x1.2e9fc48994b23p-58},  // 227
    {0x1.1f70480000000p+0, -0x1.da727838446a0p-4, -0x1.401fa7c1ddac2p-58},  // 228
    {0x1.1e2ef40000000p+0, -0x1.c885845bc4b1ap-4, -0x1.838cbbbf5119cp-58},  // 229
    {0x1.1cf06a0000000p+0, -0x1.b6ac7c9ad5ad1p-4, 0x1.4059213275b49p-59},  // 230
    {0x1.1bb4a40000000p+0, -0x1.a4e763cb1bc38p-4, 0x1.7b5ca204397afp-58},  // 231
    {0x1.1a7b960000000p+0, -0x1.9335e4d594988p-4, -0x1.70eaf4f4bbbe8p-59},  // 232
    {0x1.1945380000000p+0, -0x1.8197e2740e3f0p-4, 0x1.1834803aef5a0p-62},  // 233
    {0x1.1811820000000p+0, -0x1.700d3deeac089p-4, -0x1.636beb2ea0f07p-59},  // 234
    {0x1.16e0680000000p+0, -0x1.5e959c59791a7p-4, -0x1.738712986ee6fp-58},  // 235
    {0x1.15b1e60000000p+0, -0x1.4d31165207eacp-4, -0x1.ed3e85945daedp-59},  // 236
    {0x1.1485f00000000p+0, -0x1.3bdf4d7d1ee10p-4, 0x1.42b50077a821fp-58},  // 237
    {0x1.135c820000000p+0, -0x1.2aa0580471746p-4, -0x1.d473f9eb51486p-63},  // 238
    {0x1.12358e0000000p+0, -0x1.1973b6346554fp-4, -0x1.7aa7935cffc9ep-59},  // 239
    {0x1.1111120000000p+0, -0x1.08599959e39a5p-4, 0x1.dd6f24e581de9p-58},  // 240
    {0x1.0fef020000000p+0, -0x1.eea338406b7b4p-5, -0x1.636418ebdc19dp-60},  // 241
    {0x1.0ecf560000000p+0, -0x1.ccb7265ddb24dp-5, 0x1.2484ecf07bd2fp-62},  // 242
    {0x1.0db20a0000000p+0, -0x1.aaef1ccfb10bap-5, -0x1.635255ad357afp-61},  // 243
    {0x1.0c97140000000p+0, -0x1.894a8349fb262p-5, -0x1.a8ba3266070cdp-60},  // 244
    {0x1.0b7e6e0000000p+0, -0x1.67c937ed4bad1p-5, -0x1.d04b81ea77462p-61},  // 245
    {0x1.0a68100000000p+0, -0x1.466ad942de386p-5, 0x1.cdd79e9f4c30ap-59},  // 246
    {0x1.0953f40000000p+0, -0x1.252f4078d1811p-5, -0x1.5c05d0df52f35p-62},  // 247
    {0x1.0842100000000p+0, -0x1.0415c89e74404p-5, -0x1.c05c9c81fdecdp-59},  // 248
    {0x1.0732600000000p+0, -0x1.c63d06c14aa2ap-6, 0x1.ce0457bdc1ca0p-60},  // 249
    {0x1.0624de0000000p+0, -0x1.8492858c8c979p-6, -0x1.ae6fe2825ebcbp-60},  // 250
    {0x1.0519800000000p+0, -0x1.432ab25980c41p-6, 0x1.8cda48e559ae8p-60},  // 251
    {0x1.0410420000000p+0, -0x1.0205a38935667p-6, 0x1.b0647ce7d4d29p-61},  // 252
    {0x1.03091c0000000p+0, -0x1.8244e0388a0dcp-7, 0x1.f6904cc57aa6bp-63},  // 253
    {0x1.0204080000000p+0, -0x1.01014f588de6dp-7, -0x1.46662bec2797ap-62},  // 254
    {0x1.0101020000000p+0, -0x1.0081539588355p-8, -0x1.797b0f23fe90ap-62},  // 255
    {0x1.0000000000000p+0, 0.0, 0.0},  // 256
    {0x1.fe01fe0000000p-1, 0x1.ff00ac2b10bc0p-9, 0x1.6821ad5a97dfep-63},  // 257
    {0x1.fc07f00000000p-1, 0x1.fe02b6b106791p-8, -0x1.e44b538c673f4p-67},  // 258
    {0x1.fa11ca0000000p-1, 0x1.7dc49e7810addp-7, 0x1.8494a240c11b8p-61},  // 259
    {0x1.f81f820000000p-1, 0x1.fc0a890fc03e4p-7, 0x1.f3db4e851a025p-64},  // 260
    {0x1.f6310a0000000p-1, 0x1.3cea5df46a5c8p-6, -0x1.765a22a70ef09p-61},  // 261
    {0x1.f4465a0000000p-1, 0x1.7b91acfd5b11cp-6, 0x1.893fa9f13608bp-61},  // 262
    {0x1.f25f640000000p-1, 0x1.b9fc0afaf91a1p-6, 0x1.ea334206f1a7fp-65},  // 263
    {0x1.f07c200000000p-1, 0x1.f82990e783380p-6, 0x1.33e345a474878p-60},  // 264
    {0x1.ee9c800000000p-1, 0x1.1b0d90923d990p-5, -0x1.e9ae9df101997p-60},  // 265
    {0x1.ecc07c0000000p-1, 0x1.39e86e1febd8dp-5, 0x1.c80a727d55e91p-60},  // 266
    {0x1.eae8080000000p-1, 0x1.58a5b57c8e4dcp-5, 0x1.c6a8e74f1fcffp-61},  // 267
    {0x1.e9131a0000000p-1, 0x1.77459be32dd23p-5, 0x1.58d3f33863dffp-59},  // 268
    {0x1.e741aa0000000p-1, 0x1.95c836cc8e3f4p-5, 0x1.e683b0fa78541p-61},  // 269
    {0x1.e573ac0000000p-1, 0x1.b42de091971d5p-5, 0x1.4a3464fc1289ep-59},  // 270
    {0x1.e3a9180000000p-1, 0x1.d276b22db0b5dp-5, -0x1.7870f0ef4ab4bp-59},  // 271
    {0x1.e1e1e20000000p-1, 0x1.f0a30a01162a7p-5, 0x1.85f3259b11022p-59},  // 272
    {0x1.e01e020000000p-1, 0x1.075982498e472p-4, -0x1.fb25acff68f9dp-59},  // 273
    {0x1.de5d6e0000000p-1, 0x1.1653710a37ae3p-4, 0x1.5312e25359440p-59},  // 274
    {0x1.dca01e0000000p-1, 0x1.253f6120a1419p-4, -0x1.8a1259e302f7ap-58},  // 275
    {0x1.dae6080000000p-1, 0x1.341d7461bd1ddp-4, 0x1.29980db65a305p-60},  // 276
    {0x1.d92f220000000p-1, 0x1.42edcd9a646f2p-4, -0x1.5f1582feaf49bp-58},  // 277
    {0x1.d77b660000000p-1, 0x1.51b06dd061852p-4, 0x1.593c4cf73c323p-59},  // 278
    {0x1.d5cac80000000p-1, 0x1.60658ad3750c4p-4, -0x1.188458ebcc614p-58},  // 279
    {0x1.d41d420000000p-1, 0x1.6f0d272e56b4dp-4, -0x1.106d99604b992p-58},  // 280
    {0x1.d272ca0000000p-1, 0x1.7da76907b12cfp-4, -0x1.73b7eff915a12p-60},  // 281
    {0x1.d0cb580000000p-1, 0x1.8c3465e319b45p-4, 0x1.5acc0f5bb481ap-60},  // 282
    {0x1.cf26e60000000p-1, 0x1.9ab42252033afp-4, -0x1.c99e337dce8bep-63},  // 283
    {0x1.cd85680000000p-1, 0x1.a926d8a4ad570p-4, -0x1.af42b3ab91a14p-60},  // 284
    {0x1.cbe6da0000000p-1, 0x1.b78c7d2b0edb1p-4, -0x1.fcf0f47751aabp-58},  // 285
    {0x1.ca4b300000000p-1, 0x1.c5e54bf5bc748p-4, -0x1.a8a79e01fa78fp-58},  // 286
    {0x1.c8b2660000000p-1, 0x1.d4313a96cb361p-4, 0x1.4b0dd7773d0fep-58},  // 287
    {0x1.c71c720000000p-1, 0x1.e27074e2af2e8p-4, -0x1.615782ac8ac09p-60},  // 288
    {0x1.c5894e0000000p-1, 0x1.f0a30391162cap-4, -0x1.80d0c48b83f68p-62},  // 289
    {0x1.c3f8f00000000p-1, 0x1.fec9141dbeabbp-4, 0x1.51728cfa743d2p-59},  // 290
    {0x1.c26b540000000p-1, 0x1.06714f3ca5972p-3, -0x1.4e7379db88c08p-59},  // 291
    {0x1.c0e0700000000p-1, 0x1.0d77e8cd08e5ap-3, 0x1.9a5dc63e58601p-57},  // 292
    {0x1.bf583e0000000p-1, 0x1.14785c6e742bep-3, -0x1.4477d42daf5b9p-57},  // 293
    {0x1.bdd2b80000000p-1, 0x1.1b72b012f67a8p-3, -0x1.1be7e76dbee7fp-57},  // 294
    {0x1.bc4fd60000000p-1, 0x1.2266f328a5acep-3, 0x1.e47c0717be8bbp-61},  // 295
    {0x1.bacf920000000p-1, 0x1.29552c41ff52ep-3, -0x1.1fd1335a9aebep-58},  // 296
    {0x1.b951e20000000p-1, 0x1.303d74c647fddp-3, 0x1.6b5199274c898p-57},  // 297
    {0x1.b7d6c40000000p-1, 0x1.371fc161e8f75p-3, -0x1.80c9a4ff5c905p-57},  // 298
    {0x1.b65e2e0000000p-1, 0x1.3dfc2c26cc62bp-3, -0x1.93a8d9e3256b5p-62},  // 299
    {0x1.b4e81c0000000p-1, 0x1.44d2b38cb7d29p-3, -0x1.0585316b9acb0p-60},  // 300
    {0x1.b374840000000p-1, 0x1.4ba37269a55f0p-3, -0x1.f367d96839876p-57},  // 301
    {0x1.b203640000000p-1, 0x1.526e5e5a1b438p-3, -0x1.646ff8a44628fp-57},  // 302
    {0x1.b094b40000000p-1, 0x1.5933896982097p-3, 0x1.7116d231c3f5dp-57},  // 303
    {0x1.af286c0000000p-1, 0x1.5ff3060a793d5p-3, -0x1.bc60f05a71a18p-58},  // 304
    {0x1.adbe880000000p-1, 0x1.66acd4072ad51p-3, -0x1.d201c9c47fc0fp-59},  // 305
    {0x1.ac57020000000p-1, 0x1.6d60fce19d21fp-3, -0x1.ab89f5149b2dap-63},  // 306
    {0x1.aaf1d20000000p-1, 0x1.740f93fc037bap-3, 0x1.dfce1e9130fd3p-57},  // 307
    {0x1.a98ef60000000p-1, 0x1.7ab890410d909p-3, 0x1.fe36b2d74b0b3p-59},  // 308
    {0x1.a82e660000000p-1, 0x1.815c059c357ffp-3, -0x1.89e4bbf1dee80p-58},  // 309
    {0x1.a6d01a0000000p-1, 0x1.87fa08620c915p-3, -0x1.76ffb21ab1b22p-58},  // 310
    {0x1.a574100000000p-1, 0x1.8e92902886d46p-3, -0x1.169d814e56763p-57},  // 311
    {0x1.a41a420000000p-1, 0x1.9525a80f456b8p-3, -0x1.e6fb3ff47272bp-57},  // 312
    {0x1.a2c2a80000000p-1, 0x1.9bb36547dfb89p-3, -0x1.8a1c998d17394p-61},  // 313
    {0x1.a16d400000000p-1, 0x1.a23bbffe2b567p-3, 0x1.9371105cfef01p-59},  // 314
    {0x1.a01a020000000p-1, 0x1.a8becdf082f1cp-3, 0x1.493c82b98db76p-58},  // 315
    {0x1.9ec8ea0000000p-1, 0x1.af3c91880bffep-3, 0x1.e672e728be6fdp-58},  // 316
    {0x1.9d79f20000000p-1, 0x1.b5b51740fb5abp-3, 0x1.f327f7825570fp-57},  // 317
    {0x1.9c2d140000000p-1, 0x1.bc286be2d8cecp-3, -0x1.c818a4e19ccc6p-57},  // 318
    {0x1.9ae24e0000000p-1, 0x1.c2968890c18cbp-3, -0x1.6f6c364d84555p-64},  // 319
    {0x1.99999a0000000p-1, 0x1.c8ff7a79a9a26p-3, -0x1.4f68a22edeab4p-57},  // 320
    {0x1.9852f00000000p-1, 0x1.cf6359209c5eep-3, 0x1.639a216c061e3p-57},  // 321
    {0x1.970e500000000p-1, 0x1.d5c21434fbb98p-3, -0x1.91bbcf9d70802p-57},  // 322
    {0x1.95cbb00000000p-1, 0x1.dc1bcdcabec8bp-3, 0x1.c34c632d8b75fp-57},  // 323
    {0x1.948b100000000p-1, 0x1.e27075e2af2e7p-3, -0x1.61578157356b5p-59},  // 324
    {0x1.934c680000000p-1, 0x1.e8c0250aa5a60p-3, -0x1.2e03a39ca7345p-59},  // 325
    {0x1.920fb40000000p-1, 0x1.ef0adfddc5940p-3, 0x1.618e0df41b39bp-59},  // 326
    {0x1.90d4f20000000p-1, 0x1.f550a0ecb7b4bp-3, -0x1.5057e10ede540p-64},  // 327
    {0x1.8f9c180000000p-1, 0x1.fb918bd5e3e44p-3, -0x1.caaabca476ee8p-57},  // 328
    {0x1.8e65280000000p-1, 0x1.00e6c38ad501ep-2, 0x1.88d52b24cad58p-58},  // 329
    {0x1.8d30180000000p-1, 0x1.04025b6b4d04ap-2, -0x1.d1d80fc74adbfp-58},  // 330
    {0x1.8bfce80000000p-1, 0x1.071b860cd590dp-2, 0x1.f1707f98133d5p-58},  // 331
    {0x1.8acb900000000p-1, 0x1.0a3250a7390f0p-2, -0x1.0460195491c17p-57},  // 332
    {0x1.899c100000000p-1, 0x1.0d46b3d9ab750p-2, 0x1.a1f63b293b43ap-56},  // 333
    {0x1.886e600000000p-1, 0x1.1058bd1ae4ae2p-2, -0x1.9d819228227f2p-56},  // 334
    {0x1.87427c0000000p-1, 0x1.13686fa13a8b1p-2, -0x1.0a675a9140c2cp-58},  // 335
    {0x1.8618620000000p-1, 0x1.1675c97aba611p-2, 0x1.1ce6397632e30p-57},  // 336
    {0x1.84f00c0000000p-1, 0x1.1980d34542370p-2, -0x1.10c2e4dad040fp-56},  // 337
    {0x1.83c9780000000p-1, 0x1.1c898b36999fdp-2, -0x1.f0e5c70fa9c6dp-56},  // 338
    {0x1.82a4a00000000p-1, 0x1.1f8ffa248a2f3p-2, -0x1.49fdf99b6f5b1p-56},  // 339
    {0x1.8181820000000p-1, 0x1.22941e6cf7969p-2, 0x1.442847cb75d73p-58},  // 340
    {0x1.8060180000000p-1, 0x1.2596011df763ap-2, -0x1.deed8ae041291p-59},  // 341
    {0x1.7f40600000000p-1, 0x1.2895a0bde86a4p-2, -0x1.0a5b682d74d38p-57},  // 342
    {0x1.7e22560000000p-1, 0x1.2b93013789d31p-2, -0x1.64eb73873ef99p-56},  // 343
    {0x1.7d05f40000000p-1, 0x1.2e8e2bee11d31p-2, -0x1.0f4cdb90968a4p-56},  // 344
    {0x1.7beb3a0000000p-1, 0x1.31871a4144190p-2, -0x1.7135ba3e86ad9p-57},  // 345
    {0x1.7ad2200000000p-1, 0x1.347ddb2987d59p-2, 0x1.5915a1bfb7318p-56},  // 346
    {0x1.79baa60000000p-1, 0x1.37726827fd863p-2, -0x1.6c589289f1453p-57},  // 347
    {0x1.78a4c80000000p-1, 0x1.3a64c596945eap-2, -0x1.8d0ca31369da2p-58},  // 348
    {0x1.7790820000000p-1, 0x1.3d54f7e81f71cp-2, -0x1.bea6701908e51p-56},  // 349
    {0x1.767dce0000000p-1, 0x1.404309206a7e5p-2, -0x1.d39f6b12df22ep-57},  // 350
    {0x1.756cac0000000p-1, 0x1.432ef2f84e814p-2, -0x1.bc98b83e79d6fp-59},  // 351
    {0x1.745d180000000p-1, 0x1.4618ba21c5ecap-2, 0x1.f42de234224b2p-56},  // 352
    {0x1.734f0c0000000p-1, 0x1.490068ec009d2p-2, 0x1.c201e6ee8196ap-56},  // 353
    {0x1.7242880000000p-1, 0x1.4be5f937778a1p-2, -0x1.cb366b633ad24p-58},  // 354
    {0x1.7137860000000p-1, 0x1.4ec9758200275p-2, -0x1.7450d828f6d1ap-57},  // 355
    {0x1.702e060000000p-1, 0x1.51aad7c2df82ep-2, -0x1.0db0aebabfed6p-60},  // 356
    {0x1.6f26020000000p-1, 0x1.548a2aa6dd268p-2, -0x1.a89d025e1c2ffp-57},  // 357
    {0x1.6e1f760000000p-1, 0x1.5767736c55a74p-2, 0x1.51ab955379920p-58},  // 358
    {0x1.6d1a620000000p-1, 0x1.5a42ac334cfe4p-2, 0x1.b38694373d63fp-57},  // 359
    {0x1.6c16c20000000p-1, 0x1.5d1bda55809d0p-2, -0x1.9dc9cd7ae2aaep-56},  // 360
    {0x1.6b14900000000p-1, 0x1.5ff308ea793dbp-2, -0x1.7c60de1bc6f0bp-57},  // 361
    {0x1.6a13ce0000000p-1, 0x1.62c82c939c7a3p-2, -0x1.70429ab98542ep-56},  // 362
};

// The terms of ln(1 + r) from r^3 to r^8 (the next is 2^-71 of r) for |r|
// below 2^-8.49.
double fromThird(double r)
{
    // The sum is r^3/3 - r^4/4 + r^5/5 - r^6/6 + r^7/7 - r^8/8 with r^3 taken out. What is left is
    // split by parity into two short polynomials in r^2, neither of which waits for the other.
    double const rr = r * r;
    double const even = (1.0 / 3 + rr * (1.0 / 5)) + rr * rr * (1.0 / 7);
    double const odd = (-1.0 / 4 + rr * (-1.0 / 6)) + rr * rr * (-1.0 / 8);
    // r^3/3 is at most about 2^-18.5 of r, so a rounding of 2^-53 in it is near 2^-71 of r. Plain
    // double is therefore enough even for a next to 1, where r is nearly the whole result. The
    // terms in r and r^2 would not bear it, and the caller carries those apart.
    return rr * r * (even + r * odd);
}

}  // namespace

// k ln 2 + ln(1/c) + r - r^2/2 carried exactly (ln 2 to 42 bits so that
// k times it is exact, r^2/2 from the halves of r), the rest in double:
// within about 2^-69 of the result (2^-70.4 the most seen at random
// points); rounded where 2^-63 of it either way rounds the same.
double logRounded(DD a, DD scale)
{
    // The argument has to be positive, nonzero and finite: the shift below takes the sign bit
    // along with the exponent field, and no case is set aside for zero or infinity. Callers must
    // settle those first.
    double x = a.hi, lo = a.lo;
    int k = 0;
    // A subnormal has a zero exponent field and no implicit leading one, so the bit work below
    // would misread it. Times 2^54 even the least double, 2^-1074, becomes the normal 2^-1020,
    // exactly, and k starts at -54 to make up for it.
    if (x < 0x1p-1022) {  // subnormal
        x *= 0x1p54;
        lo *= 0x1p54;
        k = -54;
    }
    std::uint64_t bits;
    // Copying the bytes is the defined way to read the bits of a double; a pointer cast would
    // break the aliasing rules.
    std::memcpy(&bits, &x, sizeof bits);
    // Added to k, not assigned, so that the -54 of a subnormal is kept. For a = 10 = 1.25 2^3 the
    // field is 1026 and k = 3; for 2^-1074, scaled to 2^-1020, the field is 3 and k = -54 + 3 -
    // 1023 = -1074.
    k += static_cast<int>(bits >> 52) - 1023;
    // The 52 fraction bits stay and the exponent field becomes 1023, that of 1, which divides x by
    // its power of two without rounding.
    bits = (bits & 0x000fffffffffffffu) | 0x3ff0000000000000u;
    double m;
    std::memcpy(&m, &bits, sizeof m);  // in [1, 2)
    // Folding at sqrt(2) keeps k = 0 for a on both sides of 1. For a = 0.99 the bits give m = 1.98
    // and k = -1, and -ln 2 + ln 1.98 would cancel to about -0.01 and lose leading digits; folded,
    // m = 0.99 and k = 0. Halving m is exact.
    if (m >= 0x1.6a09e667f3bcdp+0) {
        m *= 0.5;
        ++k;
    }
    // Adding 0.5 and truncating gives the nearest j. The range of m puts 256 m between 181.02 and
    // 362.04, so j runs from 181 to 362 and the index from 0 to 181, just the rows there are. A
    // change of the fold above would need a change of the table. For m = 1.25, j = 320, the index
    // is 139 and c is 0.8 to 24 bits.
    double const* t = kLogGrid[static_cast<int>(m * 256 + 0.5) - 181];
    double const c = t[0];
    double mh, ml;
    // c has 24 bits and each half of m about 26, so a half times c fits the 53 bits of a double,
    // which the whole of m times c would not. This is why the table rounds c so short; longer
    // entries would make the reduction inexact.
    split(m, mh, ml);
    double rh, rl;
    // mh c lies close to 1, so taking 1 from it loses nothing. The difference can be smaller than
    // ml c, hence twoSum, which asks for no order of size, and not fastTwoSum. For m = 1.25, m c =
    // 1 + 2^-26, so rh = 2^-26 and rl = 0.
    twoSum(mh * c - 1.0, ml * c, rh, rl);  // both products and the difference exact
    // The low half of a takes the same scaling as the high one, by 2^-k and then c, and joins the
    // low part of r. The two exponents add up to -k for odd k too, as both divisions cut toward
    // zero: k = -1001 gives 500 and 501. A plain double has lo = 0 and skips this.
    if (lo != 0.0)  // lo 2^-k, in two steps (2^-k alone may overflow)
        rl += lo * pow2(-k / 2) * pow2(k / 2 - k) * c;
    double r1, r2;
    // With rh = r1 + r2, rh^2/2 is r1^2/2 + r2 (r1 + r2/2). The first term is exact because r1 is
    // short; the second is smaller by some 2^-26, so its rounding does no harm. Half the square of
    // rh in one piece would be off by up to 2^-53 of itself, too much next to the error allowed.
    split(rh, r1, r2);
    double const sqh = 0.5 * r1 * r1, sql = r2 * (r1 + 0.5 * r2);  // rh^2 / 2
    // ln(1 + rh + rl) is ln(1 + rh) + rl / (1 + rh), and 1 - rh stands for the quotient; what that
    // drops is about rl rh^2, below 2^-16 of rl. sql is subtracted here because the square enters
    // the logarithm with a minus sign.
    double const tail = (fromThird(rh) - sql) + rl * (1.0 - rh);
    double s1, e1, s2, e2, s3, e3;
    // The constant has 42 bits and |k| is at most 1074, which takes 11, so the product fits 53
    // bits. The rest of ln 2 is the constant near 2^-45 added in low; the two belong together and
    // can only be changed as a pair.
    fastTwoSum(k * 0x1.62e42fefa3800p-1, t[1], s1, e1);  // |k ln 2| > 0.69 > |ln c|, or k = 0
    // For k = 0 and c = 1 both table logarithms are zero and s1 = 0, so s2 is rh itself and
    // nothing has cancelled. This row keeps the relative precision for a next to 1.
    fastTwoSum(s1, rh, s2, e2);  // |ln c| > 2^-8 > |r|, or c = 1
    // The square counts even for the smallest r. For a = 1 + 2^-52, rh = 2^-52 and sqh = 2^-105,
    // and s3 = 2^-52 - 2^-105 is the double just below 2^-52, the right result; without the square
    // it would be one ulp too high.
    fastTwoSum(s2, -sqh, s3, e3);
    // Whatever the three sums rounded off is gathered here with the small terms. All of these are
    // far below s3, so the roundings of this line, in plain double, are far below the last bit
    // that matters.
    double const low = ((e1 + e2) + e3) + ((k * 0x1.ef35793c76730p-45 + t[2]) + tail);
    // low may overlap the last bits of s3, as the cubic term alone can reach 2^-27. norm makes the
    // pair one whose hi is the rounded sum, which the rounding test below starts from.
    DD y = norm(s3, low);
    // A scale of exactly 1 means the natural logarithm and skips the product; a scale of 1/ln 10,
    // say, gives the logarithm to base 10. The scale is a double-double because a factor good to
    // 53 bits only would spoil the result before it is rounded.
    bool const scaled = scale.hi != 1.0 || scale.lo != 0.0;
    if (scaled)
        y = ddMul(y, scale);
    double res;
    // The bound is relative to y, so it holds after the scaling as well, and 2^-63 leaves a factor
    // of 64 over the error of 2^-69. The test fails where y lies that close to the midpoint of two
    // doubles, for about one argument in 500 to 1000, so the slower path costs little on average.
    if (roundedWithin(y, std::fabs(y.hi) * 0x1p-63, res))
        return res;
    // The second attempt starts again from a, not from x and m, so nothing of the first step's
    // error enters it. The same scale is applied, and the high half is the result without a
    // further test.
    DD const l = ddLogFast(a);
    return (scaled ? ddMul(l, scale) : l).hi;
}

}  // namespace acx
