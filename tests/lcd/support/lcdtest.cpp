// The test LCD: distinct-glyph fonts, the LCD on them, text read back, scripted modal runs.
#include "tests/lcd/support/lcdtest.h"

#include <cstdio>

#include "lcd/TInputLine.h"
#include "tests/lcd/support/bmpwrite.h"
#include "tests/support/bytefiles.h"
#include "tests/support/tempfile.h"

namespace lcdtest {

namespace {

// Builds an LCD on generated fonts whose glyphs carry their character code as pixels, so that its
// picture can be turned back into text. makeLcd writes the font files, creates the display and
// hands it to the tested host. Screen copies the pixels once and decodes cells by the same
// syntheticInk rule that drew them, so text reads correctly only on these fonts. Script queues
// user steps, and runModal carries them out while a modal object is open, nested runs drawing on
// the same queue.
struct FontCell {
    int cw, ch;
};

TColor fontPixel(int x, int y, void* context)
{
    FontCell const* f = static_cast<FontCell const*>(context);
    // The font picture is a grid of 16 x 16 cells in code order. With 12 x 16 cells, pixel (15,
    // 70) lies in column 1 of row 4, which is code 65, at (3, 6) inside the cell.
    int code = (y / f->ch) * 16 + x / f->cw;
    return syntheticInk(code, x % f->cw, y % f->ch, f->cw, f->ch) ? lcdRgb(0, 0, 0) : lcdRgb(255, 255, 255);
}

void deleteLcd(TLCDDisplay* lcd)
{
    // Another LCD may have been given to the host since, and that one must stay. The host lets go
    // before the delete, so it is not left with a dangling pointer.
    if (testedHost().screens().Display() == lcd)
        testedHost().holdDisplay(nullptr);
    delete lcd;
}

}  // namespace

bool writeBmp(std::string const& path, int w, int h, TColor (*colour)(int x, int y, void* context), void* context)
{
    auto value = [&](int x, int y) { return unsigned(colour(x, y, context)); };
    return bmptest::writeFile(path, bmptest::bmpBytes(w, h, bmptest::BmpForm(), value));
}

bool syntheticInk(int code, int x, int y, int cellWidth, int cellHeight)
{
    if (code == 32 || x < 0 || y < 0 || x >= cellWidth - 1 || y >= cellHeight - 1)
        return false;
    // Without this mark code 0, which has no bits set, would look the same as a blank.
    if (x == 0 && y == 0)
        return true;
    // Row 1 holds bits 0 to 3 and row 2 bits 4 to 7: code 65 has ink at (0, 1) for bit 0 and at
    // (2, 2) for bit 6.
    if ((y == 1 || y == 2) && x < 4)
        return (code >> (x + 4 * (y - 1))) & 1;
    return false;
}

std::string syntheticFont(int cellWidth, int cellHeight)
{
    // Per process: the lcd tests run in parallel in one folder.
    std::string path = "synthetic_" + std::to_string(testsupport::processId()) + "_" + std::to_string(cellWidth) +
                       "x" + std::to_string(cellHeight) + ".bmp";
    FontCell cell = {cellWidth, cellHeight};
    writeBmp(path, cellWidth * 16, cellHeight * 16, fontPixel, &cell);
    return path;
}

TFileBytes fileBytes(std::string const& path)
{
    TFileBytes file;
    file.name = path.c_str();
    // The trial open decides `read`, which tells an existing empty file from one that does not
    // open.
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        file.bytes = testsupport::readAll(path);
        file.read = true;
    }
    return file;
}

LcdPtr makeLcd(Geometry const& g, std::string const& normalFont, std::string const& smallFont)
{
    LcdPtr lcd(new TLCDDisplay, deleteLcd);
    lcd->setBackColor(g.back);
    lcd->setFontColor(g.ink);
    lcd->setBounds(0, 0, g.width, g.height);
    lcd->setTRHeight(g.top);
    lcd->setBRHeight(g.bottom);
    // On failure the unique_ptr deletes the display, which the host has not been given yet. The
    // null result still names a deleter, because a unique_ptr with a function pointer deleter has
    // no default constructor.
    if (!lcd->Create(fileBytes(normalFont), fileBytes(smallFont)))
        return LcdPtr(nullptr, deleteLcd);
    lcd->CreateHeaderSections(TLCDDisplay::makeHeaderSections);
    testedHost().holdDisplay(lcd.get());
    return lcd;
}

LcdPtr makeLcd(Geometry const& g)
{
    return makeLcd(g, syntheticFont(g.normalWidth, g.normalHeight), syntheticFont(g.smallWidth, g.smallHeight));
}

