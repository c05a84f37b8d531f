#pragma once

namespace qb
{

class WindowFactories;

/// Registers point-reading, the lesson text and letters and phonetics.
void addReadingWindows(WindowFactories &factories);

} // namespace qb
