// Covers: core/iniconf.cpp
// INI reader (a skin description's text): any text gives a configuration,
// the same from the text as from its file; and the file it writes back is
// written again unchanged.
#include <cstdio>
#include <string>

#include "core/iniconf.h"
#include "fuzz/fuzz_support.h"

namespace {

// The first section line and the first key line after it, as the reader sees them.
void firstKey(std::string const& text, std::string& section, std::string& key, std::string& value)
{
    size_t at = 0;
    bool inSection = false;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        if (!inSection) {
            if (line[0] == '[' && line.size() > 1 && line.back() == ']') {
                section = line.substr(1, line.size() - 2);
                inSection = true;
            }
            continue;
        }
        if (line[0] == '[') return;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        key = line.substr(0, eq);
        value = line.substr(eq + 1);
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    static std::string const path = fuzz::scratchPath("ini");
    if (!fuzz::writeFile(path, data, size)) return 0;
    // The skin loader's questions, then the file written back once: it is
    // then in the writer's form, and writing it again changes nothing.
    {
        TIniConfig ini(path.c_str(), false);
        if (!ini.valid()) fuzz::fail("configuration not valid");
        // The skin loader reads the text the shell read.
        TIniConfig text(std::string(reinterpret_cast<char const*>(data), size));
        if (text.sectionNames() != ini.sectionNames()) fuzz::fail("the text gives other sections than its file");
        if (std::string(text.readString("Main", "Background", "?").chars()) !=
                std::string(ini.readString("Main", "Background", "?").chars()) ||
            text.readInteger("Display", "Left", -1) != ini.readInteger("Display", "Left", -1))
            fuzz::fail("the text gives another value than its file");
        (void)ini.sectionExists("Main");
        (void)ini.readString("Main", "Background", "?");
        (void)ini.readInteger("Display", "Left", -1);
        (void)ini.readBool("Main", "Transparent", true);
        for (int i = 1; i <= 3 && ini.sectionExists("Button " + IntToStr(i)); ++i)
            (void)ini.readInteger("Button " + IntToStr(i), "Action", 0);
        if (!ini.write()) fuzz::fail("write failed");
    }
    // Long files once only: reading them again would spend the time limit on
    // repeating the same work.
    if (size > 16384) {
        std::remove(path.c_str());
        return 0;
    }
    std::string once = fuzz::readFile(path);
    std::string section, key, value;
    firstKey(once, section, key, value);
    {
        TIniConfig ini(path.c_str(), false);
        // The first key of the written form reads back as written (when its
        // section is the first of that name, the one lookups find).
        if (!key.empty() && XString(section.c_str()).Trim() == XString(section.c_str()) &&
            once.find("[" + section + "]\n") == once.find('[')) {
            XString got = ini.readString(section.c_str(), key.c_str(), "\x01?");
            if (std::string(got.c_str() ? got.c_str() : "") != value)
                fuzz::fail("first key does not read back");
        }
        if (!ini.write()) fuzz::fail("second write failed");
    }
    if (fuzz::readFile(path) != once) fuzz::fail("written file changed when read and written again");
    std::remove(path.c_str());
    return 0;
}