void fillStatus(TLCDDisplay& lcd, char const* const (&keys)[6], char const* spare)
{
    lcd.setHeaderText(hsMode, "RPN");
    lcd.setHeaderText(hsAngle, "Deg");
    lcd.setHeaderText(hsFormat, "Fix");
    lcd.setHeaderText(hsShift2, "\x0C\x0D");
    lcd.setHeaderText(hsShift1, "\x0E\x0F");
    lcd.setHeaderText(hsAlpha, "ALPHA");
    if (spare)
        lcd.setHeaderText(hsSpare, spare);
    for (int i = 0; i < 6; ++i)
        lcd.setFuncKey(i + 1, keys[i]);
}

// ---- Screen

Screen::Screen(TLCDDisplay& lcd) : lcd_(lcd), width_(lcd.width), height_(lcd.height)
{
    TPixels const* picture = lcd.GetCanvas();
    // A 0 x 0 snapshot makes every later coordinate count as outside, so the reading methods need
    // no check for a missing picture.
    if (!picture || width_ <= 0 || height_ <= 0) {
        width_ = height_ = 0;
        return;
    }
    // The LCD's size, which a test may have made smaller than its picture.
    pixels_.assign(size_t(width_) * height_, 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            pixels_[size_t(y) * width_ + x] = picture->pixel(x, y);
}

TColor Screen::colour(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return TColor(-1);
    return pixels_[size_t(y) * width_ + x];
}

char Screen::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return ' ';
    TColor p = pixels_[size_t(y) * width_ + x];
    // Ink is tested first: if both colours are equal, everything reads as ink.
    if (p == (lcd_.fontColor & 0xFFFFFFu))
        return 'i';
    if (p == (lcd_.backColor & 0xFFFFFFu))
        return 'b';
    return '?';
}

// Derives a code from the cell's bits, then compares the cell with the glyph of that code pixel by
// pixel, so a damaged or overdrawn cell gives -1 and not a wrong letter. `inverted` is written
// only on success.
int Screen::decode(int x, int y, int cw, int ch, bool* inverted) const
{
    // The last row is not read, so a cell may stick out of the LCD by that one line.
    if (cw < 6 || ch < 5 || x < 0 || y < 0 || x + cw > width_ || y + ch - 1 > height_)
        return -1;
    // Rows 0 to ch - 2 only: the cursor and inverted rows start one line higher.
    char paper = pixel(x + cw - 2, y + ch - 2);
    if (paper != 'b' && paper != 'i')
        return -1;
    // The sampled pixel is paper in every glyph, so its colour alone tells whether the cell is
    // inverted.
    bool inv = paper == 'i';
    char const ink = inv ? 'b' : 'i';
    auto on = [&](int cx, int cy) { return pixel(x + cx, y + cy) == ink; };
    int code = 32;
    // No corner mark leaves only the blank as a candidate; the comparison below still has to
    // confirm it.
    if (on(0, 0)) {
        code = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (on(bit % 4, 1 + bit / 4))
                code |= 1 << bit;
        // The font draws code 32 without a mark, so a mark with these bits is no glyph.
        if (code == 32)
            return -1;
    }
    for (int cy = 0; cy <= ch - 2; ++cy)
        for (int cx = 0; cx < cw; ++cx) {
            char p = pixel(x + cx, y + cy);
            if (p != 'i' && p != 'b')
                return -1;
            if ((p == ink) != syntheticInk(code, cx, cy, cw, ch))
                return -1;
        }
    if (inverted)
        *inverted = inv;
    return code;
}

std::string Screen::cells(int x, int y, int count, bool small, bool* inverted) const
{
    TLCDFont const* f = small ? lcd_.smallFont.get() : lcd_.normalFont.get();
    std::string s;
    for (int i = 0; i < count; ++i) {
        bool inv = false;
        int code = decode(x + i * f->charWidth, y, f->charWidth, f->charHeight, &inv);
        // One character per cell keeps string positions equal to cell columns. A real question
        // mark glyph reads the same as a failed cell.
        s += code < 0 ? '?' : char(code);
        if (inverted)
            inverted[i] = inv;
    }
    return s;
}

namespace {
std::string trimRight(std::string s, char blank)
{
    size_t n = s.find_last_not_of(blank);
    return n == std::string::npos ? std::string() : s.substr(0, n + 1);
}
}  // namespace

