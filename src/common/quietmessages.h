#pragma once

namespace qb
{

/// Drops Qt's warnings that need nothing from the user (without a login
/// session Qt picks a runtime folder of its own and says so); everything
/// else is passed on as before. Call once, early in main().
void dropHarmlessQtWarnings();

} // namespace qb
