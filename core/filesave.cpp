// The temporary file, its flush and the one-step replace of the old file.
#include "core/filesave.h"

#include <string>

#include "core/platform.h"

namespace filesave {

bool save(char const* path, char const* mode, std::function<bool(std::FILE*)> const& write, std::string* cause)
{
    if (cause)
        cause->clear();
    if (!path || !*path)
        return false;
    std::string const target = path;
    std::string const temp = target + tempSuffix();
    // The message of the first step that fails, before the clean-up can change it.
    bool ok = true;
    auto step = [&ok, cause](bool done) {
        if (ok && !done && cause)
            *cause = platform::systemErrorText();
        ok = ok && done;
    };
    platform::clearSystemError();
    std::FILE* f = std::fopen(temp.c_str(), mode);
    step(f != nullptr);
    if (!f)
        return false;
    platform::clearSystemError();  // an open may leave a code behind on success
    step(write(f));
    step(std::fflush(f) == 0);
    step(std::ferror(f) == 0);
    step(platform::syncFile(f));
    step(std::fclose(f) == 0);
    if (ok)
        step(platform::replaceFile(temp.c_str(), target.c_str()));
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

}  // namespace filesave
