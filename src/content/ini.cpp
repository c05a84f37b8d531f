/*
 * Parses profile-style INI text into two hashes keyed by case-folded section and key. One hash
 * holds the values and the other the line number of each key's first occurrence. load reads the
 * file through readFileCapped and passes the bytes to parse. The read methods only look up the
 * hashes, so an IniFile never touches the disk after loading.
 */
#include "ini.h"

#include "fileread.h"
#include "textnumber.h"

#include <QFileInfo>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

QStringView unquoted(QStringView value)
{
    // Only one matching pair is stripped: "'x'" gives x, while "\"x'" and a lone quote stay as
    // they are.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

} // namespace

QString IniFile::lookupKey(QStringView section, QStringView key)
{
    // Neither name can hold a line feed, so it separates them unambiguously.
    return section.toString().toCaseFolded() + u'\n' + key.toString().toCaseFolded();
}

IniFile IniFile::parse(QByteArrayView bytes)
{
    // The BOM is removed before decoding so it cannot become part of the first line.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Invalid UTF-8 is turned into replacement characters rather than failing, which is why any
    // bytes parse.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);

    IniFile ini;
    bool inSection = false;
    QString section;
    int lineNo = 0;
    // lineNo counts every piece, blank and comment lines included, so it matches the file's
    // 1-based line.
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNo;
        line = line.trimmed(); // also drops the CR of a CR LF ending
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            // A "[" line without a later "]" turns sections off, and key lines are skipped until a
            // valid header; "[]" gives an empty section name.
            inSection = close > 0;
            if (inSection)
                section = line.sliced(1, close - 1).trimmed().toString();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Key lines before any header are ignored, as are lines whose "=" is missing or first.
        // Only the first "=" splits, so a value may hold more.
        if (!inSection || eq <= 0)
            continue;
        const QStringView key = line.first(eq).trimmed();
        if (key.isEmpty())
            continue;
        const QString lookup = lookupKey(section, key);
        // Later duplicates change neither the value nor the recorded line.
        if (!ini.m_values.contains(lookup)) {
            ini.m_values.insert(lookup, unquoted(line.sliced(eq + 1).trimmed()).toString());
            ini.m_lines.insert(lookup, lineNo);
        }
    }
    return ini;
}

std::optional<IniFile> IniFile::load(const QString &path)
{
    // A missing file gives an empty file, not nothing, so callers fall back to their defaults.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return IniFile();
    const std::optional<QByteArray> bytes = readFileCapped(path, MaxIniFileBytes);
    if (!bytes)
        return std::nullopt;
    return parse(*bytes);
}

bool IniFile::contains(QStringView section, QStringView key) const
{
    return m_values.contains(lookupKey(section, key));
}

QString IniFile::readString(QStringView section, QStringView key, const QString &defaultValue) const
{
    const auto it = m_values.constFind(lookupKey(section, key));
    return it == m_values.constEnd() ? defaultValue : *it;
}

int IniFile::lineOf(QStringView section, QStringView key) const
{
    return m_lines.value(lookupKey(section, key), 0);
}

int IniFile::readInteger(QStringView section, QStringView key, int defaultValue) const
{
    const auto it = m_values.constFind(lookupKey(section, key));
    if (it == m_values.constEnd())
        return defaultValue;
    return parseInteger(*it).value_or(defaultValue);
}

} // namespace qb
