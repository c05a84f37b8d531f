/*
 * Turns authored content into the files a build emits (unit timing files, the settings INI, and
 * the catalogue, word book and training XML), each returned as bytes, while OutputTree puts those
 * bytes below a root. OutputTree::write skips a file whose bytes already match and records every
 * relative path it is given. removeStale then deletes files that the previous build's manifest
 * lists but this build did not give, and writes the new manifest, so it belongs after the last
 * write. unitTiming builds the logical lines and the set of raw ones, and encodeTimingFile turns
 * them into bytes.
 */
#include "writers.h"

#include "audio.h"
#include "content/storedtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace qb::authoring
{

namespace
{
// Name of the manifest kept at the root: one relative path per line, as passed to write, sorted
// and without duplicates; removeStale reads the previous one and replaces it.
const QString manifestName = u".qb-build-files"_s;
}

// The root is normalised once with cleanPath, so every path below it is built as root + '/' +
// relative.
OutputTree::OutputTree(const QString &root)
    : m_root(QDir::cleanPath(root))
{
}

void OutputTree::write(const QString &relative, const QByteArray &bytes)
{
    const QString path = m_root + u'/' + relative;
    // The path is recorded before the comparison, so an unchanged file stays in the manifest and
    // is not taken for stale.
    m_paths.append(relative);
    // The size test comes first, so a file of another length is never read; a missing file fails
    // the open and falls through to writing.
    QFile existing(path);
    if (existing.size() == bytes.size() && existing.open(QIODevice::ReadOnly)
        && existing.readAll() == bytes) {
        ++m_unchanged;
        return;
    }
    // Closed before QSaveFile replaces the file at the same path.
    existing.close();
    // mkpath creates missing parent folders. QSaveFile writes to a temporary file and replaces the
    // target only on commit, so a failed write leaves the old file in place and throws with the
    // full path.
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
    ++m_written;
}

void OutputTree::removeStale()
{
    const QString manifest = m_root + u'/' + manifestName;
    QFile old(manifest);
    // Without a previous manifest nothing is deleted and only the new manifest is written. Entries
    // containing '..' are left in place, and the empty piece after the trailing newline is
    // skipped.
    if (old.open(QIODevice::ReadOnly)) {
        const QSet<QString> now(m_paths.begin(), m_paths.end());
        for (const QByteArray &line : old.readAll().split('\n')) {
            const QString rel = QString::fromUtf8(line);
            if (!rel.isEmpty() && !now.contains(rel) && !rel.contains(u".."_s))
                QFile::remove(m_root + u'/' + rel);
        }
        old.close();
    }
    // The manifest lists each path once, in sorted order, even when write was called twice for it.
    QStringList sorted = m_paths;
    sorted.sort();
    sorted.removeDuplicates();
    QSaveFile f(manifest);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(sorted.join(u'\n').toUtf8() + '\n');
        f.commit();
    }
}

// Every line, the last included, ends with CR LF. A line whose index is in raw is written as its
// UTF-8 bytes; any other goes through EncodeStoredText and is kept as Latin-1 bytes.
QByteArray encodeTimingFile(const QStringList &lines, const QSet<int> &raw)
{
    QByteArray out;
    for (int i = 0; i < lines.size(); ++i) {
        out += raw.contains(i) ? lines[i].toUtf8() : EncodeStoredText(lines[i]).toLatin1();
        out += "\r\n";
    }
    return out;
}

