#pragma once

namespace qb
{

class WindowFactories;

/// Registers point-reading.
void addReadingWindows(WindowFactories &factories);

} // namespace qb
