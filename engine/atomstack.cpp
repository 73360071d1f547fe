// Storage, levels, settings and the error state of the evaluation stack.
#include "engine/atomstack.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// The kinds that the display formats aifExp and aifFixed apply to.
bool takesdisplayformat(int type)
{
    // A kind not listed here, such as an integer, keeps its own format even while aifExp or
    // aifFixed is set.
    return type == aDouble || type == aComplex || type == aMeasure || type == aVector || type == aMatrix;
}

// The texts one after another in text (size bytes), cut where it is full
// as snprintf cuts; the refusals of a hot loop print through no format.
void jointexts(char* text, size_t size, std::initializer_list<char const*> texts)
{
    size_t at = 0;
    for (char const* t : texts) {
        // At most size - 1 bytes are copied in all, which leaves room for the NUL: with size 8,
        // "(", "PUSH" and "): " take 1, 4 and 2 bytes and give "(PUSH):".
        size_t const n = std::min(std::strlen(t), size - 1 - at);
        std::memcpy(text + at, t, n);
        at += n;
    }
    text[at] = '\0';
}

}  // namespace

// A capacity of zero or less becomes 0, and then each push fails with seStackFull.
atomstack::atomstack(int capacity) : capacity_(capacity > 0 ? capacity : 0)
{
    slots_.reserve(static_cast<size_t>(capacity_));
}

atomstack::~atomstack()
{
    while (!slots_.empty())
        slots_.pop_back();
}

void atomstack::set_precision(int precision)
{
    precision_ = std::min(std::max(precision, minPrecision), maxPrecision);
}

atomstack::slot atomstack::takeslot()
{
    if (spare_.empty())
        return slot(new atom);
    slot s = std::move(spare_.back());
    spare_.pop_back();
    return s;
}

void atomstack::recycle(slot value)
{
    // No more than capacity_ spares are kept; a slot beyond that is freed with its value on
    // return.
    if (!value || static_cast<int>(spare_.size()) >= capacity_)
        return;
    // A plain number holds nothing worth freeing; the next value put in the
    // slot replaces all of it.
    if (!value->isnumeric() || value->name())
        value->clear();
    spare_.push_back(std::move(value));
}

// A copy or a move of value on top, stamped with the display format.
template <typename T>
bool atomstack::place(T&& value)
{
    // Tested before anything is moved, so a refused push of an rvalue leaves the caller's value
    // intact.
    if (count() >= capacity_) {
        fail(seStackFull, "PUSH");
        return false;
    }
    fill(takeslot(), std::forward<T>(value));
    return true;
}

template <typename T>
[[gnu::always_inline]] inline void atomstack::fill(slot s, T&& value)
{
    // Capacity is not checked here: place has done so, and a caller of putresult must know there
    // is room.
    bool const stamp = (displayformat_ == aifExp || displayformat_ == aifFixed) &&
                       takesdisplayformat(value.type());
    if (stamp)
        *s = atom(value, static_cast<unsigned char>(displayformat_));
    else
        *s = std::forward<T>(value);
    slots_.push_back(std::move(s));
}

void atomstack::putresult(slot s, atom&& value) { fill(std::move(s), std::move(value)); }

bool atomstack::push(atom const& value) { return place(value); }

bool atomstack::push(atom&& value) { return place(std::move(value)); }

void atomstack::setaside(block& below)
{
    below.clear();
    // The stack takes over the emptied vector, so no value is copied and count() starts again from
    // 0.
    below.swap(slots_);
}

bool atomstack::putback(block& below)
{
    if (below.size() + slots_.size() > static_cast<size_t>(capacity_))
        return false;
    // The newer values go behind the older ones: below 1, 2 and stack 3 become 1, 2, 3 with 3
    // still on top. After the swap below is empty.
    for (slot& s : slots_)
        below.push_back(std::move(s));
    slots_.clear();
    slots_.swap(below);
    return true;
}

void atomstack::restore(slot value)
{
    if (value && count() < capacity_)
        slots_.push_back(std::move(value));
}

