#pragma once

#include <QStringView>
#include <optional>

namespace qb
{

/// Strict conversion of a settings or catalogue value to a 32-bit integer:
/// surrounding blanks, an optional sign, then decimal digits. Anything else
/// (hexadecimal forms included), an empty text or a value out of range gives
/// nothing.
std::optional<int> parseInteger(QStringView text);

} // namespace qb
