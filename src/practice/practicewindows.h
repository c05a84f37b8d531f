#pragma once

namespace qb
{

class WindowFactories;

/// Registers new-word practice, sentence practice, word-order sentences, the
/// two memorising windows and wrong-word statistics.
void addPracticeWindows(WindowFactories &factories);

} // namespace qb