UnitTiming unitTiming(const Folder &folder, const Unit &unit,
    const std::function<double(const Item *)> &start, double recordingEnd)
{
    UnitTiming timing;
    // The header line lists each part's second value plus 2 and leaves out the first part: for W
    // all values are collected and mid(1) drops the first, for other forms the p > 0 test skips
    // it. Parts at 0, 5 and 9 give "7,11"; a unit with one part or none gets an empty header line.
    if (folder.header != HeaderForm::None) {
        QStringList numbers;
        for (int p = 0; p < unit.parts.size(); ++p)
            if (folder.header == HeaderForm::W || p > 0) // the P header omits the opening part
                numbers.append(QString::number(unit.parts[p].second + 2));
        if (folder.header == HeaderForm::W)
            numbers = numbers.mid(1);
        timing.lines.append(numbers.join(u','));
    }
    for (const Item *s : unit.sentences()) {
        // A written rawTime is used as it stands; start is called only for sentences without one.
        const QString time = s->rawTime.isEmpty() ? formatTime(start(s)) : s->rawTime;
        QString line = u'[' + time + u']' + (s->heading ? u"★"_s : QString()) + s->english;
        // The index is taken before the append, so it counts the header line and points at this
        // sentence's line; raw lines carry no "＠" and Chinese text.
        if (s->unencoded)
            timing.raw.insert(int(timing.lines.size()));
        else if (!s->chinese.isEmpty())
            line += u"＠"_s + s->chinese;
        timing.lines.append(line);
    }
    // The lesson text shows a part up to the line before the next part's
    // first, and its last part up to the file's last line but one: a
    // closing line without text keeps the unit's last sentence in it, and
    // gives that sentence its end. Without parts the whole file is shown,
    // so there it would be an empty row.
    if (folder.header != HeaderForm::None && timing.lines.size() > 1)
        timing.lines.append(u'[' + formatTime(recordingEnd) + u']');
    return timing;
}

// The match is exact and case-sensitive: "N." or "noun" comes back as "(N.)" or "(noun)", and an
// empty text gives an empty string with no brackets.
QString infoText(const QString &partOfSpeech)
{
    static const QList<QPair<QString, QString>> names { { u"n."_s, u"名词"_s }, { u"v."_s, u"动词"_s },
        { u"adj."_s, u"形容词"_s }, { u"adv."_s, u"副词"_s }, { u"pron."_s, u"代词"_s },
        { u"num."_s, u"数词"_s }, { u"prep."_s, u"介词"_s }, { u"conj."_s, u"连词"_s },
        { u"interj."_s, u"感叹词"_s }, { u"art."_s, u"冠词"_s }, { u"phr."_s, u"词组"_s } };
    if (partOfSpeech.isEmpty())
        return {};
    for (const auto &[abbr, name] : names)
        if (partOfSpeech == abbr)
            return u"("_s + abbr + name + u")"_s;
    return u"("_s + partOfSpeech + u")"_s;
}

// The page key holds twelve counts, one per volume slot: 2 × (labels − 1), so five labels give 8,
// and 0 for slots without a label list. A page<n> line follows for each given list, numbered from
// 1. Lines end in CR LF and the text is returned as UTF-8.
QByteArray settingsIni(const Edition &edition, const Folder &folder, const QList<QStringList> &pageLabels)
{
    QStringList counts;
    for (int i = 0; i < 12; ++i)
        counts.append(QString::number(i < pageLabels.size() ? 2 * (pageLabels[i].size() - 1) : 0));
    QString ini;
    ini += u"[BasicSet]\r\n"_s;
    ini += u"BanBen="_s + edition.folder + u"\r\n"_s;
    ini += u"RCLabel="_s + edition.rcLabel + u"\r\n"_s;
    ini += u"GBegin="_s + edition.gBegin + u"\r\n"_s;
    ini += u"ibook_Width=%1\r\nibook_height=%2\r\n"_s.arg(folder.width).arg(folder.height);
    ini += u"\r\n[Book]\r\n"_s;
    ini += u"page="_s + counts.join(u',') + u"\r\n"_s;
    for (int i = 0; i < pageLabels.size(); ++i)
        ini += u"page%1="_s.arg(i + 1) + pageLabels[i].join(u',') + u"\r\n"_s;
    return ini.toUtf8();
}

