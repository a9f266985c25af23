#pragma once

// The display refresh never stops early: a statement that fails is skipped
// and the refresh goes on with the next one. These run one statement or one
// test under that rule.

#include "frame/datamodel.h"

#include <stdexcept>

namespace RefreshGuard {

// Runs statement; a failure inside it is dropped.
template <typename Statement>
void run(Statement &&statement) noexcept
{
    try {
        statement();
    } catch (...) {
    }
}

// The result of test, or onFailure when the test itself fails.
template <typename Test>
bool test(Test &&test, bool onFailure) noexcept
{
    try {
        return test();
    } catch (...) {
        return onFailure;
    }
}

// ch when it is a channel number 0 to 79; fails otherwise.
inline int channel(int ch)
{
    if (ch < 0 || ch >= ChannelCount)
        throw std::out_of_range("channel number");
    return ch;
}

} // namespace RefreshGuard
