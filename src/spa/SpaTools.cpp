/*
 * Finds a tool's row by its number; one without a row, such as 8, trips the assertion.
 */
#include "spa/SpaTools.h"

#include <algorithm>
#include <cassert>

const SpaTool& spaTool(int number) {
    const auto row =
        std::find_if(SpaTools.begin(), SpaTools.end(), [&](const SpaTool& t) { return t.number == number; });
    assert(row != SpaTools.end() && "spa: no tool of that number");
    return *row;
}
