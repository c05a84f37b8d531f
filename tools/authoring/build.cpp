/*
 * Builds the whole data tree of a textbook from its source folder, in phases. First it loads the
 * source and the movie recordings and lays out and draws every spread, so that source faults stop
 * the build before any audio work. Next it registers all speech and synthesised sounds with the
 * AudioCache and produces them in one batch. It then assembles unit recordings, the shared example
 * file, word, feedback and movie sounds, and encodes all of them to MP3 in a second batch. Finally
 * it writes every file through OutputTree and removes stale ones. The hashes from items, texts and
 * file names to cache keys carry results from the request phases to the writing phase.
 */
#include "build.h"

#include "audio.h"
#include "content/storedtext.h"
#include "movies.h"
#include "moviesounds.h"
#include "render.h"
#include "source.h"
#include "writers.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace qb::authoring
{

namespace
{

// JPEG at quality 88. It throws when the image cannot be encoded.
QByteArray jpeg(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(88);
    if (!writer.write(image))
        throw std::runtime_error("JPEG encoding failed: " + writer.errorString().toStdString());
    return out;
}

QByteArray png(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "png"))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

// Rejects characters Windows forbids in file names, control characters, an empty name, and a
// trailing dot or space. For example, "T-shirt" passes, while "a/b" and "etc." fail.
bool usableFileName(const QString &name)
{
    static const QString forbidden = u"\\/:*?\"<>|"_s;
    for (QChar c : name)
        if (forbidden.contains(c) || c < u' ')
            return false;
    return !name.isEmpty() && !name.endsWith(u'.') && !name.endsWith(u' ');
}

/// Spoken pauses of a unit recording, in seconds.
constexpr double LeadIn = 0.4;
constexpr double Gap = 0.6;
/// How far before its speech a sentence's time lies, so that a decoder's
/// few milliseconds of shift never clip a word.
constexpr double Lead = 0.2;

// Seconds within the unit recording. The start lies Lead before the speech; the end is the next
// sentence's start, or the recording's length for the last sentence.
struct TimedSentence {
    double start = 0;
    double end = 0;
};

/// A unit's recording, built from its sentences.
struct UnitAudio {
    // Keyed by pointers into the loaded textbook, which stays unchanged for the whole build.
    QHash<const Item *, TimedSentence> times;
    Pcm pcm;
    QString mp3Key;
};

// Folder, volume and units point into `book`. `plans` holds the laid-out and drawn spreads.
struct VolumeWork {
    const Folder *folder;
    const Volume *volume;
    int number; // from 1
    QList<SpreadPlan> plans;
    QHash<const Unit *, UnitAudio> audio;
};

// For example, 3 gives "03".
QString padded(int n) { return u"%1"_s.arg(n, 2, 10, QChar(u'0')); }

// Six fields in full-width braces. For example, label "10", rect (5,6,100,40) and type 3 give
// "｛10,5,6,100,40,3｝". The types used below are 0 contents link, 1 label, 2 sentence with note, 3
// sentence or word, and 4 tip.
QString regionHead(const QString &label, const QRect &r, int type)
{
    return u"｛%1,%2,%3,%4,%5,%6｝"_s.arg(label)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(type);
}

/// "三年级上册 / Unit 3: 12 words, 16 sentences, 2 spreads (pages 10-11, 12-13)",
/// so that an author sees where a new unit's pages landed.
QString unitProgress(const Folder &folder, const Volume &volume, const Unit &unit,
    const QList<SpreadPlan> &plans, bool severalFolders)
{
    // A spread can hold several parts of one unit, so each label is kept once, in plan order.
    QStringList labels;
    for (const SpreadPlan &plan : plans)
        for (const auto &part : plan.parts)
            if (part.unit == &unit && !labels.contains(plan.label))
                labels.append(plan.label);
    auto count = [](qsizetype n, const QString &one, const QString &many) {
        return QString::number(n) + u' ' + (n == 1 ? one : many);
    };
    return u"%1%2 / %3: %4, %5, %6 (%7 %8)"_s.arg(severalFolders ? folder.code + u' ' : QString(),
        volume.name, unit.name, count(unit.words.size(), u"word"_s, u"words"_s),
        count(unit.sentences().size(), u"sentence"_s, u"sentences"_s),
        count(labels.size(), u"spread"_s, u"spreads"_s), labels.size() == 1 ? u"page"_s : u"pages"_s,
        labels.join(u", "_s));
}

/// The label of the edition whose demo book `edition` shows when its folder
/// is another edition's; empty when the folder is its own.
QString borrowedBook(const Textbook &book, const Edition &edition)
{
    // For example, if edition "B" uses folder "A", the owner is the edition coded "A" if there is
    // one, else the first edition using folder "A". If that turns out to be "B" itself, the result
    // is empty.
    if (edition.folder == edition.code)
        return {};
    // The folder belongs to the edition of that code, or else to the first
    // edition that uses it.
    const Edition *owner = nullptr;
    for (const Edition &e : book.editions)
        if (e.code == edition.folder)
            owner = &e;
    for (const Edition &e : book.editions)
        if (!owner && e.folder == edition.folder)
            owner = &e;
    return owner && owner->code != edition.code ? owner->label : QString();
}

// Returns the first word with that spelling, or null.
const Word *findWord(const Unit &unit, const QString &english)
{
    for (const auto &w : unit.words)
        if (w.english == english)
            return &w;
    return nullptr;
}

} // namespace

