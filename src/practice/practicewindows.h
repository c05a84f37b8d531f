#pragma once

namespace qb
{

class WindowFactories;

/// Registers new-word practice, sentence practice, word-order sentences and
/// the two memorising windows.
void addPracticeWindows(WindowFactories &factories);

} // namespace qb
