/*
 * Writes start-up marks to stderr. One shared elapsed timer, started by enable, both turns the
 * marks on and times them, and each mark reads resident memory from /proc.
 */
#include "timeline.h"

#include <QElapsedTimer>
#include <cstdio>

namespace qb::timeline
{

namespace
{

// The timer is invalid until enable starts it, and that is all enabled tests, so mark does nothing
// before enable.
QElapsedTimer &clock()
{
    static QElapsedTimer timer;
    return timer;
}

} // namespace

ResidentMemory residentMemory()
{
    ResidentMemory memory;
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return memory;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        // Values are in kB: "VmRSS: 20480 kB" sets nowKb to 20480, printed as 20.0 MB; a field
        // that is absent keeps its -1.
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1)
            memory.nowKb = kb;
        else if (std::sscanf(line, "VmHWM: %ld", &kb) == 1)
            memory.peakKb = kb;
    }
    std::fclose(status);
    return memory;
}

void enable() { clock().start(); }

bool enabled() { return clock().isValid(); }

void mark(const char *what)
{
    if (!enabled())
        return;
    const ResidentMemory memory = residentMemory();
    std::fprintf(stderr, "timings: %7.1f ms  rss %5.1f MB  peak %5.1f MB  %s\n",
        double(clock().nsecsElapsed()) / 1e6, double(memory.nowKb) / 1024.0, double(memory.peakKb) / 1024.0,
        what);
    std::fflush(stderr);
}

} // namespace qb::timeline