atom atomstack::pop()
{
    if (slots_.empty())
        return nullatom;
    // The content is moved out first, so the slot can be recycled; pop_back then removes only the
    // null pointer left behind. The error state stays as it was, even for an empty stack.
    atom top(std::move(*slots_.back()));
    recycle(std::move(slots_.back()));
    slots_.pop_back();
    return top;
}

atom atomstack::get(int level) const { return peek(level); }

atom const& atomstack::peek(int level) const
{
    if (!inside(level))
        return nullatom;
    return *slots_[index(level)];
}

void atomstack::setok()
{
    errcode_ = seOk;
    errtext_[0] = '\0';
    errwords_[0] = '\0';
}

void atomstack::setwords(char const* words)
{
    if (!words || !*words) {  // most refusals carry no words of their own
        errwords_[0] = '\0';
        return;
    }
    jointexts(errwords_, sizeof errwords_, {words});
}

void atomstack::fail(TStackError code, char const* label, char const* words)
{
    // Code and words must both be set before create_errmsg, which builds the text from them.
    errcode_ = code;
    setwords(words);
    create_errmsg(label);
}

bool atomstack::drop(int level)
{
    // Tested before the level, since no level is inside an empty stack and the error would
    // otherwise be seOutOfBounds.
    if (slots_.empty()) {
        fail(seEmptyStack, "DROP");
        return false;
    }
    if (!inside(level)) {
        fail(seOutOfBounds, "DROP");
        return false;
    }
    auto const at = slots_.begin() + static_cast<std::ptrdiff_t>(index(level));
    recycle(std::move(*at));
    slots_.erase(at);
    setok();
    return true;
}

bool atomstack::totop(int level)
{
    if (slots_.empty()) {
        fail(seEmptyStack, "2TOP");
        return false;
    }
    if (!inside(level)) {
        fail(seOutOfBounds, "2TOP");
        return false;
    }
    // Nothing to move: the result is false but the error state is left alone, so false does not by
    // itself mean a new error.
    if (level == 0)
        return false;
    auto const from = slots_.begin() + static_cast<std::ptrdiff_t>(index(level));
    // The values above slide down one place: 1, 2, 3 with level 2 becomes 2, 3, 1.
    std::rotate(from, from + 1, slots_.end());
    setok();
    return true;
}

bool atomstack::swap(int level1, int level2)
{
    if (slots_.empty()) {
        fail(seEmptyStack, "SWAP");
        return false;
    }
    if (!inside(level1) || !inside(level2)) {
        fail(seOutOfBounds, "SWAP");
        return false;
    }
    if (level1 == level2)
        return false;
    // Only the pointers change places; the values stay where they are in memory.
    std::swap(slots_[index(level1)], slots_[index(level2)]);
    setok();
    return true;
}

void atomstack::clear()
{
    while (!slots_.empty()) {
        recycle(std::move(slots_.back()));
        slots_.pop_back();
    }
    setok();
}

void atomstack::create_errmsg(char const* label)
{
    // A code outside the table takes the message of seUnknownError, so the index into _errmsgs
    // stays in range.
    int const code = errcode_ >= seOk && errcode_ < stackErrorCount ? errcode_ : seUnknownError;
    char const* const head = label ? label : "";
    if (errwords_[0])
        jointexts(errtext_, sizeof errtext_, {"(", head, "): ", errwords_, "!"});
    else
        jointexts(errtext_, sizeof errtext_, {"(", head, "): ", _errmsgs[code]});
}

void atomstack::create_errmsg(TStackFunc f)
{
    errtext_[0] = '\0';
    char const* label = "STACK";
    // The end row, with func 0, stops the search; a function without a row keeps the label STACK.
    // For sfDivide after seDivisionByZero, with no words set, the text is "(/): Division by
    // zero!".
    for (TStackFuncDesc const* row = _funcs; row->func != 0; ++row)
        if (row->func == f) {
            label = row->name;
            break;
        }
    create_errmsg(label);
}
