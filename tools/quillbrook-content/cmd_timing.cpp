/*
 * Serves the timing command. It reads a unit timing file, cuts the header into parts for the given
 * RC label, then reads every sentence line from the header's end to the file's last line. Both
 * results are printed as JSON, with 0-based indices turned into 1-based line numbers. formName
 * turns the header form into the word that is printed.
 */
#include "command.h"

#include "content/lrcfile.h"
#include "content/unittiming.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace
{

QString formName(qb::TimingHeaderForm form)
{
    switch (form) {
    case qb::TimingHeaderForm::Parts:
        return u"parts"_s;
    case qb::TimingHeaderForm::Units:
        return u"units"_s;
    case qb::TimingHeaderForm::None:
        break;
    }
    // None, and any value outside the enum, falls through to "none". Putting the return after the
    // switch gives every path a result.
    return u"none"_s;
}

/// Prints how the readers cut a unit timing file: its parts and every sentence
/// line after the header, with 1-based line numbers. Exit 1 when a time
/// cannot be read.
int runTiming(const QStringList &args)
{
    if (args.size() != 2)
        return qb::tool::fail(u"usage: timing UNIT_LRC RCLABEL"_s);
    const qb::LrcLines file = qb::readLrcFile(args[0]);
    if (!file.ok())
        return qb::tool::fail(args[0] + u": "_s + file.errorText());

    const qb::TimingHeader header = qb::readTimingHeader(file.lines, args[1]);
    QJsonArray parts;
    for (const qb::TimingPart &part : header.parts) {
        parts.append(QJsonObject { { u"name"_s, part.name }, { u"firstLine"_s, double(part.first + 1) },
            { u"lastLine"_s, double(part.last + 1) } });
    }

    // The last index passed is size - 1, the 0-based index of the file's final line; a 40-line
    // file gives 39.
    const qb::SentenceRange range
        = qb::readSentenceLines(file.lines, header.firstSentenceLine, file.lines.size() - 1);
    QJsonArray sentences;
    for (const qb::SentenceLine &s : range.sentences) {
        sentences.append(QJsonObject { { u"line"_s, double(s.line + 1) }, { u"time"_s, s.time },
            { u"english"_s, s.english }, { u"chinese"_s, s.chinese }, { u"heading"_s, s.heading },
            { u"start"_s, s.start }, { u"end"_s, s.end } });
    }

    QJsonObject out { { u"file"_s, args[0] }, { u"rcLabel"_s, args[1] },
        { u"lineCount"_s, double(file.lines.size()) }, { u"headerForm"_s, formName(header.form) },
        { u"headerReadable"_s, header.readable }, { u"parts"_s, parts }, { u"sentences"_s, sentences },
        { u"stoppedAtLine"_s, range.stoppedAt < 0 ? QJsonValue() : QJsonValue(double(range.stoppedAt + 1)) },
        { u"undecodableLines"_s, qb::tool::lineNumbers(file.undecodable) } };
    qb::tool::printJson(out);
    // The JSON is printed either way, but the exit is 1 whenever sentence reading stopped early.
    return range.stoppedAt < 0 ? 0 : 1;
}

qb::tool::Registration reg({ u"timing"_s, u"UNIT_LRC RCLABEL"_s, runTiming });

} // namespace
