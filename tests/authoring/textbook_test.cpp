// Reads the built test textbook back through the program's own readers.

#include "authoring/audio.h"
#include "content/catalogue.h"
#include "content/contentpaths.h"
#include "content/contents.h"
#include "content/lrcfile.h"
#include "content/regions.h"
#include "content/settings.h"
#include "content/storedtext.h"
#include "content/unitselection.h"
#include "content/unittiming.h"
#include "content/wordbook.h"
#include "content/wordbookdocument.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <zlib.h>

using namespace Qt::StringLiterals;

namespace
{

// QB_BINARY_DIR is pasted into the literal at compile time, so the tests read the textbook that
// the build produced.
QString dataDir() { return QStringLiteral(QB_BINARY_DIR "/textbook/Data"); }

qb::ContentRoot root() { return qb::ContentRoot::fromDataDir(dataDir()); }

const QString volume = u"三年级上册"_s;

// A file that cannot be read records a non-fatal failure, but its lines are still returned so the
// calling loops simply run over fewer lines.
QStringList lrcLines(const QString &path)
{
    const qb::LrcLines file = qb::readLrcFile(path);
    EXPECT_TRUE(file.ok()) << path.toStdString();
    return file.lines;
}

// zlib's uncompress needs the whole output buffer up front, so this reserves 20 times the input
// plus 64 KiB (e.g. 10000 bytes in gives 265536 bytes of room); any zlib error returns empty,
// which leaves decode without a file to read.
QByteArray inflate(const QByteArray &z)
{
    QByteArray out(qsizetype(z.size()) * 20 + 65536, Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
            reinterpret_cast<const Bytef *>(z.constData()), uLong(z.size()))
        != Z_OK)
        return {};
    // uncompress writes the real inflated length back into size, so the buffer is cut to it.
    out.resize(qsizetype(size));
    return out;
}

/// Decoded mono samples of an audio file, as the player would hear them.
std::vector<float> decode(const QString &path, int &rate)
{
    // sf_open fills info with the sample rate, frame count and channel count that the reads below
    // rely on.
    SF_INFO info {};
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f)
        return {};
    rate = info.samplerate;
    // The buffer gets 100000 extra floats of headroom beyond frames times channels, and the read
    // is capped at the buffer's size in whole frames.
    std::vector<float> all(size_t(info.frames) * size_t(info.channels) + 100000);
    const sf_count_t n = sf_readf_float(f, all.data(), sf_count_t(all.size()) / info.channels);
    sf_close(f);
    std::vector<float> mono(static_cast<size_t>(n));
    for (sf_count_t i = 0; i < n; ++i)
        mono[size_t(i)] = all[size_t(i * info.channels)];
    return mono;
}

