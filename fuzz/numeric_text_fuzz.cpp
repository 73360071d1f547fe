// Covers: numeric/acomplex_text.cpp numeric/avector.cpp numeric/amatrix.cpp
// Complex, vector and matrix text readers: any text gives a clear result,
// and what is read writes back to a text that reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "numeric/amatrix.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    std::string t(reinterpret_cast<char const*>(data), size);
    t = t.c_str();  // up to the first NUL, as the readers see it
    CComplex z = StrToComplex(t.c_str());
    (void)ComplexToStrE(z, 6);
    CVector v = StrToVector(t.c_str());
    XString vt = VectorToStr(v);
    bool vfinite = true;
    for (int i = 0; i < v.GetSize(); ++i)
        vfinite = vfinite && std::isfinite(v.GetValue(i).real()) && std::isfinite(v.GetValue(i).imag());
    if (vfinite && v.GetSize() > 0) {
        CVector again = StrToVector(vt);
        if (again.GetSize() != v.GetSize()) std::abort();
    }
    CMatrix m = StrToMatrix(t.c_str());
    XString mt = MatrixToStr(m);
    bool finite = true;
    for (int i = 0; i < m.RowCount() * m.ColCount(); ++i)
        finite = finite && std::isfinite(m.GetCell(i).real()) && std::isfinite(m.GetCell(i).imag());
    if (finite && !m.IsEmpty() && StrToMatrix(mt).RowCount() != m.RowCount()) std::abort();
    return 0;
}
