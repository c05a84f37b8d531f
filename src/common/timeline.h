#pragma once

namespace qb
{

/// Start-up timeline: with `--timings` the program writes one line per mark
/// to stderr, "timings: <ms since start>  rss <MB>  peak <MB>  <what>", to see
/// where start-up's time and memory go.
/// Marks cost nothing while it is off.
namespace timeline
{

/// Starts the clock and turns the marks on.
void enable();
bool enabled();
/// `what` is a literal.
void mark(const char *what);

/// This process's resident memory now and at its peak, in kB; -1 where
/// /proc does not say.
struct ResidentMemory {
    long nowKb = -1;
    long peakKb = -1;
};
ResidentMemory residentMemory();

} // namespace timeline

} // namespace qb
