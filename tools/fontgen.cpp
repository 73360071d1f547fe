// Writes an LCD font picture from its glyph text, or checks a picture.
//
//   fontgen GLYPHS.txt PICTURE.bmp           writes the picture
//   fontgen --check GLYPHS.txt PICTURE.bmp   exit 0 when the picture is
//                                            byte for byte what the text gives
//
// The glyph text: comment lines start with "#", "cell W H" gives the cell
// size, and each "glyph CODE [label]" is followed by H rows of W characters,
// '#' for ink and '.' for paper. The picture is a 24-bit bottom-up BMP of
// 16 x 16 cells (code c at column c % 16, row c / 16), black on white.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Font {
    int cw = 0, ch = 0;
    std::vector<bool> ink;  // (16 cw) x (16 ch), row by row from the top
    bool set[256] = {};
};

bool fail(std::string const& file, int line, std::string const& what)
{
    std::cerr << file << ":" << line << ": " << what << "\n";
    return false;
}

// Control codes that carry a glyph: shift marks, arrow, list marks, check
// box marks, title filler.
bool mayHaveGlyph(int code)
{
    if (code >= 32)
        return code != 32;
    return (code >= 12 && code <= 16) || code == 18 || code == 19 || code == 26 || code == 27 || code == 31;
}

bool readGlyphs(std::string const& file, Font& f)
{
    std::ifstream in(file);
    if (!in)
        return fail(file, 0, "cannot open");
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "cell") {
            if (!(words >> f.cw >> f.ch) || f.cw < 2 || f.ch < 2 || f.cw > 64 || f.ch > 64)
                return fail(file, n, "bad cell size");
            f.ink.assign(size_t(f.cw) * 16 * f.ch * 16, false);
            continue;
        }
        int code = -1;
        if (word != "glyph" || !(words >> code))
            return fail(file, n, "expected 'cell W H' or 'glyph CODE'");
        if (f.cw == 0)
            return fail(file, n, "glyph before cell size");
        if (code < 0 || code > 255 || !mayHaveGlyph(code))
            return fail(file, n, "code " + std::to_string(code) + " may not have a glyph");
        if (f.set[code])
            return fail(file, n, "code " + std::to_string(code) + " twice");
        f.set[code] = true;
        for (int y = 0; y < f.ch; ++y) {
            if (!std::getline(in, line))
                return fail(file, n, "glyph cut short");
            ++n;
            if (int(line.size()) != f.cw || line.find_first_not_of(".#") != std::string::npos)
                return fail(file, n, "a row is " + std::to_string(f.cw) + " of '.' and '#'");
            if (line[f.cw - 1] != '.' || (y == f.ch - 1 && line.find('#') != std::string::npos))
                return fail(file, n, "the last row and column of a cell stay paper");
            for (int x = 0; x < f.cw; ++x) {
                int px = (code % 16) * f.cw + x, py = (code / 16) * f.ch + y;
                f.ink[size_t(py) * 16 * f.cw + px] = line[x] == '#';
            }
        }
    }
    if (f.cw == 0)
        return fail(file, n, "no cell size");
    return true;
}

void put(std::string& b, unsigned v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b += char((v >> (8 * i)) & 0xFF);
}

std::string picture(Font const& f)
{
    unsigned w = 16 * f.cw, h = 16 * f.ch;
    unsigned stride = (w * 3 + 3) / 4 * 4;
    std::string b = "BM";
    put(b, 54 + stride * h, 4);
    put(b, 0, 4);
    put(b, 54, 4);
    put(b, 40, 4);
    put(b, w, 4);
    put(b, h, 4);  // positive: bottom-up rows
    put(b, 1, 2);
    put(b, 24, 2);
    put(b, 0, 4);  // no compression
    put(b, stride * h, 4);
    put(b, 2835, 4);
    put(b, 2835, 4);
    put(b, 0, 4);
    put(b, 0, 4);
    for (unsigned y = h; y-- > 0;) {
        for (unsigned x = 0; x < w; ++x) {
            char c = f.ink[size_t(y) * w + x] ? char(0) : char(255);
            b += c;
            b += c;
            b += c;
        }
        b.append(stride - w * 3, '\0');
    }
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (argc != 3 && !check) {
        std::cerr << "usage: fontgen [--check] GLYPHS.txt PICTURE.bmp\n";
        return 2;
    }
    std::string glyphs = argv[check ? 2 : 1], out = argv[check ? 3 : 2];
    Font f;
    if (!readGlyphs(glyphs, f))
        return 2;
    std::string bytes = picture(f);
    if (check) {
        std::ifstream in(out, std::ios::binary);
        std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (have != bytes) {
            std::cerr << out << " is not what " << glyphs << " gives: run scripts/make-fonts.sh\n";
            return 1;
        }
        std::cout << out << ": matches " << glyphs << "\n";
        return 0;
    }
    std::ofstream o(out, std::ios::binary);
    o.write(bytes.data(), std::streamsize(bytes.size()));
    return o.good() ? 0 : 1;
}