std::string Screen::row(int r) const
{
    int cols = lcd_.TextColumns();
    // Rows count upwards from the key bar. In the default geometry row 0 starts at 157 - 14 - 16 =
    // 127 and row 1 at 111.
    int y = height_ - lcd_.BRHeight - lcd_.normalFont->charHeight * (r + 1);
    return trimRight(cells(0, y, cols, false), ' ');
}

std::string Screen::marks(int r) const
{
    int cols = lcd_.TextColumns();
    int y = height_ - lcd_.BRHeight - lcd_.normalFont->charHeight * (r + 1);
    // A plain array, because vector<bool> cannot supply the bool pointer that cells takes. The
    // extra element covers a column count of 0.
    std::unique_ptr<bool[]> flags(new bool[cols > 0 ? cols : 1]());
    cells(0, y, cols, false, flags.get());
    std::string s;
    for (int i = 0; i < cols; ++i)
        s += flags[i] ? '^' : '.';
    return trimRight(s, '.');
}

std::string Screen::header() const
{
    int cw = lcd_.smallFont->charWidth;
    return cw > 0 ? trimRight(cells(0, 1, width_ / cw, true), ' ') : std::string();
}

// Tries label lengths from 0 upwards and takes the first where each glyph decodes inverted and the
// rest of the key is ink. Too short a length fails on letter pixels outside the label box.
// Starting short matters, since inverted blanks are plain ink too and a longer guess could add
// spaces.
std::string Screen::funcKey(int index) const
{
    int cw = lcd_.smallFont->charWidth, ch = lcd_.smallFont->charHeight;
    if (index < 1 || index > 6 || cw <= 0)
        return "?";
    int b = width_ / 6;
    // `right` is exclusive. At width 264 a key is 44 wide: key 2 covers x 45 to 86, and a label of
    // three 8-pixel glyphs starts at 45 + (42 - 24) / 2 = 54.
    int left = b * (index - 1) + 1, right = b * (index - 1) + b - 1;
    int top = height_ - lcd_.BRHeight + 1;
    for (int len = 0; len <= (b - 2) / cw; ++len) {
        int x0 = left + (b - 2 - len * cw) / 2;
        bool ok = true;
        std::string label;
        for (int k = 0; k < len && ok; ++k) {
            bool i = false;
            int code = decode(x0 + k * cw, top + 1, cw, ch, &i);
            ok = code >= 0 && i;
            label += char(code);
        }
        // Everything else in the key is plain ink.
        for (int y = top; y < height_ && ok; ++y)
            for (int x = left; x < right && ok; ++x) {
                // The box is ch - 1 lines high, the rows decode checks; the line below it must be
                // ink like the rest.
                bool inLabel = y >= top + 1 && y < top + 1 + ch - 1 && x >= x0 && x < x0 + len * cw;
                if (!inLabel && pixel(x, y) != 'i')
                    ok = false;
            }
        if (ok)
            return label;
    }
    return "?";
}

namespace {
TColor screenPixel(int x, int y, void* context)
{
    return static_cast<Screen const*>(context)->colour(x, y);
}
}  // namespace

bool Screen::save(std::string const& path) const
{
    // The callback's context is a plain void pointer, hence the cast; screenPixel only reads
    // through it.
    return writeBmp(path, width_, height_, screenPixel, const_cast<Screen*>(this));
}

// ---- Script

namespace {
Script* activeScript = nullptr;
}  // namespace

std::string str(XString const& s)
{
    return s.c_str() ? s.c_str() : "";
}

Script* Script::current()
{
    return activeScript;
}

Script::Script()
{
    activeScript = this;
    // runModal carries out no step while Terminated() is true, so a flag left over from an earlier
    // test must go first.
    testedHost().setTerminated(false);
}

Script::~Script()
{
    testedHost().setTerminated(false);
    // A script made later may have taken over, and its registration must survive.
    if (activeScript == this)
        activeScript = nullptr;
}

void Script::add(Step step)
{
    steps_.push_back(std::move(step));
}

Script& Script::action(TButtonAction a)
{
    return actionTo(nullptr, a);
}

Script& Script::actions(std::initializer_list<TButtonAction> list)
{
    for (TButtonAction a : list)
        action(a);
    return *this;
}

Script& Script::actionTo(TCalcObject* target, TButtonAction a)
{
    // A null target stands for whichever object is active when the step is delivered, not when it
    // is queued.
    add(Step{Step::Action, a, target, nullptr});
    return *this;
}

Script& Script::typed(TButtonAction a, char character)
{
    add(Step{Step::Action, TAction(a, character), nullptr, nullptr});
    return *this;
}

