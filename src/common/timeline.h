#pragma once

namespace qb
{

/// Start-up timeline: with `--timings` the program writes one line per mark
/// to stderr, "timings: <ms since start> <what>", to see where start-up goes.
/// Marks cost nothing while it is off.
namespace timeline
{

/// Starts the clock and turns the marks on.
void enable();
bool enabled();
/// `what` is a literal.
void mark(const char *what);

} // namespace timeline

} // namespace qb
