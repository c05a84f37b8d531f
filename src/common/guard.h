#pragma once

#include <QDebug>
#include <exception>

namespace qb
{

/// Whether lastResortGuard rethrows; tests set it so that a program bug fails
/// loudly instead of being logged away.
inline bool &guardsRethrow()
{
    static bool rethrow = false;
    return rethrow;
}

/// Runs `f` where a failure must leave the window as it was: anything thrown
/// is logged and dropped (rethrown under tests). True when `f` completed.
template<typename F>
bool lastResortGuard(const char *what, F &&f)
{
    try {
        f();
        return true;
    } catch (const std::exception &e) {
        if (guardsRethrow())
            throw;
        qWarning("%s failed: %s", what, e.what());
    } catch (...) {
        if (guardsRethrow())
            throw;
        qWarning("%s failed", what);
    }
    return false;
}

} // namespace qb
