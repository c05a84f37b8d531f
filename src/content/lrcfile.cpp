/*
 * Reads timing files and supplies the text-cutting and number helpers that their readers share.
 * readLrcFile loads the bytes under a size cap, and decodeLrcLines splits them into lines, decodes
 * each with DecodeStoredLine and records the lines that came back unchanged. The other functions
 * cut fields out of decoded lines, read times and compute page sort numbers.
 */
#include "lrcfile.h"

#include "fileread.h"
#include "storedtext.h"
#include "textnumber.h"

#include <QFileInfo>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace qb
{

QString LrcLines::errorText() const
{
    switch (error) {
    case LrcError::None:
        return {};
    case LrcError::CannotOpen:
        return u"cannot be opened"_s;
    case LrcError::FileTooLarge:
        return u"larger than %1 bytes"_s.arg(MaxTimingFileBytes);
    case LrcError::LineTooLong:
        // errorLine is 0-based; the +1 gives the 1-based number shown to authors.
        return u"line %1 is longer than %2 bytes"_s.arg(errorLine + 1).arg(MaxTimingLineBytes);
    }
    return {};
}

LrcLines decodeLrcLines(QByteArrayView bytes)
{
    LrcLines result;
    // Checked again here because the bytes may come from somewhere other than readFileCapped.
    if (bytes.size() > MaxTimingFileBytes) {
        result.error = LrcError::FileTooLarge;
        return result;
    }
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    // A final line break leaves start equal to size, so no empty last line is added; "a\n\nb"
    // still gives an empty middle line.
    while (start < size) {
        qsizetype end = start;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        const QByteArrayView stored(data + start, end - start);
        // One over-long line discards the whole result, not just that line.
        if (stored.size() > MaxTimingLineBytes) {
            LrcLines refused;
            refused.error = LrcError::LineTooLong;
            refused.errorLine = result.lines.size();
            return refused;
        }
        const QString line = DecodeStoredLine(stored);
        // A decoded line is always shorter than its stored form, so equality
        // means the decoder gave the stored line back.
        if (!stored.isEmpty() && line.size() == stored.size())
            result.undecodable.append(result.lines.size());
        result.lines.append(line);
        // CR LF is consumed as one break, while a lone CR or LF each ends one line. Example
        // "a\r\nb": end moves onto the LF, start becomes 3 and the next line is "b".
        if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return result;
}

LrcLines readLrcFile(const QString &path)
{
    const std::optional<QByteArray> bytes = readFileCapped(path, MaxTimingFileBytes);
    if (!bytes) {
        LrcLines result;
        // readFileCapped does not say why it refused; tell the two apart for tools.
        const QFileInfo info(path);
        // Only an existing regular file over the cap counts as too large; every other refusal is
        // CannotOpen.
        result.error = info.isFile() && info.size() > MaxTimingFileBytes ? LrcError::FileTooLarge
                                                                         : LrcError::CannotOpen;
        return result;
    }
    return decodeLrcLines(*bytes);
}

QString textBetween(QStringView line, QStringView a, QStringView b)
{
    const qsizetype ia = line.indexOf(a);
    const qsizetype ib = line.indexOf(b);
    // Both marks are searched from the start of the line. In "a>b<c>" with "<" and ">", the ">" at
    // 1 lies before "<" ends at 4, so the result is empty.
    if (ia < 0 || ib < 0)
        return {};
    const qsizetype from = ia + a.size();
    if (ib < from)
        return {};
    return line.sliced(from, ib - from).toString();
}

QString textAfter(QStringView line, QStringView a)
{
    const qsizetype ia = line.indexOf(a);
    if (ia < 0)
        return {};
    return line.sliced(ia + a.size()).toString();
}

std::optional<double> readTime(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const std::optional<int> minutes = parseInteger(text.first(colon));
    if (!minutes)
        return std::nullopt;
    bool ok = false;
    // "inf" and "nan" convert but are refused as non-finite. Example "1:07.25": 1 minute and 7.25
    // seconds give 67.25.
    const double seconds = text.sliced(colon + 1).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds))
        return std::nullopt;
    return double(*minutes) * 60.0 + seconds;
}

std::optional<int> pageSortNumber(QStringView label)
{
    const qsizetype dash = label.indexOf(u'-');
    QString head = (dash < 0 ? label : label.first(dash)).toString();
    // Example "12-13": head "12" gives 12. "S3-S4": head "S3" becomes "3", and 3-50 gives -47.
    if (!head.contains(u'S'))
        return parseInteger(head);
    head.remove(u'S');
    const std::optional<int> n = parseInteger(head);
    // The guard keeps the subtraction from overflowing int.
    if (!n || *n < std::numeric_limits<int>::min() + 50)
        return std::nullopt;
    return *n - 50;
}

QString withLineBreaks(QStringView text)
{
    QString result = text.toString();
    // Only "#13 " with its trailing space is replaced; a bare "#13" stays.
    result.replace(u"#13 "_s, u"\n"_s);
    return result;
}

} // namespace qb
