#pragma once

// A small content folder for the practice windows: word books written from
// word lists, a unit timing file written from decoded lines, and the
// session and services a window is handed.

#include "content/storedtext.h"
#include "content/wordbookdocument.h"
#include "scripteddialogs.h"
#include "session/session.h"
#include "testservices.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qb::test
{

using namespace Qt::StringLiterals;

/// One word element of a word book.
struct BookEntry {
    QString english;
    QString chinese;
    QString fav; ///< null: no Fav attribute
    QString element = u"lesson101_1"_s;
};

struct PracticeFolder {
    QTemporaryDir dir;
    QString program;
    ScriptedDialogs dialogs;
    TestServices services;
    Session session;

    PracticeFolder()
    {
        program = dir.path() + u"/"_s;
        session.root = ContentRoot(program);
        session.CurEdition = u"PQ"_s;
        session.GradeStart = u"3"_s;
        session.CourseTitle = u"Unit 1 Hello"_s;
        session.LrcBase = program + u"Data/PQ/Lesson/三年级上册/original/Unit 1 Hello"_s;
        session.LessonBase = program + u"Data/PQ/Lesson/三年级上册/Lesson/Unit 1 Hello"_s;
        services.engine.init();
    }

    QString bookPath(int volume) const { return session.root.wordBook(session.CurEdition, volume); }

    /// Writes word book `volume`; `comment` adds a comment node (which takes
    /// a position) before the entry at that index.
    void writeBook(int volume, const QList<BookEntry> &words, int comment = -1) const
    {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hanzi>\n";
        for (int i = 0; i < words.size(); ++i) {
            if (i == comment)
                xml += "  <!-- a note -->\n";
            const BookEntry &w = words[i];
            xml += (u"  <"_s + w.element + u" English=\""_s + EncodeStoredText(w.english) + u"\" Chinese=\""_s
                + EncodeStoredText(w.chinese) + u"\""_s
                + (w.fav.isNull() ? QString() : u" Fav=\""_s + w.fav + u"\""_s) + u"/>\n"_s)
                       .toUtf8();
        }
        xml += "</hanzi>\n";
        writeAll(bookPath(volume), xml);
    }

    /// `count` words "word1" … with meanings "词1" …, none of them new.
    static QList<BookEntry> numberedWords(int count)
    {
        QList<BookEntry> words;
        for (int i = 1; i <= count; ++i)
            words.append({ u"word%1"_s.arg(i), u"词%1"_s.arg(i), QString() });
        return words;
    }

    /// An attribute of the node at `position` as the file now holds it.
    QString attribute(int volume, int position, const char *name) const
    {
        WordBookDocument doc;
        doc.load(bookPath(volume));
        return WordBookDocument::attribute(doc.nodeAt(position), name);
    }

    /// Writes the unit timing file from decoded lines.
    void writeTiming(const QStringList &lines) const
    {
        QByteArray bytes;
        for (const QString &line : lines)
            bytes += (line.isEmpty() ? QString() : EncodeStoredText(line)).toLatin1() + "\r\n";
        writeAll(session.LrcBase + u".lrc"_s, bytes);
    }

    int boxes(const QString &caption) const
    {
        int n = 0;
        for (const auto &box : dialogs.boxes)
            n += box.caption == caption;
        return n;
    }
};

/// The file names a window's soundPlayed signal reported, newest last.
inline QStringList fileNames(const QSignalSpy &spy)
{
    QStringList names;
    for (const QList<QVariant> &call : spy)
        names << call.at(0).toString().section(u'/', -1);
    return names;
}

} // namespace qb::test