Script& Script::chars(std::string const& text)
{
    for (char c : text)
        add(Step{Step::Char, TButtonAction(static_cast<unsigned char>(c)), nullptr, nullptr});
    return *this;
}

Script& Script::call(std::function<void()> f)
{
    add(Step{Step::Call, btnNone, nullptr, std::move(f)});
    return *this;
}

Script& Script::snapshot()
{
    // The picture is copied when the step is delivered. Without an LCD no shot is added, and later
    // shots move down one index.
    return call([this] {
        if (TLCDDisplay* lcd = testedHost().screens().Display())
            shots_.push_back(std::make_unique<Screen>(*lcd));
    });
}

Script& Script::terminate()
{
    return call([] { testedHost().setTerminated(true); });
}

Script& Script::repaint(bool on)
{
    // Queued like any other step, so it affects only the steps after it.
    return call([this, on] { repaint_ = on; });
}

void Script::paint()
{
    TCalcHost& host = testedHost().screens();
    if (!repaint_ || !host.Display() || !host.ActiveObject())
        return;
    host.Display()->clear();
    host.ActiveObject()->Refresh();
}

void Script::deliver()
{
    // Taken off the queue first: a run the step opens takes the next ones.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    // Counted before the step runs, so that runs nested inside it share the maxSteps bound.
    ++delivered_;
    TCalcObject* target = step.target ? step.target : testedHost().screens().ActiveObject();
    switch (step.kind) {
    case Step::Action: {
        // ExecAction may change its argument, so it gets a copy; whatever is not btnNone
        // afterwards counts as unconsumed. With no target the action is kept unchanged.
        TAction a = step.action;
        if (target)
            target->ExecAction(a);
        if (a != btnNone)
            unconsumed_.push_back(a);
        paint();
        break;
    }
    case Step::Char:
        if (target)
            target->InputChar(int(step.action));
        paint();
        break;
    // No paint here, so a snapshot shows what the previous step left on the LCD.
    case Step::Call: step.f(); break;
    }
}

void Script::giveUp()
{
    hung_ = true;
    testedHost().setTerminated(true);
}

void Script::runModal(TCalcObject& object)
{
    TCalcHost& host = testedHost().screens();
    // Checked before each step, so an object that is already closed takes none. A nested run
    // enters this function again from inside deliver; the outer loop then goes on with what is
    // left in the queue.
    while (!object.IsClosed() && !host.Terminated()) {
        // The test for an empty queue also protects deliver, which takes the front step unchecked.
        if (steps_.empty() || delivered_ >= maxSteps) {
            giveUp();
            break;
        }
        deliver();
    }
}

int Script::run(TCalcObject& object)
{
    int result = object.ShowModal();
    // Steps the run did not need stay unused.
    steps_.clear();
    return result;
}

void Script::runWith(std::function<void()> f)
{
    f();
    steps_.clear();
}

Screen const& Script::shot(size_t i) const
{
    static TLCDDisplay* none = nullptr;
    static std::unique_ptr<Screen> empty;
    if (i < shots_.size())
        return *shots_[i];
    // Screen keeps a reference to its display, so the fallback display must live as long as the
    // Screen. Both are made at the first need and reused.
    if (!empty) {
        none = new TLCDDisplay;
        empty = std::make_unique<Screen>(*none);
    }
    return *empty;
}

// ---- TestScreen

TestScreen::TestScreen(TCalcHost* owner, std::string text, int row)
    : TCalcObject(owner, nullptr), marker(std::move(text)), markerRow(row)
{
    SetName("CalcTest");
}

void TestScreen::Activate()
{
    // Becoming active comes first, so that steps without a target reach this screen. Keys 2, 4 and
    // 5 get no definition here.
    if (calc)
        calc->setActiveObject(this);
    DefFunc(1, "ONE", btn1);
    DefFunc(3, "THREE", btn3);
    DefFunc(6, "SIX", btn6);
    Refresh();
}

void TestScreen::Refresh()
{
    ++refreshes;
    if (lcd)
        lcd->printText(0, markerRow, marker.c_str());
    // Drawn after the marker, so that an open window covers it.
    if (child)
        child->Refresh();
}

void TestScreen::ExecAction(TAction& a)
{
    // The base class goes first; only what it leaves unconsumed is recorded.
    TCalcObject::ExecAction(a);
    if (a == btnNone)
        return;
    // The argument is a reference, so the action GetFunc returns for a function key replaces it
    // for the caller too, and Script::unconsumed() lists the same action as `received`.
    if (a >= btnF1 && a <= btnF6)
        a = GetFunc(a);
    received.push_back(a);
}

}  // namespace lcdtest
