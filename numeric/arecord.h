// Little-endian fields of the binary records of the numeric types.
// Each returns the number of bytes written or read.
#pragma once

#include <cstdint>
#include <cstdio>

namespace arecord {

int writeInt32(FILE* f, int32_t v);
int readInt32(FILE* f, int32_t* v);  // *v is set only when all 4 bytes arrived
int writeDouble(FILE* f, double v);
int readDouble(FILE* f, double* v);  // *v is set only when all 8 bytes arrived

}  // namespace arecord
