#include "timeline.h"

#include <QElapsedTimer>
#include <cstdio>

namespace qb::timeline
{

namespace
{

QElapsedTimer &clock()
{
    static QElapsedTimer timer;
    return timer;
}

} // namespace

void enable() { clock().start(); }

bool enabled() { return clock().isValid(); }

void mark(const char *what)
{
    if (!enabled())
        return;
    std::fprintf(stderr, "timings: %7.1f ms %s\n", double(clock().nsecsElapsed()) / 1e6, what);
    std::fflush(stderr);
}

} // namespace qb::timeline
