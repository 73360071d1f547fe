// The constants library screen.
#include "modes/uCalcConst.h"

#include <algorithm>

#include "engine/atomlist.h"
#include "lcd/LcdGlyphs.h"
#include "lcd/TLCD.h"

namespace {

TAppFrame const constFrame = {"CalcCONST", "CONSTANTS", "SELECT", {{"", btnNone}, {"", btnNone}, {"", btnNone}, {"", btnNone}, {"CANCL", btnCancel}}, btnEnter};

// Words into rows of at most `columns` characters; a longer word is cut.
void wrapWords(std::string const& text, size_t columns, std::vector<std::string>& rows)
{
    std::string row;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        std::string word = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        if (!row.empty() && row.size() + 1 + word.size() > columns) {
            rows.push_back(row);
            row.clear();
        }
        while (word.size() > columns) {
            rows.push_back(word.substr(0, columns));
            word.erase(0, columns);
        }
        row += (row.empty() ? "" : " ") + word;
    }
    if (!row.empty())
        rows.push_back(row);
}

// Rows right-aligned in the columns.
void alignRight(std::vector<std::string>& rows, size_t columns)
{
    for (std::string& row : rows)
        row.insert(0, columns - std::min(columns, row.size()), ' ');
}

}  // namespace

TCalcConstLib::TCalcConstLib(TCalcHost* owner) : TCalcAppList(owner, constFrame, 1, true)
{
}

XString TCalcConstLib::entryText(int index) const
{
    char const* desc = constants->getDesc(index);
    std::string text = std::string(constants->getAtom(index)->name()) + ": " + (desc ? desc : "");
    size_t cols = lcd && lcd->TextColumns() > 1 ? size_t(lcd->TextColumns()) : text.size();
    if (text.size() > cols)
        text = text.substr(0, cols - 1) + char(glyphCut);
    return XString(text.c_str());
}

std::vector<std::string> TCalcConstLib::DetailRows(int index) const
{
    std::vector<std::string> rows;
    int cols = lcd ? lcd->TextColumns() : 0;
    if (!constants || index < 0 || index >= constants->count() || cols <= 0)
        return rows;
    char const* desc = constants->getDesc(index);
    wrapWords(desc ? desc : "", size_t(cols), rows);
    // The value as it reads back, with as many digits as the row has room
    // for, 15 at most.
    rows.push_back(ValueText(*constants->getAtom(index), cols, 15).chars());
    alignRight(rows, size_t(cols));
    return rows;
}

int TCalcConstLib::rowsBelow() const
{
    if (!lcd || !constants)
        return 0;
    // The tallest detail of the list, measured once for a list and a width:
    // every drawing and every move asks for it.
    int const cols = lcd->TextColumns();
    if (measuredList != constants || measuredCount != constants->count() || measuredColumns != cols) {
        size_t tallest = 0;
        for (int i = 0; i < constants->count(); ++i)
            tallest = std::max(tallest, DetailRows(i).size());
        measuredList = constants;
        measuredCount = constants->count();
        measuredColumns = cols;
        measuredMost = int(tallest);
    }
    int const most = measuredMost;
    int room = lcd->TextRows() - 2;  // the title and one list row stay
    return most < room ? most : (room > 0 ? room : 0);
}

void TCalcConstLib::drawRows()
{
    TCalcAppList::drawRows();
    if (!selectedExists())
        return;
    std::vector<std::string> rows = DetailRows(selected());
    int below = rowsBelow();
    for (int k = 0; k < below && k < int(rows.size()); ++k)
        lcd->printText(0, below - 1 - k, XString(rows[size_t(k)].c_str()));
}

bool TCalcConstLib::onAction(TButtonAction action)
{
    moveHighlight(action);
    return true;  // every other key is ignored while the list is open
}
