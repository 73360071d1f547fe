// What a catalogue function was given that it does not take, in words, from
// the kinds of its arguments (atomstack_refusal.cpp). The stack's evaluation
// asks for these words only when it refuses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/atomstack.h"

// The arguments of one refused evaluation, the oldest first (for an
// operator: the left operand, on the stack level 2, then the right one).
struct refusedcall {
    TStackFunc f;
    std::vector<atom const*> args;
    bool listed;  // an argument list of the interpreter: argument 1 is the first
};

// Whether the function gives a value for these arguments.
typedef std::function<bool(std::vector<atom>& values)> trialcall;

// For an empty or invalid result of a function of one or two arguments:
// what it does not take ("A string and a number cannot be added", "Abs takes
// no measured value", "A value in m and a value in s cannot be added",
// "Vectors of 2 and 3 cells cannot be added"). A refusal of the kinds is told
// from one of the values by the same function on plain values of the same
// kinds. Empty when the values were refused for a reason the error code
// already names (a division by zero).
std::string refusedkinds(refusedcall const& call, trialcall const& gives);

// For Sum, Avg, Min and Max: the argument they do not take ("Avg takes
// numbers: level 2 is a string", "Max takes one kind: level 2 is a number,
// level 1 a string", "Min orders values of one dimension: level 2 is a value
// in m, level 1 a value in s"); at is the first argument refused.
std::string refusedinlist(refusedcall const& call, size_t at);
