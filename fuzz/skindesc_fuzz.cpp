// Covers: calc/TSkinDesc.cpp
// Skin description reader (the bytes of a skin's description): any bytes
// give a description or a refusal with its message; file names stay inside
// the skin's folder; the same bytes give the same description.
#include <cstdint>
#include <string>

#include "calc/TSkinDesc.h"
#include "core/filebytes.h"
#include "fuzz/fuzz_support.h"

namespace {

bool sameDesc(TSkinDesc const& a, TSkinDesc const& b)
{
    if (a.background != b.background || a.normalFont != b.normalFont || a.smallFont != b.smallFont ||
        a.left != b.left || a.top != b.top || a.width != b.width || a.height != b.height ||
        a.keys.size() != b.keys.size() || a.keyDamage != b.keyDamage)
        return false;
    for (size_t i = 0; i < a.keys.size(); ++i) {
        TSkinKey const &x = a.keys[i], &y = b.keys[i];
        if (x.name != y.name || x.left != y.left || x.width != y.width || x.keyCode != y.keyCode ||
            x.character != y.character || x.kind != y.kind || x.actions[0] != y.actions[0])
            return false;
    }
    return true;
}

// A named file is "?" or one of the folder's.
bool inside(std::string const& name)
{
    return name == "?" || SkinFileValid(name.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    TFileBytes file;
    file.name = "Skins\\Fuzz\\Skin.csk";
    file.bytes.assign(reinterpret_cast<char const*>(data), size);
    file.read = true;
    TSkinDesc desc, again;
    XString message, second;
    TSkinResult const r = ReadSkinDesc(file, desc, message);
    if (r != skinOk && r != skinNoIni && r != skinNoBackground) fuzz::fail("a result the reader does not give");
    if ((r == skinOk) != (message.Length() == 0)) fuzz::fail("result and message disagree");
    if (r == skinOk && (desc.background == "?" || !inside(desc.background) || !inside(desc.normalFont) ||
                        !inside(desc.smallFont)))
        fuzz::fail("a file outside the skin's folder");
    if (ReadSkinDesc(file, again, second) != r || std::string(second.chars()) != message.chars() ||
        !sameDesc(desc, again))
        fuzz::fail("second read differs");
    ClipSkinKeys(desc, 400, 300);
    for (TSkinKey const& k : desc.keys)
        if (k.left < 0 || k.top < 0 || k.width < 0 || k.height < 0 || k.left + k.width > 400 || k.top + k.height > 300)
            fuzz::fail("a key outside the picture after clipping");
    return 0;
}
