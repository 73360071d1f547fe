// Writes the program's icon: a small calculator in the default skin's
// colours, at 16, 32 and 48 pixels, as one .ico file; or checks a file.
//
//   icongen ICON.ico           writes the icon
//   icongen --check ICON.ico   exit 0 when the file is byte for byte what
//                              the drawing gives
//
// Each image is a 32-bit BGRA bitmap with its AND mask (1 where the alpha
// is below one half), drawn with 4 x 4 samples a pixel.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba hex(unsigned v)
{
    return {float((v >> 16) & 255), float((v >> 8) & 255), float(v & 255), 1.0f};
}

// A rounded rectangle in units of the icon's size (0 to 1).
struct Shape {
    float x, y, w, h, r;
    unsigned top, bottom;  // vertical gradient
};

// The 16-pixel calculator, in whole pixels: 2 x 1 keys a pixel apart.
std::vector<Shape> shapes16()
{
    auto px = [](float x, float y, float w, float h, float r, unsigned top, unsigned bottom) {
        return Shape{x / 16, y / 16, w / 16, h / 16, r / 16, top, bottom};
    };
    std::vector<Shape> s = {
        px(2, 0, 12, 16, 2, 0x1A1C20, 0x1A1C20),  // outline
        px(3, 1, 10, 14, 1, 0x4C535D, 0x2B2F36),  // body
        px(4, 2, 8, 4, 0, 0x1B1E22, 0x1B1E22),    // LCD bezel
        px(4, 2, 8, 3, 0, 0xC4CFB5, 0xC4CFB5),    // LCD
        px(8, 4, 3, 1, 0, 0x5E665C, 0x5E665C),    // its number
    };
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            unsigned face = col == 2 ? 0xD9704A : row == 0 ? 0x8A909B : 0xEEEDE9;
            s.push_back(px(4.0f + 3 * col, 7.0f + 2 * row, 2, 1, 0, face, face));
        }
    return s;
}

// The calculator: body, LCD with a line of ink, and a 3 x 4 key grid whose
// right column is the orange operator keys and whose top row the dark
// function keys, as on the skin.
std::vector<Shape> shapes(int size)
{
    if (size == 16)
        return shapes16();
    std::vector<Shape> s = {
        {0.13f, 0.02f, 0.74f, 0.96f, 0.12f, 0x1A1C20, 0x1A1C20},  // outline
        {0.16f, 0.05f, 0.68f, 0.90f, 0.10f, 0x4C535D, 0x2B2F36},  // body
        {0.22f, 0.11f, 0.56f, 0.25f, 0.03f, 0x1B1E22, 0x22262B},  // LCD bezel
        {0.25f, 0.14f, 0.50f, 0.19f, 0.00f, 0xC4CFB5, 0xC4CFB5},  // LCD
        {0.45f, 0.25f, 0.27f, 0.05f, 0.00f, 0x1C221E, 0x1C221E},  // its number
    };
    float const left = 0.22f, top = 0.42f, pitchX = 0.19f, pitchY = 0.135f, kw = 0.15f, kh = 0.10f;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            unsigned face = col == 2 ? 0xD9704A : row == 0 ? 0x737984 : 0xEEEDE9;
            unsigned shade = col == 2 ? 0xB8532F : row == 0 ? 0x5B616B : 0xD5D3CD;
            s.push_back({left + col * pitchX, top + row * pitchY, kw, kh, 0.025f, face, shade});
        }
    return s;
}

bool inside(Shape const& s, float px, float py)
{
    if (px < s.x || py < s.y || px > s.x + s.w || py > s.y + s.h)
        return false;
    float cx = std::clamp(px, s.x + s.r, s.x + s.w - s.r);
    float cy = std::clamp(py, s.y + s.r, s.y + s.h - s.r);
    float dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= s.r * s.r;
}

// Paints `over` with coverage `a` on top of `under` (straight alpha).
Rgba blend(Rgba under, Rgba over, float a)
{
    float outA = a + under.a * (1 - a);
    if (outA <= 0)
        return {0, 0, 0, 0};
    auto ch = [&](float u, float o) { return (o * a + u * under.a * (1 - a)) / outA; };
    return {ch(under.r, over.r), ch(under.g, over.g), ch(under.b, over.b), outA};
}