BuildReport buildTextbook(const QString &sourceDir, const QString &dataDir, const BuildOptions &options)
{
    const Textbook book = loadTextbook(sourceDir);
    // A movie that does not load is a source fault too.
    const QList<MovieRecording> movieSounds = movieRecordings(sourceDir);
    BuildReport report;
    // By default the cache lies beside the data folder, in its parent directory, so deleting the
    // data tree keeps it.
    const QString cacheDir = options.cacheDir.isEmpty()
        ? QFileInfo(dataDir).absoluteDir().filePath(u".qb-build-cache"_s)
        : options.cacheDir;
    AudioCache cache(cacheDir);
    OutputTree out(dataDir);

    // Lay out and draw every spread first: layout faults are source faults
    // and should stop the build before any speech is made.
    QList<VolumeWork> volumes;
    for (const Folder &folder : book.folders) {
        for (int v = 0; v < folder.volumes.size(); ++v) {
            // Volumes are numbered from 1 by their position within their folder. This number names
            // the word book files and the word keys.
            VolumeWork work { &folder, &folder.volumes[v], v + 1, planVolume(folder.volumes[v]), {} };
            renderSpreads(work.plans, folder);
            volumes.append(std::move(work));
        }
    }

    // Speech requests.
    QHash<QString, QString> wordSpeech; // sound name -> speech key
    // Deduplicated by sound name, so two texts with the same SoundName share the speech of the
    // first, in the voice of that first request. Texts whose name is empty get no sound.
    auto speakWord = [&](AudioCache::Voice voice, const QString &text) {
        const QString name = SoundName(text.trimmed());
        if (!name.isEmpty() && !wordSpeech.contains(name))
            wordSpeech.insert(name, cache.requestSpeech(voice, text.trimmed()));
    };
    QHash<const Item *, QString> sentenceKeys;
    QStringList exampleTexts;
    QHash<QString, QString> exampleKeys;
    for (const VolumeWork &work : volumes) {
        for (const Unit &unit : work.volume->units) {
            for (const Item *s : unit.sentences())
                sentenceKeys.insert(s, cache.requestSpeech(AudioCache::Voice::English, s->english));
            for (const Word &w : unit.words) {
                speakWord(AudioCache::Voice::English, w.english);
                speakWord(AudioCache::Voice::Chinese, w.chinese);
                for (const Example &e : w.examples) {
                    // Examples are deduplicated by their English text. exampleTexts keeps
                    // first-seen order, which becomes their order in the shared examples file.
                    if (exampleKeys.contains(e.english))
                        continue;
                    exampleTexts.append(e.english);
                    exampleKeys.insert(e.english, cache.requestSpeech(AudioCache::Voice::English, e.english));
                }
            }
            // Word items and hand-written labels also get a word sound; generated labels do not.
            for (const Spread &spread : unit.spreads)
                for (const Item &item : spread.items)
                    if ((item.kind == Item::Labels && !item.generated) || item.kind == Item::Words)
                        for (const QString &n : item.names)
                            speakWord(AudioCache::Voice::English, n);
        }
    }
    QHash<QString, QString> feedbackKeys;
    // Kinds "en" and "zh" are spoken, "click" is a fixed 0.06 s square wave, and any other kind is
    // read as a tone.
    for (const FeedbackSound &s : book.sounds) {
        if (s.kind == u"en"_s || s.kind == u"zh"_s) {
            feedbackKeys.insert(s.file,
                cache.requestSpeech(
                    s.kind == u"en"_s ? AudioCache::Voice::English : AudioCache::Voice::Chinese, s.text));
        } else if (s.kind == u"click"_s) {
            feedbackKeys.insert(s.file,
                cache.requestSynth({ u"synth"_s, u"0.06"_s, u"square"_s, u"1800"_s, u"fade"_s, u"0"_s,
                    u"0.06"_s, u"0.05"_s, u"vol"_s, u"0.4"_s }));
        } else {
            // "tone" text: SECONDS FREQUENCY, where the frequency may sweep ("660-990").
            const QStringList parts = s.text.split(u' ', Qt::SkipEmptyParts);
            static const QRegularExpression number(u"^[0-9.]+$"_s), freq(u"^[0-9]+(-[0-9]+)?$"_s);
            // For example, "0.3 660-990" becomes a 0.3 s sine sweeping from 660 to 990 Hz with a
            // 0.08 s fade-out. Any other shape stops the build with the line number in sounds.txt.
            if (parts.size() != 2 || !number.match(parts[0]).hasMatch() || !freq.match(parts[1]).hasMatch())
                throw SourceError(sourceDir + u"/sounds.txt"_s, s.line, u"a tone reads: SECONDS FREQUENCY"_s);
            const QStringList args { u"synth"_s, parts[0], u"sine"_s, parts[1], u"fade"_s, u"0"_s, parts[0],
                u"0.08"_s, u"vol"_s, u"0.6"_s };
            feedbackKeys.insert(s.file, cache.requestSynth(args));
        }
    }
    // The movies' recordings, part after part.
    QList<QStringList> movieSpeech;
    for (const MovieRecording &r : movieSounds) {
        // Only "en-gb" selects the British voice; every other value uses English.
        const auto voice = r.voice == u"en-gb"_s ? AudioCache::Voice::British : AudioCache::Voice::English;
        QStringList keys;
        for (const QString &text : r.say)
            keys.append(cache.requestSpeech(voice, text));
        movieSpeech.append(keys);
    }
    // All speech and synth jobs run here in one parallel batch. Before this call, cache.pcm
    // returns empty samples.
    cache.produceSpeech();

    // Unit recordings: sentences one after another with short pauses; the
    // times come from the samples themselves.
    for (VolumeWork &work : volumes) {
        for (const Unit &unit : work.volume->units) {
            UnitAudio a;
            a.pcm.appendSilence(LeadIn);
            // Each start is recorded Lead before its speech. For example, the first sentence
            // begins at 0.4 s, so its start is 0.2. If it lasts 1.5 s, the next speech begins
            // after the 0.6 s gap at 2.5 s, giving that sentence a start of 2.3.
            for (const Item *s : unit.sentences()) {
                const double speechStart = a.pcm.seconds();
                a.pcm.append(cache.pcm(sentenceKeys.value(s)));
                a.times.insert(s, { std::max(0.0, speechStart - Lead), 0 });
                a.pcm.appendSilence(Gap);
            }
            const QList<const Item *> list = unit.sentences();
            for (int i = 0; i < list.size(); ++i)
                a.times[list[i]].end = i + 1 < list.size() ? a.times[list[i + 1]].start : a.pcm.seconds();
            a.mp3Key = cache.requestMp3(a.pcm);
            work.audio.insert(&unit, a);
        }
    }
    // Example sentences: one file for all editions.
    Pcm examples;
    QHash<QString, QString> exampleTimes;
    examples.appendSilence(LeadIn);
    // Each text gets "start,end" with Lead on both sides and 0.5 s between texts. For example, the
    // first text at 0.4 s lasting 1.0 s gives "0:00.20,0:01.60".
    for (const QString &text : std::as_const(exampleTexts)) {
        const double speechStart = examples.seconds();
        examples.append(cache.pcm(exampleKeys.value(text)));
        const double end = examples.seconds() + Lead;
        exampleTimes.insert(text, formatTime(speechStart - Lead) + u',' + formatTime(end));
        examples.appendSilence(0.5);
    }
    const QString examplesKey = cache.requestMp3(examples);
    QHash<QString, QString> wordMp3;
    // Each word sound gets 0.05 s of silence before it and 0.1 s after it.
    for (auto it = wordSpeech.cbegin(); it != wordSpeech.cend(); ++it) {
        Pcm p = Pcm::silence(0.05);
        p.append(cache.pcm(it.value()));
        p.appendSilence(0.1);
        wordMp3.insert(it.key(), cache.requestMp3(p));
    }
    QHash<QString, QString> feedbackMp3;
    // Only .mp3 feedback files are encoded; the others are written as WAV further below.
    for (const FeedbackSound &s : book.sounds)
        if (s.file.endsWith(u".mp3"_s))
            feedbackMp3.insert(s.file, cache.requestMp3(cache.pcm(feedbackKeys.value(s.file))));
    QStringList movieMp3;
    for (const QStringList &keys : std::as_const(movieSpeech)) {
        // Each part as loud as the others: a lone consonant comes out of
        // the synthesiser far quieter than a word.
        Pcm p = Pcm::silence(0.05);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (i > 0)
                p.appendSilence(0.25);
            p.append(normalised(cache.pcm(keys[i])));
        }
        p.appendSilence(0.1);
        movieMp3.append(cache.requestMp3(p));
    }
    // All encodings run in one batch. programRuns counts the jobs of both batches, so it is 0 when
    // everything was cached.
    cache.produceMp3();
    report.programRuns = cache.programRuns();

    // Results that take long to make and depend only on the key: compressed
    // recordings and word pictures.
    QDir().mkpath(cacheDir + u"/derived"_s);
    // A disk cache keyed by the SHA-1 of `key`: on a hit, `make` is never called. The key must
    // therefore contain every input of the result. QSaveFile leaves no partial file behind, and a
    // failed save still returns the bytes.
    auto derived = [&](const QString &key, const std::function<QByteArray()> &make) {
        const QString path = cacheDir + u"/derived/"_s
            + QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            return f.readAll();
        const QByteArray bytes = make();
        QSaveFile save(path);
        if (save.open(QIODevice::WriteOnly) && save.write(bytes) == bytes.size())
            save.commit();
        return bytes;
    };
    auto readCached = [&](const QString &key) {
        QFile f(cache.mp3Path(key));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("missing encoded audio " + f.fileName().toStdString());
        return f.readAll();
    };

    // Files of the folders.
    QHash<const Folder *, QList<QStringList>> pageLabels;
    QHash<QString, QPair<const Unit *, const Word *>> drawnPictures; // spelling -> the word that drew it
    for (VolumeWork &work : volumes) {
        const Folder &folder = *work.folder;
        const Volume &volume = *work.volume;
        const QString lesson = folder.code + u"/Lesson/"_s + volume.name;
        // The first page is the contents page (目录), followed by the spreads in plan order.
        // pageLabels gathers one such list per volume of each folder for the settings files.
        QStringList labels { u"目录"_s };
        for (const SpreadPlan &plan : std::as_const(work.plans)) {
            labels.append(plan.label);
            out.write(lesson + u"/picture/"_s + plan.label + u".jpg"_s, jpeg(plan.image));
        }
        pageLabels[&folder].append(labels);

        // Contents page and file.
        QList<ContentsEntry> entries;
        // One contents entry for each spread on which a unit starts.
        for (const Unit &unit : volume.units) {
            for (const SpreadPlan &plan : std::as_const(work.plans))
                for (const auto &part : plan.parts)
                    if (part.unit == &unit && part.unitStart)
                        entries.append({ plan.label, unit.name, unit.title, {} });
        }
        out.write(lesson + u"/picture/目录.jpg"_s, jpeg(renderContents(entries, folder, volume)));
        QStringList contents;
        for (const ContentsEntry &e : std::as_const(entries))
            contents.append(regionHead(u"目录"_s, e.rect, 0) + u'<' + e.label + u'>' + e.unitName + u"＠"_s);
        out.write(lesson + u"/Lesson/目录.lrc"_s, encodeTimingFile(contents));

        // Per unit: region file, timing file, recording.
        for (int u = 0; u < volume.units.size(); ++u) {
            const Unit &unit = volume.units[u];
            const UnitAudio &a = work.audio[&unit];
            QStringList regions;
            for (const SpreadPlan &plan : std::as_const(work.plans)) {
                for (const auto &part : plan.parts) {
                    if (part.unit != &unit)
                        continue;
                    for (const Placement &pl : part.placements) {
                        // A placement without an item is a link back to the contents page.
                        if (!pl.item) {
                            regions.append(regionHead(plan.label, pl.rect, 0) + u"<目录>目录＠"_s);
                            continue;
                        }
                        const Item &item = *pl.item;
                        switch (item.kind) {
                        case Item::Sentence: {
                            const TimedSentence t = a.times.value(&item);
                            // A heading is marked with ★. A note makes the region type 2 and
                            // follows the Chinese after "#13 ", or stands alone when there is no
                            // Chinese.
                            const QString text = item.heading ? u"★"_s + item.english : item.english;
                            const QString pair
                                = u"["_s + formatTime(t.start) + u',' + formatTime(t.end) + u']';
                            if (item.note.isEmpty())
                                regions.append(regionHead(plan.label, pl.rect, 3) + text + pair + u"＠"_s
                                    + item.chinese);
                            else
                                regions.append(regionHead(plan.label, pl.rect, 2) + text + pair + u"＠"_s
                                    + (item.chinese.isEmpty() ? item.note
                                                              : item.chinese + u"#13 "_s + item.note));
                            break;
                        }
                        case Item::Words: {
                            // The label's spelling looks up the unit's word, which supplies the
                            // Chinese for the region.
                            const Word *w = findWord(unit, item.names[pl.nameIndex]);
                            regions.append(
                                regionHead(plan.label, pl.rect, 3) + w->english + u"＠"_s + w->chinese);
                            break;
                        }
                        case Item::Labels:
                            regions.append(regionHead(plan.label, pl.rect, 1) + item.names[pl.nameIndex]);
                            break;
                        case Item::Tip:
                            regions.append(
                                regionHead(plan.label, pl.rect, 4) + item.title + u"＠"_s + item.explanation);
                            break;
                        case Item::Picture:
                        case Item::RightPage:
                            break;
                        }
                    }
                }
            }
            out.write(lesson + u"/Lesson/"_s + unit.name + u".lrc"_s, encodeTimingFile(regions));

            const UnitTiming timing = unitTiming(
                folder, unit, [&a](const Item *s) { return a.times.value(s).start; }, a.pcm.seconds());
            out.write(
                lesson + u"/original/"_s + unit.name + u".lrc"_s, encodeTimingFile(timing.lines, timing.raw));

            // The times were measured on the samples; the encoded file must decode
            // to the same length (checked once per encoding).
            const QString mp3 = cache.mp3Path(a.mp3Key);
            const QString checked = mp3 + u".checked"_s;
            // The length is checked once per MP3 key, and the marker file records that the check
            // passed. The tolerance of 1152 frames is about 52 ms at 22050 Hz.
            if (!QFile::exists(checked)) {
                const qint64 decoded = decodedFrames(mp3);
                if (decoded < 0 || std::abs(decoded - a.pcm.frames()) > 1152)
                    throw std::runtime_error(
                        u"%1: the recording decodes to %2 frames, %3 were encoded"_s.arg(unit.file)
                            .arg(decoded)
                            .arg(a.pcm.frames())
                            .toStdString());
                QFile(checked).open(QIODevice::WriteOnly);
            }
            out.write(lesson + u"/Lesson/"_s + unit.name + u".mp3"_s,
                derived(u"zlib|"_s + a.mp3Key, [&] { return zlibCompress(readCached(a.mp3Key)); }));
            if (options.progress)
                options.progress(unitProgress(folder, volume, unit, work.plans, book.folders.size() > 1));
        }

        // Word book and training data of the volume.
        QList<WordEntry> entriesOfBook;
        for (int u = 0; u < volume.units.size(); ++u) {
            const Unit &unit = volume.units[u];
            for (int i = 0; i < unit.words.size(); ++i) {
                const Word &w = unit.words[i];
                // For example, volume 1, unit 3, word 2 gives "lesson103_02".
                WordEntry e { &w, u"lesson%1%2_%3"_s.arg(work.number).arg(padded(u + 1)).arg(padded(i + 1)),
                    {} };
                for (const Example &ex : w.examples)
                    e.sentenceTimes.append(exampleTimes.value(ex.english));
                entriesOfBook.append(e);
            }
        }
        const QString n = QString::number(work.number);
        out.write(folder.code + u"/xml/hanzi"_s + n + u".xml"_s, wordBookXml(entriesOfBook));
        out.write(folder.code + u"/xml/Wbook"_s + n + u".xml"_s, trainingXml(volume));

        // drawnPictures spans all folders, so a spelling is drawn once for the whole book. A later
        // word with a different, non-empty picture only adds a warning.
        for (const Unit &unit : volume.units)
            for (const Word &w : unit.words) {
                // Pictures are shared by all editions: the first word of a spelling draws it.
                if (const auto drawn = drawnPictures.constFind(w.english); drawn != drawnPictures.cend()) {
                    const auto &[firstUnit, first] = drawn.value();
                    if (!w.picture.isEmpty() && first->picture != w.picture)
                        report.warnings.append(
                            u"%1:%2: \"%3\" has the picture \"%4\" here but \"%5\" at %6:%7; a word has one "
                            "picture wherever it is used, so the first one is kept"_s.arg(unit.file,
                                QString::number(w.line), w.english, w.picture, first->picture,
                                firstUnit->file, QString::number(first->line)));
                    continue;
                }
                drawnPictures.insert(w.english, { &unit, &w });
                if (usableFileName(w.english))
                    out.write(u"picture/"_s + w.english + u".png"_s,
                        derived(u"word picture 2|"_s + w.english + u'|' + w.picture,
                            [&] { return png(renderWordPicture(w)); }));
                else
                    report.warnings.append(
                        u"%1:%2: \"%3\" cannot be a file name; the word has no picture"_s.arg(
                            unit.file, QString::number(w.line), w.english));
            }
    }

    for (const Folder &folder : book.folders) {
        out.write(folder.code + u"/xml/unit.xml"_s, catalogueXml(folder));
        // Every folder receives the word sounds of all folders, not only its own.
        for (auto it = wordSpeech.cbegin(); it != wordSpeech.cend(); ++it)
            out.write(folder.code + u"/sound/"_s + it.key() + u".mp3"_s, readCached(wordMp3.value(it.key())));
    }
    for (const Edition &e : book.editions) {
        const Folder *folder = book.folder(e.folder);
        out.write(u"systxt/Set"_s + e.code + u".ini"_s, settingsIni(e, *folder, pageLabels.value(folder)));
        // Edition cards are numbered from 1 by position.
        out.write(u"systxt/%1.jpg"_s.arg(e.position + 1),
            jpeg(renderEditionCard(e.label, e.position, borrowedBook(book, e))));
    }
    out.write(u"systxt/Snd_Sentence.dat"_s, readCached(examplesKey));
    for (const FeedbackSound &s : book.sounds) {
        if (s.file.endsWith(u".mp3"_s))
            out.write(u"sndsoft/"_s + s.file, readCached(feedbackMp3.value(s.file)));
        else
            out.write(u"sndsoft/"_s + s.file, makeWav(cache.pcm(feedbackKeys.value(s.file))));
    }
    writeMovies(sourceDir, out);
    for (qsizetype i = 0; i < movieSounds.size(); ++i)
        out.write(u"systxt/"_s + movieSounds[i].file, readCached(movieMp3[i]));
    // This must come after every write, since OutputTree removes what this build did not write.
    out.removeStale();
    report.filesWritten = out.written();
    report.filesUnchanged = out.unchanged();
    return report;
}

} // namespace qb::authoring
