#pragma once

#include "content/storedtext.h"
#include "content/wordbook.h"
#include "scripteddialogs.h"
#include "session/session.h"
#include "soundtest.h"
#include "testservices.h"
#include "testsupport.h"

#include <QHash>
#include <QTemporaryDir>

namespace qb::test
{

/// A word element of a word book: English and Chinese stored encoded, the
/// rest (`attributes`, raw XML) as given.
inline QByteArray wordElement(
    const char *name, const QString &english, const QString &chinese, const QByteArray &attributes = {})
{
    return "  <" + QByteArray(name) + " English=\"" + EncodeStoredText(english).toUtf8() + "\" Chinese=\""
        + EncodeStoredText(chinese).toUtf8() + "\"" + attributes + "/>\n";
}

/// The attributes of example sentence n (1..5): sentence, translation and time range, stored encoded.
inline QByteArray example(int n, const QString &sentence, const QString &translation, const QString &range)
{
    const QByteArray k = QByteArray::number(n);
    return " juzi" + k + "=\"" + EncodeStoredText(sentence).toUtf8() + "\" juyi" + k + "=\""
        + EncodeStoredText(translation).toUtf8() + "\" snd_juzi" + k + "=\""
        + EncodeStoredText(range).toUtf8() + "\"";
}

inline QByteArray wordBook(const QByteArray &elements)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hanzi>\n" + elements + "</hanzi>\n";
}

/// A program folder with content for the word tools, the services over the
/// null audio device and scripted message boxes. Sounds are short WAV files,
/// each at a sample rate of its own, so that the playing stream's rate tells
/// which one plays.
struct WordToolsContent {
    QTemporaryDir dir;
    QString program;
    ScriptedDialogs dialogs; // before the services, which take the current dialogs
    TestServices ts;
    Session g;
    QHash<QString, int> rates;

    WordToolsContent()
    {
        program = dir.path() + QStringLiteral("/");
        ts.engine.init();
        g.root = ContentRoot(program);
        g.CurEdition = QStringLiteral("PQ");
        g.GradeStart = QStringLiteral("3");
    }

    QString data(const QString &relative) const { return program + QStringLiteral("Data/") + relative; }
    QString book(int volumeNo) const { return data(QStringLiteral("PQ/xml/hanzi%1.xml").arg(volumeNo)); }
    void writeBook(int volumeNo, const QByteArray &elements) const
    {
        writeAll(book(volumeNo), wordBook(elements));
    }

    /// A recording `text` would be said with; `rate` tells it apart.
    void addTextSound(const QString &text, int rate)
    {
        writeSound(data(QStringLiteral("PQ/sound/") + SoundName(text) + QStringLiteral(".mp3")), rate);
        rates.insert(text, rate);
    }
    void addFeedbackSound(const QString &file, int rate)
    {
        writeSound(data(QStringLiteral("sndsoft/") + file), rate);
        rates.insert(file, rate);
    }
    static void writeSound(const QString &path, int rate)
    {
        writeAll(path, {});
        writeWav(path, rate, 1, constant(rate / 2, 1000, 1));
    }

    /// The rate of the stream playing on `handle`, 0 when none plays.
    int playingRate(AudioHandle handle) const
    {
        float rate = 0;
        if (handle == 0 || ts.engine.isActive(handle) != ChannelPlaying
            || !ts.engine.getAttribute(handle, AudioAttribute::Frequency, rate))
            return 0;
        return int(rate);
    }
    /// What the shared stream plays now: the text or file whose rate it has, or empty.
    QString playing() const
    {
        const int rate = playingRate(ts.sound.SoundHandle);
        for (auto it = rates.cbegin(); it != rates.cend(); ++it)
            if (it.value() == rate)
                return it.key();
        return {};
    }

    /// Selects a unit of volume `volumeNo` as the catalogue does.
    void selectUnit(int volumeNo, int unitNo)
    {
        g.CurBookNo = volumeNo;
        g.CurUnitNo = unitNo;
        g.WordBookPath = book(volumeNo);
        g.UnitKey = QStringLiteral("lesson%1%2").arg(volumeNo).arg(unitNo, 2, 10, QLatin1Char('0'));
        const UnitWords w = ReadUnitWords(g.WordBookPath, g.UnitKey);
        g.UnitEnglish = w.UnitEnglish;
        g.UnitChinese = w.UnitChinese;
        g.UnitInfo = w.UnitInfo;
        g.UnitFav = w.UnitFav;
        g.UnitTestRight = w.UnitTestRight;
        g.UnitTestTotal = w.UnitTestTotal;
        g.UnitYinbiao = w.UnitYinbiao;
        g.UnitNodeIndex = w.UnitNodeIndex;
    }

    /// The captions of the boxes shown so far.
    QStringList captions() const
    {
        QStringList c;
        for (const auto &box : dialogs.boxes)
            c.append(box.caption);
        return c;
    }
};

} // namespace qb::test
