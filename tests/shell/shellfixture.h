#pragma once

// A tiny content folder for the main window's tests: two editions, one
// catalogue of two volumes, a word book with units of 3, 1 and 0 words (the
// second volume's word book is missing) and three menu movies.

#include "content/storedtext.h"
#include "testsupport.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

namespace qb::test
{

using namespace Qt::StringLiterals;

inline QByteArray iniFile(
    const QString &banBen, const QString &rcLabel, const QString &gBegin, const QString &pages)
{
    return (u"[BasicSet]\nBanBen="_s + banBen + u"\nRCLabel="_s + rcLabel + u"\nGBegin="_s + gBegin
        + u"\n[Book]\npage="_s + pages + u"\n"_s)
        .toUtf8();
}

inline QByteArray wordElement(const QString &name, const QString &english, const QString &chinese)
{
    return (u"  <"_s + name + u" English=\""_s + EncodeStoredText(english) + u"\" Chinese=\""_s
        + EncodeStoredText(chinese) + u"\" Fav=\"\" TestTotal=\"2\" TestRight=\"1\" yinbiao=\"x\"/>\n"_s)
        .toUtf8();
}

/// A movie that records what the host set, for checking which menu is shown.
inline QByteArray menuMovie(const QString &name)
{
    return (u"import QtQuick\nRectangle { width: 400; height: 300; color: \"teal\"\n"
            u"  property string str_choicebook: \"\"\n  property string movieName: \""_s
        + name + u"\" }\n"_s)
        .toUtf8();
}

struct ContentFolder {
    QTemporaryDir dir;
    QString program; ///< the program folder, with a trailing "/"

    ContentFolder()
    {
        program = dir.path() + u"/"_s;
        const QString pages = u"40,40,40,40,40,40,40,40,40,40,40,40"_s;
        write(u"Data/systxt/SetPQ.ini"_s, iniFile(u"PQ"_s, u"P"_s, u"Q"_s, pages));
        write(u"Data/systxt/SetW1Q.ini"_s, iniFile(u"PQ"_s, u"W"_s, u"1Q"_s, pages));
        write(u"Data/systxt/SetRQ.ini"_s,
            iniFile(u"PQ"_s, u"P"_s, u"Q"_s, u"40,40,40,40,40,40,40,40,40,40,40"_s));
        write(u"Data/systxt/SetHQ.ini"_s, iniFile(QString(), u"P"_s, u"Q"_s, pages));
        for (const char16_t *movie : { u"kwxx.dat", u"sysdcxx.dat", u"sysdclx.dat" })
            write(u"Data/systxt/"_s + QString::fromUtf16(movie), menuMovie(QString::fromUtf16(movie)));
        QImage picture(41, 27, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        picture.save(program + u"Data/systxt/1.jpg"_s);

        write(u"Data/PQ/xml/unit.xml"_s,
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n"
            u" <book text=\"人教版PEP\" ImageIndex=\"0\" SelectedIndex=\"0\">\n"
            u"  <v text=\"三年级上册\" ImageIndex=\"1\" SelectedIndex=\"1\">\n"
            u"   <u text=\"Unit 1 Hello\" ImageIndex=\"2\" SelectedIndex=\"2\"/>\n"
            u"   <u text=\"Unit 2 Colours\" ImageIndex=\"2\" SelectedIndex=\"2\"/>\n"
            u"   <u text=\"Unit 3 Look\" ImageIndex=\"2\" SelectedIndex=\"2\"/>\n"
            u"  </v>\n"
            u"  <v text=\"三年级下册\" ImageIndex=\"1\" SelectedIndex=\"1\">\n"
            u"   <u text=\"Unit 1 Welcome\" ImageIndex=\"2\" SelectedIndex=\"2\"/>\n"
            u"  </v>\n"
            u" </book>\n</root>\n"_s.toUtf8());
        QByteArray book = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hanzi>\n";
        book += wordElement(u"lesson101_1"_s, u"ruler"_s, u"尺子"_s);
        book += wordElement(u"lesson101_2"_s, u"pencil"_s, u"铅笔"_s);
        book += wordElement(u"lesson101_3"_s, u"eraser"_s, u"橡皮"_s);
        book += wordElement(u"lesson102_1"_s, u"red"_s, u"红色"_s);
        book += "</hanzi>\n";
        write(u"Data/PQ/xml/hanzi1.xml"_s, book);
    }

    void write(const QString &relative, const QByteArray &bytes) const
    {
        writeAll(program + relative, bytes);
    }
};

} // namespace qb::test
