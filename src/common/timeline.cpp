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

/// Resident and peak resident memory in MB, or -1 where /proc says nothing.
void residentMb(double &now, double &peak)
{
    now = peak = -1;
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1)
            now = double(kb) / 1024.0;
        else if (std::sscanf(line, "VmHWM: %ld", &kb) == 1)
            peak = double(kb) / 1024.0;
    }
    std::fclose(status);
}

} // namespace

void enable() { clock().start(); }

bool enabled() { return clock().isValid(); }

void mark(const char *what)
{
    if (!enabled())
        return;
    double now = 0, peak = 0;
    residentMb(now, peak);
    std::fprintf(stderr, "timings: %7.1f ms  rss %5.1f MB  peak %5.1f MB  %s\n",
        double(clock().nsecsElapsed()) / 1e6, now, peak, what);
    std::fflush(stderr);
}

} // namespace qb::timeline