// Root-mean-square loudness between two times in seconds: a negative start is clamped to 0, an end
// past the samples is clipped, and an empty range gives 0; at 44100 Hz, from 1.0 to 1.5 averages
// samples 44100 to 66149.
double rms(const std::vector<float> &s, int rate, double from, double to)
{
    const size_t a = size_t(std::max(0.0, from) * rate);
    const size_t b = std::min(s.size(), size_t(to * rate));
    double sum = 0;
    for (size_t i = a; i < b; ++i)
        sum += double(s[i]) * s[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

// PQ's units of 三年级上册 in catalogue order; an index here is the position of the unit in the
// catalogue and in the contents links, and index + 1 is its number for unitKey.
const char *pqUnits[] = { "Starter", "No words", "One word", "Four words", "Few meanings", "Crowded spread",
    "Before shared", "Previous on first spread", "Bad time", "Not Base64" };

} // namespace

TEST(TestTextbook, EverySettingsFileLoadsWithItsGradeStart)
{
    for (const QString &code :
        { u"PQ"_s, u"RQ"_s, u"W3Q"_s, u"W1Q"_s, u"HQ"_s, u"SQ"_s, u"JQ"_s, u"MQ"_s, u"YQ"_s, u"GQ"_s }) {
        const qb::SettingsLoad load = qb::loadEditionSettings(root(), code);
        ASSERT_EQ(load.error, qb::SettingsError::None) << code.toStdString();
        const auto &s = load.settings;
        // Only W1Q starts at grade 1; every other edition starts at grade 3.
        EXPECT_EQ(s.GradeStart, code == u"W1Q"_s ? u"1"_s : u"3"_s) << code.toStdString();
        EXPECT_EQ(s.BookWidth, 1600);
        EXPECT_EQ(s.BookHeight, 1134);
        // Every page label of volume 1 has its picture at the base size, and the
        // page count fills exactly the strip cells that have labels.
        const QStringList labels = s.pageLabels(1);
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_EQ(labels.first(), u"目录"_s);
        // The contents label 目录 is not counted, and each other label accounts for two pages, e.g.
        // 9 labels give 16 pages.
        EXPECT_EQ(s.BookPages[0], 2 * (labels.size() - 1));
        const QString volumeName = code == u"W1Q"_s ? u"一年级上册"_s : volume;
        for (const QString &label : labels) {
            const QImage picture(root().pagePicture(s.CurEdition, volumeName, label));
            EXPECT_EQ(picture.size(), QSize(1600, 1134)) << code.toStdString() << ' ' << label.toStdString();
        }
    }
    // One edition card picture exists for each of the ten positions 0 to 9.
    for (int position = 0; position < 10; ++position)
        EXPECT_EQ(QImage(root().editionPicture(position)).size(), QSize(411, 269)) << position;
}

TEST(TestTextbook, CatalogueWordBooksAndUnitFilesAgree)
{
    const qb::Catalogue catalogue = qb::Catalogue::read(root().catalogue(u"PQ"_s));
    ASSERT_TRUE(catalogue.complete) << catalogue.problem.toStdString();
    ASSERT_EQ(catalogue.topNodes.size(), 1u);
    const auto &volumes = catalogue.topNodes[0].children;
    ASSERT_EQ(volumes.size(), 8u);
    ASSERT_EQ(volumes[0].text, volume);
    const auto &units = volumes[0].children;
    ASSERT_EQ(units.size(), std::size(pqUnits));
    const QString book = root().wordBook(u"PQ"_s, 1);
    // Every unit is a leaf of the catalogue and has its own recording, timing file and region
    // file.
    for (size_t u = 0; u < units.size(); ++u) {
        EXPECT_EQ(units[u].text, QString::fromUtf8(pqUnits[u]));
        EXPECT_TRUE(units[u].children.empty());
        EXPECT_TRUE(QFileInfo::exists(root().unitRecording(u"PQ"_s, volume, units[u].text)));
        EXPECT_TRUE(QFileInfo::exists(root().unitTiming(u"PQ"_s, volume, units[u].text)));
        EXPECT_TRUE(QFileInfo::exists(root().pageRegions(u"PQ"_s, volume, units[u].text)));
    }
    // unitKey numbers units from 1, so words(3) is "One word" and words(5) is "Few meanings".
    auto words = [&](int unit) { return qb::ReadUnitWords(book, qb::unitKey(1, unit)); };
    EXPECT_EQ(words(2).size(), 0);
    EXPECT_EQ(words(3).size(), 1);
    EXPECT_EQ(words(4).size(), 4);
    const qb::UnitWords few = words(5);
    EXPECT_EQ(few.size(), 5);
    // The five words of "Few meanings" share fewer than four distinct Chinese meanings.
    EXPECT_LT(QSet<QString>(few.UnitChinese.begin(), few.UnitChinese.end()).size(), 4);
    const qb::UnitWords four = words(4);
    EXPECT_EQ(four.UnitEnglish, (QStringList { u"cat"_s, u"dog"_s, u"pig"_s, u"bird"_s }));
    EXPECT_EQ(four.UnitInfo.first(), u"(n.名词)"_s);
    EXPECT_EQ(four.UnitYinbiao.first(), u"/kæt/"_s);
    EXPECT_EQ(four.UnitTestTotal.first(), u"0"_s);

    // Example times point into the one example-sentence recording.
    int rate = 0;
    // All example sentences play from this one recording, so each example's times must fall inside
    // its length.
    const std::vector<float> sentences = decode(root().systemFile(u"Snd_Sentence.dat"_s), rate);
    ASSERT_GT(rate, 0);
    const double length = double(sentences.size()) / rate;
    // The single word of unit 3 supplies the node index whose examples are read.
    const qb::WordExamples apple = qb::ReadExamples(book, words(3).UnitNodeIndex.first().toInt());
    EXPECT_EQ(
        apple.sentences.mid(0, 3), (QStringList { u"I like apples."_s, u"An apple a day."_s, QString() }));
    for (int i = 0; i < 2; ++i) {
        const auto start = qb::readTime(apple.starts[i]);
        const auto end = qb::readTime(apple.ends[i]);
        ASSERT_TRUE(start && end) << apple.starts[i].toStdString();
        EXPECT_GT(apple.starts[i].size(), 4); // shorter start texts show no play button
        EXPECT_LT(*start, *end);
        // Allows 0.05 s past the decoded end, since the end read from text and the decoded length
        // can differ slightly.
        EXPECT_LE(*end, length + 0.05);
        // An RMS above 0.02 over the span is taken to mean that speech is audible there.
        EXPECT_GT(rms(sentences, rate, *start, *end), 0.02) << "no speech in example " << i;
    }
}

TEST(TestTextbook, TestDataOfAVolumeListsItsWordBookInPlainText)
{
    // The volume test asks for "XML/"; it is the one "xml" folder of the edition.
    const QString path = root().trainingBook(u"PQ"_s, 1);
    // trainingBook and wordBook resolve to the same folder.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(root().wordBook(u"PQ"_s, 1)).absolutePath());
    QStringList listed;
    QXmlStreamReader xml(qb::test::readAll(path));
    while (!xml.atEnd()) {
        xml.readNext();
        // Collects "english|chinese" pairs in document order for comparison with the word book.
        if (xml.isStartElement() && xml.name() == u"word"_s)
            listed.append(xml.attributes().value(u"english"_s).toString() + u'|'
                + xml.attributes().value(u"chinese"_s).toString());
        if (xml.isStartElement() && xml.name() == u"wbook"_s) {
            EXPECT_EQ(xml.attributes().value(u"volume"_s), volume);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    qb::WordBookDocument book;
    book.load(root().wordBook(u"PQ"_s, 1));
    QStringList words;
    // DecodeStoredText turns the stored attribute values into plain text, so both lists can be
    // compared as strings.
    book.forEachElement([&](int, pugi::xml_node word) {
        words.append(qb::DecodeStoredText(qb::WordBookDocument::attribute(word, "English")) + u'|'
            + qb::DecodeStoredText(qb::WordBookDocument::attribute(word, "Chinese")));
    });
    // The test data lists the same words in the same order as the word book.
    EXPECT_EQ(listed, words);
    EXPECT_TRUE(listed.contains(u"cat|猫"_s)) << listed.join(u", "_s).toStdString();
}

TEST(TestTextbook, RegionsLieOnTheirSpreadsAndTimesInTheRecording)
{
    const QStringList labels = qb::loadEditionSettings(root(), u"PQ"_s).settings.pageLabels(1);
    const QRect page(0, 0, 1600, 1134);
    for (const char *name : pqUnits) {
        const QString unit = QString::fromUtf8(name);
        QTemporaryDir tmp;
        const QString mp3 = tmp.filePath(u"unit.mp3"_s);
        // The unit recording is stored compressed; it is inflated into a temporary .mp3 file
        // because decode opens audio by path.
        qb::test::writeAll(mp3, inflate(qb::test::readAll(root().unitRecording(u"PQ"_s, volume, unit))));
        int rate = 0;
        const std::vector<float> audio = decode(mp3, rate);
        ASSERT_GT(rate, 0) << name;
        const double length = double(audio.size()) / rate;
        for (const QString &line : lrcLines(root().pageRegions(u"PQ"_s, volume, unit))) {
            const auto region = qb::readRegionLine(line);
            ASSERT_TRUE(region) << line.toStdString();
            const QRect r(region->head.x, region->head.y, region->head.w, region->head.h);
            // Every region must fit inside the 1600 × 1134 spread and name a page label of volume
            // 1.
            EXPECT_TRUE(page.contains(r)) << line.toStdString();
            EXPECT_TRUE(labels.contains(region->head.label)) << line.toStdString();
            // No region line may fall back to RegionKind::Other, which would mean its kind was not
            // recognised.
            EXPECT_NE(region->kind, qb::RegionKind::Other);
            if (region->kind == qb::RegionKind::Sentence) {
                const auto pair = qb::readTimePair(region->value);
                ASSERT_TRUE(pair) << line.toStdString();
                EXPECT_LT(pair->start, pair->end);
                EXPECT_LE(pair->end, length + 0.05) << line.toStdString();
                // A clicked sentence plays speech, and begins in the pause before it.
                EXPECT_GT(rms(audio, rate, pair->start, pair->end), 0.02) << line.toStdString();
                // Quiet means an RMS below 0.01 over the first 0.12 s of the span.
                EXPECT_LT(rms(audio, rate, pair->start, pair->start + 0.12), 0.01) << line.toStdString();
            }
        }
    }
}

TEST(TestTextbook, ContentsAndTheEdgeCaseSpreads)
{
    const QStringList contents = lrcLines(root().contentsFile(u"PQ"_s, volume));
    const QList<qb::ContentsLink> links = qb::readContentsLinks(contents);
    // The contents file has one link per unit, in catalogue order.
    ASSERT_EQ(links.size(), qsizetype(std::size(pqUnits)));
    EXPECT_EQ(links[0].target, u"S1-S2"_s);
    for (qsizetype i = 0; i < links.size(); ++i)
        EXPECT_EQ(links[i].unit, QString::fromUtf8(pqUnits[i]));
    for (qsizetype i = 1; i < links.size(); ++i)
        EXPECT_LE(*qb::pageSortNumber(links[i - 1].target), *qb::pageSortNumber(links[i].target));

    // With anywhere set, this counts lines that mention the label at all; otherwise only lines
    // where the label directly follows "｛".
    auto regionsOn = [&](const QString &unit, const QString &label, bool anywhere) {
        int n = 0;
        for (const QString &line : lrcLines(root().pageRegions(u"PQ"_s, volume, unit)))
            n += anywhere ? line.contains(label) : line.contains(u"｛"_s + label);
        return n;
    };
    const QString crowded = links[5].target;
    // The crowded spread must carry more than 320 regions.
    EXPECT_GT(regionsOn(u"Crowded spread"_s, crowded, false), 320);

    const QString shared = links[7].target;
    // On the shared spread, lookupPageUnits must report both the unit that begins there and the
    // one before it.
    const qb::PageUnits units = qb::lookupPageUnits(contents, shared);
    EXPECT_EQ(units.current, u"Previous on first spread"_s);
    EXPECT_EQ(units.previous, u"Before shared"_s);
    EXPECT_GT(regionsOn(u"Before shared"_s, shared, true), 0);
    EXPECT_GT(regionsOn(u"Previous on first spread"_s, shared, false), 0);
    // The previous unit's sentences stand on the left page, which plays its recording.
    for (const QString &line : lrcLines(root().pageRegions(u"PQ"_s, volume, u"Before shared"_s)))
        if (line.contains(shared)) {
            // The left page of a 1600-wide spread is x below 800.
            EXPECT_LT(qb::readRegionLine(line)->head.x, 800) << line.toStdString();
        }
    // Elsewhere a unit begins on a spread of its own: no previous-unit regions.
    EXPECT_EQ(regionsOn(u"One word"_s, links[3].target, true), 0);
}

TEST(TestTextbook, TimingFilesKeepTheirHeadersAndFaults)
{
    const QString base = u"PQ"_s;
    // P header: parts A, B and C begin where the sources put them.
    const QStringList starter = lrcLines(root().unitTiming(base, volume, u"Starter"_s));
    EXPECT_EQ(starter.first(), u"3,4,5"_s);
    const qb::TimingHeader header = qb::readTimingHeader(starter, u"P"_s);
    EXPECT_TRUE(header.readable);
    EXPECT_EQ(header.parts.size(), 4);
    const qb::SentenceRange all = qb::readSentenceLines(starter, 1, starter.size() - 1);
    ASSERT_EQ(all.sentences.size(), 5);
    // stoppedAt −1 means that every line was read without a fault.
    EXPECT_EQ(all.stoppedAt, -1);
    EXPECT_EQ(all.sentences[0].english, u"Hi!"_s);
    EXPECT_EQ(all.sentences[0].chinese, u"嗨！"_s);
    EXPECT_TRUE(all.sentences[3].heading);
    EXPECT_EQ(all.sentences[3].english, u"★Bye"_s);
    // A closing line without text at the end of the recording: the last
    // sentence ends there, and lies inside the last part the lesson text
    // shows (which ends at the file's last line but one).
    const qb::SentenceLine &closing = all.sentences[4];
    EXPECT_TRUE(closing.english.isEmpty());
    EXPECT_TRUE(closing.chinese.isEmpty());
    // The closing line's start is where the sentence before it ends.
    EXPECT_EQ(all.sentences[3].end, closing.start);
    QTemporaryDir tmp;
    const QString mp3 = tmp.filePath(u"unit.mp3"_s);
    qb::test::writeAll(mp3, inflate(qb::test::readAll(root().unitRecording(base, volume, u"Starter"_s))));
    int rate = 0;
    const std::vector<float> audio = decode(mp3, rate);
    ASSERT_GT(rate, 0);
    // Within 0.06 s, the closing line starts at the end of the decoded recording.
    EXPECT_NEAR(closing.start, double(audio.size()) / rate, 0.06);
    const qb::TimingPart &partC = header.parts.last();
    EXPECT_EQ(partC.first, 4);
    EXPECT_EQ(partC.last, 4);

    const QStringList bad = lrcLines(root().unitTiming(base, volume, u"Bad time"_s));
    const qb::SentenceRange stopped = qb::readSentenceLines(bad, 1, bad.size() - 1);
    EXPECT_EQ(stopped.stoppedAt, 3);
    EXPECT_FALSE(qb::readTime(qb::textBetween(bad[3], u"[", u"]")));

    const QByteArray raw = qb::test::readAll(root().unitTiming(base, volume, u"Not Base64"_s));
    const qb::LrcLines plain = qb::decodeLrcLines(raw);
    // The one line stored as plain text is listed by index in undecodable, while lines still holds
    // its text.
    ASSERT_EQ(plain.undecodable.size(), 1);
    EXPECT_TRUE(plain.lines[plain.undecodable.first()].endsWith(u"~~ Plain stored line ~~"_s));

    const QStringList w = lrcLines(root().unitTiming(u"W1Q"_s, u"一年级上册"_s, u"W header"_s));
    // The W header is a single number on the first line.
    EXPECT_EQ(w.first(), u"4"_s);
    const QList<qb::TimingPart> wParts = qb::readTimingHeader(w, u"W"_s).parts;
    ASSERT_EQ(wParts.size(), 2);
    ASSERT_EQ(w.size(), 6);
    // After the time, the stored line joins the English and Chinese with "＠".
    EXPECT_TRUE(w[4].endsWith(u"]Two.＠二。"_s)) << w[4].toStdString();
    EXPECT_EQ(wParts.last().last, 4); // the closing line is in no part, "Two." is
    const QStringList none = lrcLines(root().unitTiming(u"GQ"_s, volume, u"No header"_s));
    // A file without parts has no header line and starts with its first timed sentence.
    EXPECT_TRUE(none.first().startsWith(u"[0:00.20]Red."_s));
    // Without parts the whole file is shown: no closing line.
    EXPECT_FALSE(none.last().endsWith(u"]"_s)) << none.last().toStdString();
}

TEST(TestTextbook, FeedbackSoundsAndWordPicturesExist)
{
    QStringList names { u"think.mp3"_s, u"good.mp3"_s, u"wrong.mp3"_s, u"right.wav"_s, u"wrong.wav"_s,
        u"ding.wav"_s, u"wrong.WAV"_s, u"ok.mp3"_s, u"tip.mp3"_s, u"tingxie2.mp3"_s };
    // Numbered variants are right_0 to right_5, wrong_0 to wrong_7 and think0 to think3.
    for (int i = 0; i <= 5; ++i)
        names << u"right_%1.mp3"_s.arg(i);
    for (int i = 0; i <= 7; ++i)
        names << u"wrong_%1.mp3"_s.arg(i);
    for (int i = 0; i <= 3; ++i)
        names << u"think%1.mp3"_s.arg(i);
    for (const char *hint : { "kwxx", "dcxx", "dclx", "dctx", "jzlx", "scb", "dcb", "qsbdc", "zhxl", "zxxx" })
        names << QString::fromLatin1(hint) + u".mp3"_s;
    const QDir sndsoft(dataDir() + u"/sndsoft"_s);
    for (const QString &n : names) {
        // Exact letter case: wrong.wav and wrong.WAV are different files here.
        EXPECT_TRUE(sndsoft.entryList(QDir::Files).contains(n)) << n.toStdString();
        // Over 1000 decoded frames shows that each file holds real audio and not just a header.
        EXPECT_GT(qb::authoring::decodedFrames(sndsoft.filePath(n)), 1000) << n.toStdString();
    }
    for (const QString &word : { u"apple"_s, u"bird"_s }) {
        const QImage picture(root().wordPicture(word, u"png"_s));
        ASSERT_FALSE(picture.isNull()) << word.toStdString();
        int painted = 0;
        // Samples every fourth pixel in each direction (one pixel in 16) and requires more than a
        // tenth of the samples to be non-transparent; a 400 × 400 picture gives 10000 samples and
        // needs over 1000.
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4)
                painted += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(painted, picture.width() * picture.height() / 16 / 10) << word.toStdString();
    }
    // Spoken-text sounds exist for both the English word and its Chinese meaning.
    EXPECT_TRUE(QFileInfo::exists(root().textSound(u"PQ"_s, u"apple"_s)));
    EXPECT_TRUE(QFileInfo::exists(root().textSound(u"PQ"_s, u"苹果"_s)));
}

// Editions that show another edition's book (all but PQ, W1Q and GQ here)
// say so on their card in the edition choice.
TEST(TestTextbook, EditionsWithoutABookOfTheirOwnSaySoOnTheirCard)
{
    // Each code's place in this list is used as its card position, 0 to 9.
    const QStringList codes { u"PQ"_s, u"RQ"_s, u"W3Q"_s, u"W1Q"_s, u"HQ"_s, u"SQ"_s, u"JQ"_s, u"MQ"_s,
        u"YQ"_s, u"GQ"_s };
    const QStringList own { u"PQ"_s, u"W1Q"_s, u"GQ"_s };
    for (int position = 0; position < codes.size(); ++position) {
        const QImage card(root().editionPicture(position));
        ASSERT_FALSE(card.isNull()) << position;
        // The note's pale yellow box lies under the edition's name.
        const QColor note(card.pixel(48, 192));
        // Each channel may differ from the note colour by less than 12 for red and green and less
        // than 16 for blue.
        const bool noted = std::abs(note.red() - 0xFF) < 12 && std::abs(note.green() - 0xF3) < 12
            && std::abs(note.blue() - 0xCD) < 16;
        EXPECT_EQ(noted, !own.contains(codes[position])) << codes[position].toStdString();
    }
}
