// atomstack: the one evaluation stack of values, with its function catalogue,
// the evaluation of catalogue functions and its binary record block.
// Positions are levels counted from the top: level 0 is the newest value.
// Every operation that can fail returns false and leaves an error code
// (a TStackError, its message in _errmsgs) with the text "(label): message".
//
//   atomstack.cpp            storage, levels, settings, error state
//   atomstack_catalogue.cpp  the catalogue table, error messages, name lookup
//   atomstack_eval.cpp       eval, angle conversions, precision check
//   atomstack_refusal.cpp    the words of a refusal, from its arguments' kinds
//   atomstack_expr.cpp       expression values and typed words through the interpreter
//   atomstack_text.cpp       text commands: functions by name, command lines
//   atomstack_record.cpp     save and load of the whole stack
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/atom.h"
#include "engine/calcsettings.h"

class atominter;
class atomlist;
class TStringList;

// Identifiers of the catalogue functions (47, 48 and 77 carry none).
enum TStackFunc : int32_t {
    sfAdd = 1, sfSub = 2, sfMul = 3, sfDivide = 4,
    sfPercent = 5, sfPercentT = 6, sfPercentCH = 7, sfNeg = 8,
    sfPow = 9, sfSquare = 10, sfInverse = 11, sfSign = 12,
    sfFactorial = 13, sfSqrt = 14, sfRootN = 15, sfAbs = 16,
    sfExp = 17, sfLn = 18, sfLog = 19, sfALog = 20, sfLnp1 = 21, sfExpm = 22,
    sfSin = 23, sfSinH = 24, sfASin = 25, sfASinH = 26,
    sfCos = 27, sfCosH = 28, sfACos = 29, sfACosH = 30,
    sfTan = 31, sfTanH = 32, sfATan = 33, sfATanH = 34,
    sfCtg = 35, sfCtgH = 36, sfACtg = 37, sfACtgH = 38,
    sfSec = 39, sfSecH = 40, sfASec = 41, sfASecH = 42,
    sfCsc = 43, sfCscH = 44, sfACsc = 45, sfACscH = 46,
    sfDeg2Rad = 49, sfRad2Deg = 50,
    sfRe = 51, sfIm = 52, sfArg = 53, sfConj = 54, sfNorm = 55, sfPolar = 56,
    sfIp = 57, sfFp = 58,
    sfSum = 59, sfMax = 60, sfMin = 61, sfAvg = 62,
    sfEq = 63, sfNe = 64, sfGt = 65, sfGe = 66, sfLt = 67, sfLe = 68,
    sfConv = 69, sfCross = 70, sfDot = 71, sfLength = 72,
    sfBin = 73, sfDec = 74, sfHex = 75, sfOct = 76,
    sfAnd = 78, sfOr = 79, sfXor = 80, sfNot = 81, sfIntDiv = 82, sfMod = 83,
    sfSlb = 84, sfSrb = 85, sfRlb = 86, sfRrb = 87,
    sfIsPrime = 88, sfGamma = 89, sfPsi = 90,
    sfR2C = 91, sfR2E = 92, sfE2R = 93, sfR2V2 = 94, sfR2V3 = 95,
    sfEval = 96, sfNum = 97,
    sfDeriv = 98, sfDervx = 99, sfInteg = 100, sfIntvx = 101, sfIntgn = 102,
    sfSolve = 103, sfSolvx = 104, sfLimit = 105, sfLimvx = 106,
    sfPV = 107, sfPMT = 108, sfFV = 109,
};

// One catalogue row; an argument count of -1 takes the whole stack.
struct TStackFuncDesc {
    int32_t func;
    char name[20];
    int32_t argc;
};

// The catalogue: 106 rows, then the end row (0, "?", 0).
constexpr int stackFuncCount = 106;
extern TStackFuncDesc const _funcs[stackFuncCount + 1];