namespace
{

// Opens the element and leaves it open, so the caller adds any children and closes it with
// writeEndElement; the same picture index serves as the normal and the selected image.
void node(QXmlStreamWriter &w, const QString &name, const QString &text, int image)
{
    w.writeStartElement(name);
    w.writeAttribute(u"text"_s, text);
    w.writeAttribute(u"ImageIndex"_s, QString::number(image));
    w.writeAttribute(u"SelectedIndex"_s, QString::number(image));
}

} // namespace

// Nesting is catalogue > book > volume > unit, with picture indexes 0, 1 and 2 for the three node
// levels; the last two end elements close the book and then the catalogue element.
QByteArray catalogueXml(const Folder &folder)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(u"catalogue"_s);
    node(w, u"book"_s, folder.title, 0);
    for (const Volume &v : folder.volumes) {
        node(w, u"volume"_s, v.name, 1);
        if (v.units.isEmpty()) {
            // A volume node needs a unit below it, or the tree takes it for a unit.
            node(w, u"unit"_s, u"Unit 1"_s, 2);
            w.writeEndElement();
        }
        for (const Unit &u : v.units) {
            node(w, u"unit"_s, u.name, 2);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Each entry's word is dereferenced, so every WordEntry needs a non-null pointer. Examples become
// attributes numbered from 1 (juzi1, juyi1, snd_juzi1 …). An example without a matching
// sentenceTimes entry gets an empty time, and Fav and the test counters are written reset.
QByteArray wordBookXml(const QList<WordEntry> &words)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(u"hanzi"_s);
    for (const WordEntry &e : words) {
        const Word &word = *e.word;
        w.writeStartElement(e.element);
        w.writeAttribute(u"English"_s, EncodeStoredText(word.english));
        w.writeAttribute(u"Chinese"_s, EncodeStoredText(word.chinese));
        w.writeAttribute(u"info"_s, EncodeStoredText(infoText(word.partOfSpeech)));
        w.writeAttribute(u"yinbiao"_s, word.phonetics);
        for (int i = 0; i < word.examples.size(); ++i) {
            const QString n = QString::number(i + 1);
            w.writeAttribute(u"juzi"_s + n, EncodeStoredText(word.examples[i].english));
            w.writeAttribute(u"juyi"_s + n, EncodeStoredText(word.examples[i].chinese));
            w.writeAttribute(u"snd_juzi"_s + n, EncodeStoredText(e.sentenceTimes.value(i)));
        }
        w.writeAttribute(u"Fav"_s, QString());
        w.writeAttribute(u"TestTotal"_s, u"0"_s);
        w.writeAttribute(u"TestRight"_s, u"0"_s);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Unlike wordBookXml, texts are written as they are, without EncodeStoredText. Sound names are
// SoundName of the English and of the Chinese text plus ".mp3". A word with any picture gets a
// picture attribute built from its English text plus ".png", not from the picture's own value.
QByteArray trainingXml(const Volume &volume)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(u"wbook"_s);
    w.writeAttribute(u"volume"_s, volume.name);
    for (const Unit &u : volume.units) {
        w.writeStartElement(u"unit"_s);
        w.writeAttribute(u"name"_s, u.name);
        w.writeAttribute(u"title"_s, u.title);
        for (const Word &word : u.words) {
            w.writeStartElement(u"word"_s);
            w.writeAttribute(u"english"_s, word.english);
            w.writeAttribute(u"chinese"_s, word.chinese);
            w.writeAttribute(u"info"_s, infoText(word.partOfSpeech));
            w.writeAttribute(u"yinbiao"_s, word.phonetics);
            w.writeAttribute(u"sound"_s, SoundName(word.english) + u".mp3"_s);
            w.writeAttribute(u"meaningSound"_s, SoundName(word.chinese) + u".mp3"_s);
            if (!word.picture.isEmpty())
                w.writeAttribute(u"picture"_s, word.english + u".png"_s);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace qb::authoring
