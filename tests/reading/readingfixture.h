#pragma once

#include "../content/lrcfixture.h"
#include "content/contentpaths.h"
#include "content/ini.h"
#include "content/settings.h"
#include "reading/readingcontext.h"
#include "soundtest.h"
#include "testsupport.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace qb::test
{

using namespace Qt::StringLiterals;

/// A program folder with one volume of the edition "PQ" built in a temporary
/// folder: its contents file, page region files, recordings and pictures.
class ReadingFixture
{
public:
    static constexpr char16_t Volume[] = u"一年级上册";

    ReadingFixture()
    {
        settings.CurEdition = u"PQ"_s;
        settings.CurGBegin = u"Q"_s;
        settings.GradeStart = u"1"_s;
        settings.BookPages.fill(10);
        setPageLabels(u"目录,S1-S2,2-3,4-5,6-7,8-9,10-11,12-13"_s);
    }

    void setPageLabels(const QString &labels)
    {
        settings.ini = IniFile::parse(QString(u"[Book]\r\npage1="_s + labels + u"\r\n"_s).toUtf8());
    }

    QString lessonDir() const
    {
        return dir.path() + u"/Data/PQ/Lesson/"_s + QStringView(Volume).toString() + u"/Lesson"_s;
    }
    QString pictureDir() const
    {
        return dir.path() + u"/Data/PQ/Lesson/"_s + QStringView(Volume).toString() + u"/picture"_s;
    }

    /// A page region or contents file ("目录" for the contents).
    void writeRegions(const QString &unit, const QStringList &lines) const
    {
        QDir().mkpath(lessonDir());
        writeAll(lessonDir() + u'/' + unit + u".lrc"_s, encodeLrc(lines));
    }

    /// A unit recording: `seconds` of a constant sample value, zlib-compressed.
    void writeRecording(const QString &unit, double seconds, qint16 value) const
    {
        QDir().mkpath(lessonDir());
        const QString wav = dir.path() + u"/plain.wav"_s;
        writeWav(wav, 44100, 2, constant(int(seconds * 44100), value));
        writeAll(lessonDir() + u'/' + unit + u".mp3"_s, zlibCompress(readAll(wav)));
    }

    /// A word recording of the edition.
    void writeWord(const QString &word, double seconds, qint16 value) const
    {
        const QString path = ContentRoot(dir.path()).textSound(settings.CurEdition, word);
        QDir().mkpath(QFileInfo(path).path());
        writeWav(path, 44100, 2, constant(int(seconds * 44100), value));
    }

    void writePicture(const QString &label, QColor colour = Qt::white, QSize size = QSize(160, 113)) const
    {
        QDir().mkpath(pictureDir());
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.save(pictureDir() + u'/' + label + u".jpg"_s, "JPG");
    }

    /// The usual small volume: Starter, Unit 1 (from 4-5), Unit 2 (from 10-11).
    void writeThreeUnits() const
    {
        writeRegions(u"目录"_s,
            { u"｛目录,100,100,300,40,0｝<S1-S2>Starter＠"_s, u"｛目录,100,200,300,40,0｝<4-5>Unit 1＠"_s,
                u"｛目录,100,300,300,40,0｝<10-11>Unit 2＠"_s });
        for (const QString &label : { u"目录"_s, u"S1-S2"_s, u"4-5"_s, u"6-7"_s, u"10-11"_s })
            writePicture(label);
    }

    ReadingContext context() const
    {
        ReadingContext c;
        c.root = ContentRoot(dir.path());
        c.settings = settings;
        return c;
    }

    QTemporaryDir dir;
    EditionSettings settings;
};

} // namespace qb::test