// The stack's error codes.
enum TStackError : int32_t {
    seOk = 0,
    seUnknownFunction = 1,
    seTooFewArgs = 2,
    seNullArgument = 3,
    seDivisionByZero = 4,
    seNullResult = 5,
    seEmptyStack = 6,
    seOutOfBounds = 7,
    seInconsistentArgs = 8,
    seNotAllowed = 9,
    seInvalidResult = 10,
    seInvalidArgs = 11,
    seNoYacas = 12,
    seNoInterpreter = 13,
    seUnknownError = 14,  // also any code outside the table
    seOutOfRange = 15,    // beyond the reals, or beyond the 32-bit integers
    seUndefined = 16,     // no value there (a pole, NaN)
    seStackFull = 17,     // a push onto a full stack
    seNotWhole = 18,      // a divisor of DIV or MOD between -1 and 1, not 0 (cut to 0)
    seTooLong = 19,       // a text longer than a line (kMaxTextLength)
};

// Error messages indexed by TStackError, one for each code.
constexpr int stackErrorCount = seTooLong + 1;
extern char const* const _errmsgs[];

class atomstack {
public:
    explicit atomstack(int capacity);
    ~atomstack();
    atomstack(atomstack const&) = delete;
    atomstack& operator=(atomstack const&) = delete;

    // The interpreter of "Eval" and "Num" and the two lists; not owned.
    void assignInter(atominter* inter) { inter_ = inter; }
    void assignConstants(atomlist* list) { constants_ = list; }
    void assignVariables(atomlist* list) { variables_ = list; }
    atominter* getinter() const { return inter_; }
    atomlist* getconstants() const { return constants_; }
    atomlist* getvariables() const { return variables_; }

    // The settings' one home (engine/calcsettings.h). A precision outside
    // minPrecision..maxPrecision is brought into that range.
    void set_precision(int precision);
    void set_anglemeasure(TStackAngleMeasure measure) { anglemeasure_ = measure; }
    // aifExp or aifFixed stamps reals, complex numbers and measured values
    // pushed from now on; any other value leaves formats as they are.
    void set_displayformat(uint8_t format) { displayformat_ = format; }
    int getprecision() const { return precision_; }
    TStackAngleMeasure getanglemeasure() const { return anglemeasure_; }
    uint8_t getdisplayformat() const { return displayformat_; }

    int count() const { return static_cast<int>(slots_.size()); }
    int getcapacity() const { return capacity_; }
    bool isempty() const { return slots_.empty(); }

    // Appends a copy; on a full stack nothing is stored and the result is
    // false with the error "(PUSH): Stack is full!".
    bool push(atom const& value);
    // The same, taking the storage of value.
    bool push(atom&& value);
    // The newest value, removed; a copy of nullatom when empty.
    atom pop();
    // A copy of the value at level; a copy of nullatom outside the stack.
    atom get(int level) const;
    // The value at level without a copy (nullatom outside the stack); valid
    // until the stack changes.
    atom const& peek(int level) const;

    // Every value taken off at once, the oldest first, for an evaluation
    // that works only on the values it pushes itself.
    typedef std::vector<std::unique_ptr<atom>> block;
    void setaside(block& below);
    // Puts such values back under the ones now on the stack; false, with
    // nothing changed, when they do not fit.
    bool putback(block& below);

    bool drop(int level);
    bool totop(int level);
    bool swap(int level1, int level2);
    void clear();

    int errorcode() const { return errcode_; }
    char const* errmsg() const { return errtext_; }
    // The words of the last error when it names its fault beyond its code's
    // message (then errmsg is "(label): words!"); empty otherwise.
    char const* errwords() const { return errwords_; }
    void create_errmsg(TStackFunc f);
    void create_errmsg(char const* label);

    // ---- catalogue (atomstack_catalogue.cpp)
    int getargc(TStackFunc f) const;
    // Row index of a catalogue name, -1 for none or a null name.
    int isfunc(char const* name, bool casesensitive) const;
    // Index of a constant by the same name rules; -1 without a list. Not called by the program.
    int isconst(char const* name, bool casesensitive) const;

