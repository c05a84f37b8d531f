#pragma once

namespace qb
{

class WindowFactories;

/// Registers comprehensive training.
void addMoviesWindows(WindowFactories &factories);

} // namespace qb
