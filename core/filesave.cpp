// The temporary file, its flush and the one-step replace of the old file.
#include "core/filesave.h"

#include <string>

#include "core/platform.h"

namespace filesave {

bool save(char const* path, char const* mode, std::function<bool(std::FILE*)> const& write)
{
    if (!path || !*path)
        return false;
    std::string const target = path;
    std::string const temp = target + tempSuffix();
    std::FILE* f = std::fopen(temp.c_str(), mode);
    if (!f)
        return false;
    bool ok = write(f);
    ok = std::fflush(f) == 0 && ok;
    ok = std::ferror(f) == 0 && ok;
    ok = platform::syncFile(f) && ok;
    ok = std::fclose(f) == 0 && ok;
    ok = ok && platform::replaceFile(temp.c_str(), target.c_str());
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

}  // namespace filesave
