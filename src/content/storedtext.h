#pragma once

#include <QByteArray>
#include <QString>

namespace qb
{

/// Decodes a stored text (Base64 of UTF-8). Characters outside the Base64
/// alphabet, "=" included, are skipped; bytes that are not valid UTF-8 leave
/// the value unchanged; an empty value stays empty.
QString DecodeStoredText(const QString &stored);

/// Same rule on raw bytes of a stored line; returns the line itself (read as
/// Latin-1, since stored lines are ASCII) when the decoded bytes are not UTF-8.
QString DecodeStoredLine(QByteArrayView stored);

/// The inverse used by authoring tools: Base64 of the UTF-8 bytes, one line.
QString EncodeStoredText(const QString &text);

/// File name (without extension) of a text's recording.
QString SoundName(const QString &text);

} // namespace qb
