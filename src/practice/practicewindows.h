#pragma once

namespace qb
{

class WindowFactories;

/// Registers wrong-word statistics.
void addPracticeWindows(WindowFactories &factories);

} // namespace qb