// The shape in pixels, its edges on whole pixels so that small sizes stay sharp.
Shape snapped(Shape s, int size)
{
    float x0 = std::round(s.x * size), y0 = std::round(s.y * size);
    float x1 = std::round((s.x + s.w) * size), y1 = std::round((s.y + s.h) * size);
    return {x0 / size, y0 / size, (x1 - x0) / size, (y1 - y0) / size, s.r, s.top, s.bottom};
}

std::vector<Rgba> draw(int size)
{
    std::vector<Rgba> px(size_t(size) * size, Rgba{0, 0, 0, 0});
    for (Shape const& unsnapped : shapes(size)) {
        Shape const s = snapped(unsnapped, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside(s, (x + (sx + 0.5f) / 4) / size, (y + (sy + 0.5f) / 4) / size);
                if (hits == 0)
                    continue;
                float t = std::clamp(((y + 0.5f) / size - s.y) / s.h, 0.0f, 1.0f);
                Rgba a = hex(s.top), b = hex(s.bottom);
                Rgba c = {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
                Rgba& p = px[size_t(y) * size + x];
                p = blend(p, c, hits / 16.0f);
            }
    }
    return px;
}

void put(std::string& b, unsigned v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b += char((v >> (8 * i)) & 0xFF);
}

unsigned char byte(float v)
{
    return (unsigned char)std::lround(std::clamp(v, 0.0f, 255.0f));
}

// One image of the file: information header, BGRA rows bottom-up, AND mask.
std::string image(int size)
{
    std::vector<Rgba> px = draw(size);
    unsigned maskStride = unsigned((size + 31) / 32 * 4);
    std::string b;
    put(b, 40, 4);
    put(b, unsigned(size), 4);
    put(b, unsigned(size * 2), 4);  // colour rows and mask rows
    put(b, 1, 2);
    put(b, 32, 2);
    put(b, 0, 4);
    put(b, unsigned(size * size * 4) + maskStride * unsigned(size), 4);
    put(b, 0, 4);
    put(b, 0, 4);
    put(b, 0, 4);
    put(b, 0, 4);
    for (int y = size; y-- > 0;)
        for (int x = 0; x < size; ++x) {
            Rgba const& p = px[size_t(y) * size + x];
            b += char(byte(p.b));
            b += char(byte(p.g));
            b += char(byte(p.r));
            b += char(byte(p.a * 255));
        }
    for (int y = size; y-- > 0;) {
        std::string row(maskStride, '\0');
        for (int x = 0; x < size; ++x)
            if (px[size_t(y) * size + x].a < 0.5f)
                row[size_t(x / 8)] = char(row[size_t(x / 8)] | (0x80 >> (x % 8)));
        b += row;
    }
    return b;
}

std::string icon()
{
    int const sizes[] = {16, 32, 48};
    std::vector<std::string> images;
    for (int s : sizes)
        images.push_back(image(s));
    std::string b;
    put(b, 0, 2);
    put(b, 1, 2);  // an icon
    put(b, 3, 2);
    unsigned offset = 6 + 16 * 3;
    for (size_t i = 0; i < images.size(); ++i) {
        put(b, unsigned(sizes[i]), 1);
        put(b, unsigned(sizes[i]), 1);
        put(b, 0, 1);  // no palette
        put(b, 0, 1);
        put(b, 1, 2);
        put(b, 32, 2);
        put(b, unsigned(images[i].size()), 4);
        put(b, offset, 4);
        offset += unsigned(images[i].size());
    }
    for (std::string const& i : images)
        b += i;
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: icongen [--check] ICON.ico\n";
        return 2;
    }
    std::string path = argv[check ? 2 : 1];
    std::string bytes = icon();
    if (check) {
        std::ifstream in(path, std::ios::binary);
        std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (have != bytes) {
            std::cerr << path << " is not what the drawing gives: run scripts/make-icon.sh\n";
            return 1;
        }
        std::cout << path << ": matches the drawing\n";
        return 0;
    }
    std::ofstream o(path, std::ios::binary);
    o.write(bytes.data(), std::streamsize(bytes.size()));
    return o.good() ? 0 : 1;
}
