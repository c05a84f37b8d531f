#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>

namespace qb
{

/// A read-only INI file in the profile format: "[section]" lines and
/// "key=value" lines. Section and key names match without regard to letter
/// case; the text is UTF-8 (a BOM is skipped), lines end in LF or CR LF.
/// Blanks around names and values are dropped, as is one pair of matching
/// quotes around a value; lines starting with ";" are comments. When a key
/// occurs more than once in a section, the first occurrence counts.
class IniFile
{
public:
    IniFile() = default;

    /// Parses the file's bytes; every byte sequence gives some (maybe empty) file.
    static IniFile parse(QByteArrayView bytes);

    /// Reads a file from disk. A missing file reads as an empty file (every key
    /// takes its default); a file that exists but cannot be read, or is larger
    /// than MaxIniFileBytes, is unreadable and gives nothing.
    static std::optional<IniFile> load(const QString &path);

    bool contains(QStringView section, QStringView key) const;

    /// The value, or `defaultValue` when the key is missing.
    QString readString(QStringView section, QStringView key, const QString &defaultValue) const;

    /// The value as an integer (parseInteger), or `defaultValue` when the key
    /// is missing or its value cannot be converted.
    int readInteger(QStringView section, QStringView key, int defaultValue) const;

    /// The 1-based line of the key's counted (first) occurrence, or 0 when
    /// missing; for tools that point authors at a line.
    int lineOf(QStringView section, QStringView key) const;

private:
    static QString lookupKey(QStringView section, QStringView key);

    QHash<QString, QString> m_values;
    QHash<QString, int> m_lines;
};

} // namespace qb
