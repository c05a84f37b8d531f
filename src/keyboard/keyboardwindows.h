#pragma once

namespace qb
{

class WindowFactories;

/// Registers the keyboard game.
void addKeyboardWindows(WindowFactories &factories);

} // namespace qb
