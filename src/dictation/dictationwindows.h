#pragma once

namespace qb
{

class WindowFactories;

/// Registers the dictation result list.
void addDictationWindows(WindowFactories &factories);

} // namespace qb
