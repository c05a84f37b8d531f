#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace qb
{

/// Why a timing file (.lrc) was refused as a whole.
enum class LrcError {
    None,
    CannotOpen,
    FileTooLarge, // over MaxTimingFileBytes
    LineTooLong, // a stored line over MaxTimingLineBytes
};

/// The decoded lines of a timing file. Readers look only at decoded lines.
struct LrcLines {
    QStringList lines;
    /// 0-based indices of non-empty lines whose bytes were not UTF-8 after
    /// Base64 and that are therefore used as stored.
    QList<qsizetype> undecodable;
    LrcError error = LrcError::None;
    /// For LineTooLong: the 0-based index of the first line over the cap.
    qsizetype errorLine = -1;

    bool ok() const { return error == LrcError::None; }
    /// A short English description of the error, for tools.
    QString errorText() const;
};

/// Splits a file's bytes into lines (CR LF, LF or CR end a line; a final line
/// break opens no further line) and decodes every non-empty line.
LrcLines decodeLrcLines(QByteArrayView bytes);

/// Reads and decodes a whole timing file; nothing stays open.
LrcLines readLrcFile(const QString &path);

/// The cutting rule of every timing-file reader: the text after the first
/// `a` and before the first `b` of the whole line. Empty when either mark is
/// missing or `b` starts before `a` ends.
QString textBetween(QStringView line, QStringView a, QStringView b);

/// Everything after the first `a` (empty when `a` does not occur).
QString textAfter(QStringView line, QStringView a);

/// A time "minutes:seconds" (1:07.25 -> 67.25) in seconds; nothing when the
/// minutes are no integer, the seconds no finite decimal number or the ":" is
/// missing. Readers treat nothing as "cannot be read" and stop there.
std::optional<double> readTime(QStringView text);

/// Sort number of a page label: the integer before the first "-" (the whole
/// label without one); with an "S" in that text every "S" is dropped and 50
/// subtracted (S3-S4 -> -47). Nothing for labels such as the contents page.
std::optional<int> pageSortNumber(QStringView label);

/// A note or explanation with every "#13 " turned into a line break.
QString withLineBreaks(QStringView text);

} // namespace qb
