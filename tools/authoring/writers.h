#pragma once

#include "source.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace qb::authoring
{

/// Writes files below a root, leaving a file untouched when its bytes are
/// the same, and remembers what it wrote so that stale files can go.
class OutputTree
{
public:
    explicit OutputTree(const QString &root);
    void write(const QString &relative, const QByteArray &bytes);
    /// Deletes files a previous build wrote that this build did not.
    void removeStale();
    int written() const { return m_written; }
    int unchanged() const { return m_unchanged; }
    QString root() const { return m_root; }

private:
    QString m_root;
    QStringList m_paths;
    int m_written = 0;
    int m_unchanged = 0;
};

/// A timing file from logical lines: each stored as Base64 of its UTF-8
/// bytes, CR LF between lines. Lines in `raw` are stored as they are.
QByteArray encodeTimingFile(const QStringList &lines, const QSet<int> &raw = {});

/// The logical lines of a unit timing file: the header the folder's form
/// asks for, then a line for each sentence starting at `start` of it (a
/// sentence's own written time wins) and, with a header, a closing line
/// "[time]" at `recordingEnd`. `raw` holds the lines stored unencoded.
struct UnitTiming {
    QStringList lines;
    QSet<int> raw;
};
UnitTiming unitTiming(const Folder &folder, const Unit &unit,
    const std::function<double(const Item *)> &start, double recordingEnd);

/// "(n.名词)" from "n."; other texts in brackets as they are.
QString infoText(const QString &partOfSpeech);

QByteArray settingsIni(const Edition &edition, const Folder &folder, const QList<QStringList> &pageLabels);
QByteArray catalogueXml(const Folder &folder);

struct WordEntry {
    const Word *word;
    QString element; // lessonNNN...
    QStringList sentenceTimes; // "start,end" per example
};
QByteArray wordBookXml(const QList<WordEntry> &words);
QByteArray trainingXml(const Volume &volume);

} // namespace qb::authoring
