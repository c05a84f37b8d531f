/*
 * Reads the authored textbook sources into the Textbook, Folder, Volume, Unit and Item structures,
 * checking them as it goes. loadTextbook reads editions.txt first, loads each folder named there
 * once through loadFolder, and then reads sounds.txt. loadFolder reads folder.txt and calls
 * loadUnit for each .txt file in each volume directory. Every file passes through readLines, which
 * drops comment and blank lines but keeps each remaining line's number, so that each fault becomes
 * a SourceError naming file and line and stops the load at once. Parsing is line-based, with "key:
 * value" lines and "|"-separated fields, and several checks catch full-width punctuation typed
 * where the ASCII separator belongs.
 */
#include "source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace qb::authoring
{

// The reason also goes to runtime_error so that what() carries it; file and line are kept apart
// for message().
SourceError::SourceError(const QString &file, int line, const QString &reason)
    : std::runtime_error(reason.toStdString())
    , file(file)
    , line(line)
    , reason(reason)
{
}

QString SourceError::message() const
{
    // A line of 0 means the fault concerns the whole file, so the number is left out: "a.txt: is
    // missing" rather than "a.txt:0: is missing".
    return line > 0 ? u"%1:%2: %3"_s.arg(file).arg(line).arg(reason) : u"%1: %2"_s.arg(file, reason);
}

// Collects pointers to the Sentence items of all spreads in reading order; they point into this
// unit's own lists.
QList<const Item *> Unit::sentences() const
{
    // The order of this list matches the sentence counts that loadUnit records as part start
    // indices.
    QList<const Item *> out;
    for (const auto &spread : spreads)
        for (const auto &item : spread.items)
            if (item.kind == Item::Sentence)
                out.append(&item);
    return out;
}

// Linear search by code; null when no folder has it, which loadTextbook uses to load a folder
// shared by several editions only once.
const Folder *Textbook::folder(const QString &code) const
{
    for (const auto &f : folders)
        if (f.code == code)
            return &f;
    return nullptr;
}

const QStringList &editionCodes()
{
    // An edition's position in the choice list is its index here.
    static const QStringList codes { u"PQ"_s, u"RQ"_s, u"W3Q"_s, u"W1Q"_s, u"HQ"_s, u"SQ"_s, u"JQ"_s, u"MQ"_s,
        u"YQ"_s, u"GQ"_s };
    return codes;
}

// Two volumes per grade from firstGrade up to 6: firstGrade 3 gives eight names and 1 gives
// twelve. firstGrade must be 1 to 6 for grades[g - 1] to stay in range; loadFolder only passes 1
// or 3.
QStringList volumeNames(int firstGrade)
{
    static const QStringList grades { u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s };
    QStringList names;
    for (int g = firstGrade; g <= 6; ++g) {
        // grades[g - 1] is the numeral of grade g; the two suffixes name the grade's first and
        // second term volume.
        names.append(grades[g - 1] + u"年级上册"_s);
        names.append(grades[g - 1] + u"年级下册"_s);
    }
    return names;
}

namespace
{

/// A source file as numbered lines, comments and trailing blanks removed.
struct Lines {
    QString file;
    // Pairs of the 1-based line number in the file and the line's text, so errors point at the
    // line an editor shows even after comments and blanks are dropped.
    QList<QPair<int, QString>> lines;
};

Lines readLines(const QString &path)
{
    QFile f(path);
    // A missing file and an unreadable one are told apart so the message says which.
    if (!f.open(QIODevice::ReadOnly))
        throw SourceError(path, 0, QFileInfo::exists(path) ? u"cannot be read"_s : u"is missing"_s);
    const QByteArray bytes = f.readAll();
    // A stateless decoder, so hasError reports on this buffer alone.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        // Name the first line that is not UTF-8; Chinese text saved by an
        // editor in its ANSI code page is GBK.
        int bad = 0;
        const QList<QByteArray> raw = bytes.split('\n');
        // Each raw line is decoded on its own and the loop stops at the first that fails; if none
        // fails alone, bad stays 0 and the error names only the file.
        for (qsizetype i = 0; i < raw.size() && bad == 0; ++i) {
            QStringDecoder line(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = line.decode(raw[i]);
            if (line.hasError())
                bad = int(i) + 1;
        }
        throw SourceError(path, bad,
            u"is not UTF-8 text (a file saved as GBK or \"ANSI\" is: save it again as UTF-8, in Notepad with "
            "\"另存为\" and the encoding \"UTF-8\", or with iconv -f GBK -t UTF-8 OLD > NEW)"_s);
    }
    // A leading byte-order mark is dropped so the first line's key or fields match.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Lines out { path, {} };
    const QStringList raw = text.split(u'\n');
    for (int i = 0; i < raw.size(); ++i) {
        QString line = raw[i];
        // Files with CRLF endings lose the \r so keys and fields compare equal to the LF form.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Only lines whose first non-blank character is "#" are comments; a "#" later in a line
        // stays part of the text.
        if (line.trimmed().startsWith(u'#'))
            continue;
        if (line.trimmed().isEmpty())
            continue;
        // i + 1 because editors number lines from 1.
        out.lines.append({ i + 1, line });
    }
    return out;
}

// Splits on every ASCII "|" and trims each field. A line without "|" gives one field, so f[0]
// always exists, and empty fields are kept: "a | | c" gives three fields with an empty middle one.
QStringList fields(const QString &line)
{
    QStringList parts = line.split(u'|');
    for (auto &p : parts)
        p = p.trimmed();
    return parts;
}

/// A full-width "｜" in a field where another field could follow: the author
/// meant the ASCII separator. Fields from `textFrom` on are free text.
void checkSeparators(const QString &file, int line, const QStringList &fields, qsizetype textFrom = -1)
{
    // With textFrom -1 every field is checked; with 2 only the first two, since later fields are
    // free text that may hold a "｜".
    for (qsizetype i = 0; i < fields.size() && (textFrom < 0 || i < textFrom); ++i)
        if (fields[i].contains(u'｜'))
            throw SourceError(file, line,
                u"the full-width \"｜\" in \"%1\" stands where fields are separated by the ASCII \"|\""_s.arg(
                    fields[i]));
}

/// A line that begins with one of `keys` and a full-width "：": the author
/// meant the ASCII colon.
void checkKeyColon(const QString &file, int line, const QString &text, const QStringList &keys)
{
    // Only the first full-width colon counts, and not when an ASCII colon stands before it:
    // "title：Hi" throws, while "title: 9：30" passes and keeps "9：30" as the value.
    const qsizetype colon = text.indexOf(u'：');
    if (colon <= 0 || text.left(colon).contains(u':'))
        return;
    const QString key = text.left(colon).trimmed().toLower();
    if (keys.contains(key))
        throw SourceError(file, line,
            u"the full-width \"：\" after \"%1\" stands where a key ends with the ASCII \":\""_s.arg(key));
}

/// "key: value" when the line has that form and the key is one of `keys`.
bool keyValue(const QString &line, const QStringList &keys, QString &key, QString &value)
{
    // Splits at the first ASCII colon, so a value may hold more colons; the key is lowercased, so
    // "Title:" works, and a colon at position 0 leaves no key.
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0)
        return false;
    const QString k = line.left(colon).trimmed().toLower();
    if (!keys.contains(k))
        return false;
    key = k;
    value = line.mid(colon + 1).trimmed();
    return true;
}

/// Marks of the timing files may not appear in authored text.
void checkText(const Lines &src, int line, const QString &text, const QString &what)
{
    // Characters the timing files use as marks; authored text that reaches them must avoid these.
    static const QString reserved = u"＠｛｝[]★"_s;
    for (QChar c : text)
        if (reserved.contains(c))
            throw SourceError(
                src.file, line, u"%1 \"%2\" contains the reserved character \"%3\""_s.arg(what, text, c));
}

// Unit names become file names and contents lines, so characters barred from Windows file names,
// the comma and the timing marks are rejected, as is the contents page's own name.
void checkName(const Lines &src, int line, const QString &name, const QString &what)
{
    if (name.isEmpty())
        throw SourceError(src.file, line, u"%1 is empty"_s.arg(what));
    static const QString forbidden = u"\\/:*?\"<>|,＠｛｝[]"_s;
    for (QChar c : name)
        if (forbidden.contains(c))
            throw SourceError(src.file, line,
                u"%1 \"%2\" contains \"%3\", which cannot stand in a file name or a contents line"_s.arg(
                    what, name, c));
    if (name == u"目录"_s)
        throw SourceError(src.file, line, u"%1 may not be \"目录\" (the contents page)"_s.arg(what));
}

QStringList listOf(const QString &value)
{
    QStringList out;
    // ASCII or full-width commas separate entries and empty ones are dropped: "a,,b，" gives a and
    // b.
    for (const QString &part : value.split(QRegularExpression(u"[,，]"_s))) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

Word parseWord(const Lines &src, int line, const QString &text)
{
    const QStringList f = fields(text);
    checkSeparators(src.file, line, f);
    // Two to five fields with English and Chinese required; fields left out read as empty through
    // value().
    if (f.size() < 2 || f.size() > 5 || f[0].isEmpty() || f[1].isEmpty())
        throw SourceError(
            src.file, line, u"a word line reads: English | Chinese | part of speech | phonetics | picture"_s);
    Word w;
    w.line = line;
    w.english = f[0];
    w.chinese = f[1];
    w.partOfSpeech = f.value(2);
    w.phonetics = f.value(3);
    w.picture = f.value(4);
    // Only the English, the Chinese and the part of speech are checked for reserved marks.
    checkText(src, line, w.english, u"the word"_s);
    checkText(src, line, w.chinese, u"the meaning"_s);
    checkText(src, line, w.partOfSpeech, u"the part of speech"_s);
    return w;
}

Item parseSentence(const Lines &src, int line, QString text)
{
    Item item;
    item.kind = Item::Sentence;
    item.line = line;
    text = text.trimmed();
    // A leading "★" makes a heading; it is cut off before the fields are split, since "★" is
    // reserved and would fail checkText on the English.
    if (text.startsWith(u"★"_s)) {
        item.heading = true;
        text = text.mid(1).trimmed();
    }
    const QStringList f = fields(text);
    // Only English and Chinese are checked for "｜"; the note is free text.
    checkSeparators(src.file, line, f, 2);
    // One to three fields with English required; the Chinese may be empty.
    if (f.size() > 3 || f[0].isEmpty())
        throw SourceError(
            src.file, line, u"a lesson line reads: English | Chinese, or English | Chinese | note"_s);
    item.english = f[0];
    item.chinese = f.value(1);
    item.note = f.value(2);
    checkText(src, line, item.english, u"the sentence"_s);
    checkText(src, line, item.chinese, u"the translation"_s);
    checkText(src, line, item.note, u"the note"_s);
    return item;
}

// The part names a unit's "part:" lines must give, in this order; None gives an empty list, under
// which any "part:" line fails.
QStringList partNames(HeaderForm header)
{
    switch (header) {
    case HeaderForm::P:
        return { u"opening"_s, u"A"_s, u"B"_s, u"C"_s };
    case HeaderForm::W:
        return { u"1"_s, u"2"_s };
    case HeaderForm::None:
        break;
    }
    return {};
}

} // namespace

// Walks the lines as a state machine: header keys until a section line, then word lines or lesson
// lines. A section line may come again and only switches the state. sentenceCount counts every
// sentence item, including "bad time" and "unencoded", and becomes each part's start index.
Unit loadUnit(const QString &path, HeaderForm header)
{
    const Lines src = readLines(path);
    Unit unit;
    unit.file = path;
    enum { Head, Words, Lesson } section = Head;
    int sentenceCount = 0;
    const QStringList parts = partNames(header);
    for (const auto &[line, text] : src.lines) {
        const QString t = text.trimmed();
        if (t == u"[words]"_s) {
            section = Words;
            continue;
        }
        if (t == u"[lesson]"_s) {
            section = Lesson;
            continue;
        }
        // Any other bracketed line without "|" is taken for a misspelt section name; a line with
        // "|" is left to the field parsing below.
        if (t.startsWith(u'[') && t.endsWith(u']') && !t.contains(u'|'))
            throw SourceError(path, line, u"unknown section %1 (there are [words] and [lesson])"_s.arg(t));
        QString key, value;
        if (section == Head) {
            static const QStringList headKeys { u"unit"_s, u"title"_s, u"picture"_s, u"starter"_s };
            // Runs before keyValue so a full-width colon gets its own message rather than the
            // generic one.
            checkKeyColon(path, line, t, headKeys);
            if (!keyValue(t, headKeys, key, value))
                throw SourceError(
                    path, line, u"expected \"unit:\", \"title:\", \"picture:\" or \"starter:\""_s);
            // A key given twice keeps the later value.
            if (key == u"unit"_s) {
                checkName(src, line, value, u"the unit name"_s);
                unit.name = value;
            } else if (key == u"title"_s) {
                checkText(src, line, value, u"the title"_s);
                unit.title = value;
            } else if (key == u"picture"_s) {
                unit.picture = value;
            } else {
                // Exactly "yes" or "no", case and all.
                if (value != u"yes"_s && value != u"no"_s)
                    throw SourceError(path, line, u"starter is \"yes\" or \"no\""_s);
                unit.starter = value == u"yes"_s;
            }
            continue;
        }
        if (section == Words) {
            // An "=" line adds an example to the word just above it, at most five per word.
            if (t.startsWith(u'=')) {
                if (unit.words.isEmpty())
                    throw SourceError(path, line, u"an example sentence must follow its word"_s);
                const QStringList f = fields(t.mid(1));
                checkSeparators(path, line, f);
                if (f.size() != 2 || f[0].isEmpty() || f[1].isEmpty())
                    throw SourceError(
                        path, line, u"an example reads: = English sentence | Chinese translation"_s);
                checkText(src, line, f[0], u"the example"_s);
                checkText(src, line, f[1], u"the translation"_s);
                if (unit.words.last().examples.size() == 5)
                    throw SourceError(path, line, u"a word has at most five example sentences"_s);
                unit.words.last().examples.append({ f[0], f[1] });
                continue;
            }
            // The same English word twice in one unit fails, citing the first line; the comparison
            // is exact and case-sensitive.
            Word w = parseWord(src, line, t);
            for (const auto &other : unit.words)
                if (other.english == w.english)
                    throw SourceError(path, line,
                        u"the word \"%1\" is listed twice (line %2)"_s.arg(w.english).arg(other.line));
            unit.words.append(w);
            continue;
        }
        // [lesson]
        if (t == u"page"_s || t == u"page shared"_s) {
            Spread s;
            s.line = line;
            s.shared = t == u"page shared"_s;
            // Only a unit's first spread may be shared; loadFolder also rejects it for the first
            // unit of a volume.
            if (s.shared && !unit.spreads.isEmpty())
                throw SourceError(path, line, u"only the first page of a unit can be shared"_s);
            unit.spreads.append(s);
            continue;
        }
        if (unit.spreads.isEmpty())
            throw SourceError(path, line, u"the lesson begins with a \"page\" line"_s);
        // The reference stays valid through this iteration, since unit.spreads grows only on a
        // later "page" line.
        Spread &spread = unit.spreads.last();
        // "right" moves on to the right-hand page and carries no text.
        if (t == u"right"_s) {
            Item item;
            item.kind = Item::RightPage;
            item.line = line;
            spread.items.append(item);
            continue;
        }
        static const QStringList lessonKeys { u"part"_s, u"words"_s, u"labels"_s, u"tip"_s, u"picture"_s,
            u"bad time"_s, u"unencoded"_s, u"repeat labels"_s };
        checkKeyColon(path, line, t, lessonKeys);
        if (keyValue(t, lessonKeys, key, value)) {
            Item item;
            item.line = line;
            if (key == u"part"_s) {
                if (parts.isEmpty())
                    throw SourceError(path, line, u"this folder's timing files have no parts"_s);
                // The nth "part:" line must name parts[n]. With P, after "opening" and "A" the
                // next must be "B"; a fifth line finds expected 4, past the list, and fails with
                // "(none)".
                const qsizetype expected = unit.parts.size();
                if (expected >= parts.size() || value != parts[expected])
                    throw SourceError(path, line,
                        u"expected \"part: %1\" (parts come in the order %2)"_s.arg(
                            parts.value(expected, u"(none)"_s), parts.join(u", "_s)));
                // The start is the number of sentences so far: "part: A" after three sentences
                // records 3, an index into sentences().
                unit.parts.append({ value, sentenceCount });
                continue;
            }
            if (key == u"words"_s || key == u"labels"_s) {
                item.kind = key == u"words"_s ? Item::Words : Item::Labels;
                item.names = listOf(value);
                if (item.names.isEmpty())
                    throw SourceError(path, line, u"list at least one word"_s);
                for (const QString &n : std::as_const(item.names)) {
                    checkText(src, line, n, u"the word"_s);
                    // A Words name must match a word of [words] already read, so [words] has to
                    // come before these lesson lines; Labels are not checked.
                    if (item.kind == Item::Words) {
                        bool known = false;
                        for (const auto &w : std::as_const(unit.words))
                            known = known || w.english == n;
                        if (!known)
                            throw SourceError(path, line, u"\"%1\" is not in this unit's [words]"_s.arg(n));
                    }
                }
            } else if (key == u"repeat labels"_s) {
                // Generated labels, for crowded test pages.
                const QStringList f = value.split(u' ', Qt::SkipEmptyParts);
                bool ok = false;
                const int n = f.value(0).toInt(&ok);
                if (f.size() != 2 || !ok || n < 1 || n > 2000)
                    throw SourceError(path, line, u"repeat labels reads: COUNT PREFIX"_s);
                item.kind = Item::Labels;
                item.generated = true;
                for (int i = 1; i <= n; ++i)
                    item.names.append(f[1] + QString::number(i));
            } else if (key == u"tip"_s) {
                const QStringList f = fields(value);
                // The title is checked for "｜"; the explanation is free text.
                checkSeparators(path, line, f, 1);
                if (f.size() != 2 || f[0].isEmpty() || f[1].isEmpty())
                    throw SourceError(path, line, u"a tip reads: tip: title | explanation"_s);
                checkText(src, line, f[0], u"the tip title"_s);
                checkText(src, line, f[1], u"the explanation"_s);
                item.kind = Item::Tip;
                item.title = f[0];
                item.explanation = f[1];
            } else if (key == u"picture"_s) {
                item.kind = Item::Picture;
                // Emoji are separated by spaces, not by the commas of words and labels.
                item.names = value.split(u' ', Qt::SkipEmptyParts);
                if (item.names.isEmpty())
                    throw SourceError(path, line, u"a picture lists at least one emoji"_s);
            } else {
                // "bad time" and "unencoded": deliberately faulty timing lines for test books.
                item = parseSentence(src, line, value);
                if (key == u"bad time"_s)
                    item.rawTime = u"0:x"_s;
                else
                    item.unencoded = true;
                ++sentenceCount;
            }
            spread.items.append(item);
            continue;
        }
        spread.items.append(parseSentence(src, line, t));
        ++sentenceCount;
    }
    if (unit.name.isEmpty())
        throw SourceError(path, 0, u"the unit has no \"unit:\" line"_s);
    if (unit.spreads.isEmpty())
        throw SourceError(path, 0, u"the unit has no [lesson] pages"_s);
    if (sentenceCount == 0)
        throw SourceError(path, 0, u"the lesson has no sentences"_s);
    // All parts are required: with P exactly four "part:" lines, with None none.
    if (unit.parts.size() != parts.size())
        throw SourceError(path, 0, u"the lesson needs the parts %1"_s.arg(parts.join(u", "_s)));
    return unit;
}

namespace
{

// Reads folder.txt, then loads each volume's units in name order. The folder's header form decides
// the part names every unit must use.
Folder loadFolder(const QString &dir, const QString &code)
{
    const QString path = dir + u"/folder.txt"_s;
    const Lines src = readLines(path);
    Folder folder;
    folder.code = code;
    // firstGrade has a default, but the file must still state it.
    bool haveGrade = false;
    for (const auto &[line, text] : src.lines) {
        QString key, value;
        static const QStringList folderKeys { u"title"_s, u"header"_s, u"first grade"_s, u"page size"_s };
        checkKeyColon(path, line, text, folderKeys);
        if (!keyValue(text, folderKeys, key, value))
            throw SourceError(
                path, line, u"expected \"title:\", \"header:\", \"first grade:\" or \"page size:\""_s);
        if (key == u"title"_s) {
            folder.title = value;
        } else if (key == u"header"_s) {
            if (value == u"P"_s)
                folder.header = HeaderForm::P;
            else if (value == u"W"_s)
                folder.header = HeaderForm::W;
            else if (value == u"none"_s)
                folder.header = HeaderForm::None;
            else
                throw SourceError(path, line, u"header is P, W or none"_s);
        } else if (key == u"first grade"_s) {
            if (value != u"1"_s && value != u"3"_s)
                throw SourceError(path, line, u"the first grade is 1 or 3"_s);
            folder.firstGrade = value.toInt();
            haveGrade = true;
        } else {
            // Accepts e.g. "1600 x 1134" or "1600×1134", digits only; a number too large for int
            // reads as 0 and so fails the minimum.
            static const QRegularExpression size(u"^(\\d+)\\s*[xX×]\\s*(\\d+)$"_s);
            const auto m = size.match(value);
            if (!m.hasMatch() || m.captured(1).toInt() < 400 || m.captured(2).toInt() < 300)
                throw SourceError(path, line, u"page size reads: WIDTH x HEIGHT (at least 400 x 300)"_s);
            folder.width = m.captured(1).toInt();
            folder.height = m.captured(2).toInt();
        }
    }
    // The page size and header may be left out and keep the Folder defaults; title and first grade
    // may not.
    if (folder.title.isEmpty())
        throw SourceError(path, 0, u"the folder has no \"title:\""_s);
    if (!haveGrade)
        throw SourceError(path, 0, u"the folder has no \"first grade:\""_s);

    const QStringList names = volumeNames(folder.firstGrade);
    QDir d(dir);
    // Every subdirectory must be one of the volume names; a misspelt one fails rather than being
    // skipped.
    for (const QString &sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (!names.contains(sub))
            throw SourceError(
                dir + u'/' + sub, 0, u"is not a volume of this folder (%1)"_s.arg(names.join(u", "_s)));
    // One Volume is appended per name even when its directory is missing, so volumes follow
    // volumeNames order and a missing one is empty.
    for (const QString &name : names) {
        Volume v;
        v.name = name;
        QDir vd(dir + u'/' + name);
        if (vd.exists()) {
            // File names decide the unit order, so starter units' files must sort first.
            for (const QString &f : vd.entryList({ u"*.txt"_s }, QDir::Files, QDir::Name)) {
                Unit u = loadUnit(vd.filePath(f), folder.header);
                for (const auto &other : std::as_const(v.units))
                    if (other.name == u.name)
                        throw SourceError(u.file, 0,
                            u"the unit name \"%1\" is used twice in %2 (also in %3)"_s.arg(
                                u.name, name, QFileInfo(other.file).fileName()));
                // Once a non-starter unit is read, any later starter fails.
                if (u.starter && !v.units.isEmpty() && !v.units.last().starter)
                    throw SourceError(u.file, 0, u"starter units come before the other units"_s);
                // A shared first spread begins on the previous unit's page, which the first unit
                // of a volume does not have.
                if (v.units.isEmpty() && !u.spreads.isEmpty() && u.spreads.first().shared)
                    throw SourceError(
                        u.file, u.spreads.first().line, u"the first unit of a volume cannot share a page"_s);
                v.units.append(u);
            }
            // Checked after the whole volume is loaded.
            if (v.units.size() > 99)
                throw SourceError(vd.path(), 0, u"a volume holds at most 99 units"_s);
        }
        folder.volumes.append(v);
    }
    return folder;
}

} // namespace

// Reads editions.txt, loads the folders it names, checks each edition against its folder, then
// reads sounds.txt.
Textbook loadTextbook(const QString &root)
{
    Textbook book;
    book.root = root;
    const QString editionsPath = root + u"/editions.txt"_s;
    const Lines src = readLines(editionsPath);
    for (const auto &[line, text] : src.lines) {
        const QStringList f = fields(text);
        checkSeparators(editionsPath, line, f);
        // Exactly five fields, none empty.
        if (f.size() != 5 || f.contains(QString()))
            throw SourceError(
                editionsPath, line, u"an edition reads: CODE | label | folder | RCLabel | GBegin"_s);
        // position is the code's index in editionCodes, -1 for an unknown code.
        Edition e { f[0], f[1], f[2], f[3], f[4], int(editionCodes().indexOf(f[0])), line };
        if (e.position < 0)
            throw SourceError(editionsPath, line,
                u"unknown edition code %1 (the list has %2)"_s.arg(e.code, editionCodes().join(u", "_s)));
        for (const auto &other : std::as_const(book.editions))
            if (other.code == e.code)
                throw SourceError(editionsPath, line, u"edition %1 is listed twice"_s.arg(e.code));
        // The folder code becomes a directory name below root.
        static const QRegularExpression folderName(u"^[A-Za-z0-9_]+$"_s);
        if (!folderName.match(e.folder).hasMatch())
            throw SourceError(editionsPath, line, u"a folder code is letters and digits"_s);
        book.editions.append(e);
    }
    // With unknown and repeated codes already rejected, an equal count means each code is listed
    // exactly once.
    if (book.editions.size() != editionCodes().size())
        throw SourceError(editionsPath, 0, u"list all ten editions (%1)"_s.arg(editionCodes().join(u", "_s)));
    // Editions follow the choice-list order from here on, not the file's line order.
    std::sort(book.editions.begin(), book.editions.end(),
        [](const Edition &a, const Edition &b) { return a.position < b.position; });

    for (const auto &e : std::as_const(book.editions)) {
        // Several editions may name one folder; it is loaded only the first time.
        if (book.folder(e.folder))
            continue;
        const QString dir = root + u'/' + e.folder;
        if (!QFileInfo(dir + u"/folder.txt"_s).exists())
            throw SourceError(editionsPath, e.line, u"the folder %1 has no folder.txt"_s.arg(dir));
        book.folders.append(loadFolder(dir, e.folder));
    }
    for (const auto &e : std::as_const(book.editions)) {
        // The key is the uppercased RCLabel followed by GBegin; the three listed keys start at
        // grade 1 and every other key at grade 3.
        const QString key = e.rcLabel.toUpper() + e.gBegin;
        const int grade = (key == u"W1Q"_s || key == u"BQ"_s || key == u"XQ"_s) ? 1 : 3;
        // Never null: the loop above loaded a folder for every edition or threw.
        const Folder *f = book.folder(e.folder);
        if (f->firstGrade != grade)
            throw SourceError(editionsPath, e.line,
                u"RCLabel %1 with GBegin %2 starts at grade %3, but folder %4 starts at grade %5"_s.arg(
                    e.rcLabel, e.gBegin, QString::number(grade), e.folder, QString::number(f->firstGrade)));
        // RCLabel "P" gives P, any other containing "W" gives W, the rest None; "w1" uppercases to
        // "W1" and gives W.
        const QString label = e.rcLabel.toUpper();
        const HeaderForm form = label == u"P"_s ? HeaderForm::P
            : label.contains(u'W')              ? HeaderForm::W
                                                : HeaderForm::None;
        if (form != f->header)
            throw SourceError(editionsPath, e.line,
                u"RCLabel %1 reads timing files in another header form than folder %2 is written in"_s.arg(
                    e.rcLabel, e.folder));
    }

    const QString soundsPath = root + u"/sounds.txt"_s;
    const Lines snd = readLines(soundsPath);
    for (const auto &[line, text] : snd.lines) {
        const QStringList f = fields(text);
        // Fields: file name, kind, text; the text is free and may hold "｜".
        checkSeparators(soundsPath, line, f, 2);
        static const QStringList kinds { u"en"_s, u"zh"_s, u"tone"_s, u"click"_s };
        if (f.size() < 2 || f.size() > 3 || f[0].isEmpty() || !kinds.contains(f[1]))
            throw SourceError(soundsPath, line, u"a sound reads: file name | en, zh, tone or click | text"_s);
        if (!f[0].endsWith(u".mp3"_s) && !f[0].endsWith(u".wav"_s, Qt::CaseInsensitive))
            throw SourceError(soundsPath, line, u"a feedback sound is an .mp3 or a .wav file"_s);
        FeedbackSound s { f[0], f[1], f.value(2), line };
        // Spoken kinds need their text; tone and click may leave it empty.
        if ((s.kind == u"en"_s || s.kind == u"zh"_s) && s.text.isEmpty())
            throw SourceError(soundsPath, line, u"a spoken sound needs its text"_s);
        // File names must be unique, compared exactly.
        for (const auto &other : std::as_const(book.sounds))
            if (other.file == s.file)
                throw SourceError(soundsPath, line, u"%1 is listed twice"_s.arg(s.file));
        book.sounds.append(s);
    }
    return book;
}

} // namespace qb::authoring
