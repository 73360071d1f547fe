// Covers: numeric/acomplex.cpp numeric/avector.cpp numeric/amatrix.cpp numeric/arecord.cpp
// Binary records of complex numbers, vectors and matrices: damaged records
// give a short or negative count, never a crash or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "numeric/amatrix.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    for (int kind = 0; kind < 3; ++kind) {
        FILE* f = std::tmpfile();
        if (!f) return 0;
        if (size) std::fwrite(data, 1, size, f);
        std::rewind(f);
        int got = 0;
        if (kind == 0) {
            CComplex z;
            got = z.Load(f);
        } else if (kind == 1) {
            CVector v;
            got = v.Load(f);
            if (got == 4 + 16 * v.GetSize() && v.Length() < 0) std::abort();
        } else {
            CMatrix m;
            got = m.Load(f);
            if (got > 0 && got == m.GetSize() && m.RowCount() * m.ColCount() > CMatrix::kMaxCells)
                std::abort();
        }
        if (got > static_cast<long>(size)) std::abort();
        std::fclose(f);
    }
    return 0;
}