    // ---- evaluation (atomstack_eval.cpp)
    // Applies a catalogue function to the stack; true when its result was
    // pushed. On failure the arguments are back in place as they were; so
    // also when finite arguments give an infinite or undefined result, or an
    // integer operand is beyond 32 bits (seOutOfRange, seUndefined).
    bool eval(TStackFunc f);
    // The angle measure: in degrees an angle (a real or complex number) in
    // radians, and back. The circular functions in degrees work on the
    // degrees themselves (sindeg and so on).
    atom Deg2Rad(atom& x) const;
    atom Rad2Deg(atom& x) const;
    // The value, in exponent format when a part lies beyond the range of the precision; the program does not call it.
    atom verify_precision(atom& x) const;

    // ---- expression values (atomstack_expr.cpp)
    // The value of an expression value run by the interpreter on this
    // stack; an empty value when it cannot be run or fails.
    atom evalexpint(atom const& x);
    // The value of a word typed to push: what the reader takes for one value
    // (readvalue; an expression in apostrophes is one); any other text, as
    // values joined by operators ("5_km+3_m", "2_m*3") or a lone unit mark,
    // computed by the interpreter as the algebraic line computes it. False
    // with seInvalidArgs and the interpreter's words ("(PUSH): Missing
    // operand!"); without an interpreter, readvalue.
    bool readtyped(char const* text, atom& value);

    // ---- text commands (atomstack_text.cpp)
    // The catalogue function of that name; false without touching the error
    // state when no row carries the name.
    bool eval(char const* name, bool casesensitive);
    // Runs the words of a line: function names are evaluated, other words
    // pushed as values, while every earlier word succeeded.
    bool evalcmd(char const* line, bool casesensitive);
    // The value of a text to push (str2atom); false with the error
    // seInvalidArgs for a text the reader refuses, its words saying what it
    // refuses ("(PUSH): Unknown unit M!").
    bool readvalue(char const* text, atom& value);
    // The function of a catalogue row (as isfunc gives it) applied to the
    // given number of values on top (an argument list of the interpreter);
    // given 0 applies it as eval does. False without touching the error
    // state for a row outside the catalogue.
    bool evalrow(int row, int given);

    // ---- record block (atomstack_record.cpp)
    bool save(FILE* file) const;
    // Pushes the values of one block; a damaged block, or one that does not
    // fit on the stack, pushes nothing and gives false.
    bool load(FILE* file);

private:
    typedef std::unique_ptr<atom> slot;

    bool inside(int level) const { return level >= 0 && level < count(); }
    size_t index(int level) const { return static_cast<size_t>(count() - 1 - level); }
    void setok();
    void fail(TStackError code, char const* label, char const* words = nullptr);
    void setwords(char const* words);
    // Puts a value back on top exactly as it was (no display format).
    void restore(slot value);
    // A slot for a new value: an emptied one kept from earlier values, or a
    // new one; recycle empties a slot and keeps it for later.
    slot takeslot();
    void recycle(slot value);
    template <typename T>
    bool place(T&& value);
    // The value on top in the given slot, as push puts it there.
    template <typename T>
    void fill(slot s, T&& value);
    void putresult(slot s, atom&& value);
    // listed: the arguments are an expression's argument list (a lone
    // vector then stands for its cells in Sum, Avg, Min and Max).
    bool evalat(TStackFuncDesc const& row, bool listed = false);
    bool evallist(int row, int given);

    std::vector<slot> slots_;  // slot 0 the oldest value
    std::vector<slot> spare_;  // emptied slots for the next values
    std::vector<slot> many_;   // room for the arguments of a call of more than four
    atominter* inter_ = nullptr;
    atomlist* variables_ = nullptr;
    atomlist* constants_ = nullptr;
    int capacity_ = 0;
    TStackError errcode_ = seOk;
    int precision_ = defaultPrecision;
    char errtext_[256] = {};
    char errwords_[192] = {};
    bool listed_ = false;  // evaluating an argument list of the interpreter (evalrow)
    TStackAngleMeasure anglemeasure_ = defaultAngleMeasure;
    uint8_t displayformat_ = formatDefault;
};

// Appends the words of text to list (blanks outside brackets and quotes
// separate them); the number appended. The flag has no effect.
int split2strings(char const* text, TStringList* list, bool flag);
