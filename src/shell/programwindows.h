#pragma once

#include "session/windows.h"

namespace qb
{

/// The factories of every window the program opens, as the program and the
/// screenshot tour both register them.
WindowFactories programWindows();

} // namespace qb
