#pragma once

#include <QString>
#include <optional>

namespace qb
{

/// A time in the example-sentence recording: whole minutes, a colon, then
/// seconds with an optional fraction ("1:07.25"). Nothing when it does not read.
std::optional<double> sentenceSeconds(const QString &text);

/// Whether a sentence with this start text gets a play button: texts of four
/// characters or fewer ("0:05") are not playable.
inline bool sentencePlayable(const QString &start) { return start.size() > 4; }

} // namespace qb
