#pragma once

// A tiny content folder for the main window's tests: two editions, one
// catalogue of two volumes, a word book with units of 3, 1 and 0 words (the
// second volume's word book is missing), the three menu movies and the
// browse movie; and a fixture holding a main window over it.

#include "content/storedtext.h"
#include "movies/player/movieplayer.h"
#include "scripteddialogs.h"
#include "shell/tfrm_main.h"
#include "testservices.h"
#include "testsupport.h"

#include <QApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWidget>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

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

/// A movie that keeps what the host set and logs its frame calls, for
/// checking which movie is shown, with one strip per command, top to bottom,
/// that sends that command when clicked (the strip's object name).
inline QByteArray commandMovie(const QString &name, const QStringList &commands)
{
    QString qml = u"import QtQuick\nRectangle { width: 400; height: 300; color: \"teal\"\n"
                  u"  property string str_choicebook: \"\"\n  property string str_word: \"\"\n"
                  u"  property string movieName: \""_s
        + name
        + u"\"\n  property string log: \"\"\n"
          u"  function callFrame(n) { log += \"call\" + n + \"(\" + str_word + \");\" }\n"
          u"  function gotoFrame(n) { log += \"goto\" + n + \";\" }\n"
          u"  function play() { log += \"play;\" }\n  function stop() { log += \"stop;\" }\n"_s;
    for (int i = 0; i < commands.size(); ++i)
        qml += u"  MouseArea { objectName: \"%1\"; x: 0; y: %2; width: 400; height: %3;"
               u" onClicked: player.fscommand(\"%1\", \"\") }\n"_s.arg(commands[i])
                   .arg(i * 300 / commands.size())
                   .arg(300 / commands.size());
    return (qml + u"}\n"_s).toUtf8();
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
        const std::pair<QString, QStringList> movies[] = {
            { u"kwxx.dat"_s, { u"btntwdd"_s, u"btnwbdd"_s } },
            { u"sysdcxx.dat"_s, { u"study_liulan"_s, u"study_jiyi"_s, u"study_xiangjie"_s } },
            { u"sysdclx.dat"_s, { u"study_buquanword"_s, u"study_tingyin"_s, u"study_pinxie"_s } },
            { u"regll.txt"_s, { u"btn_study_exit"_s, u"chkquick"_s } },
        };
        for (const auto &[file, commands] : movies)
            write(u"Data/systxt/"_s + file, commandMovie(file, commands));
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

/// A main window over a ContentFolder, with its audio hooks recording.
struct MainFixture : ::testing::Test {
    ContentFolder content;
    ScriptedDialogs dialogs;
    TestServices services;
    QStringList events;
    QStringList played; ///< files given to the audio engine's play
    std::unique_ptr<Tfrm_Main> main;

    ShellAudio audio(quint32 version = 0x02040000)
    {
        ShellAudio a;
        a.openRecorder = [this] {
            events << u"recorder"_s;
            return false;
        };
        a.version = [this, version] {
            events << u"version"_s;
            return version;
        };
        a.openOutput = [this] {
            // By now the tree is built and the lesson menu is open.
            Tfrm_Main *creating = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *m = qobject_cast<Tfrm_Main *>(w); m && m != main.get())
                    creating = m;
            events << u"output:"_s + QString::number(creating ? creating->tv_mulu->topLevelItemCount() : -1)
                    + u":"_s + QString::number(creating && creating->TB_kwxx->isChecked());
            return true;
        };
        a.playSound = [this](const QString &path) { played << path; };
        return a;
    }

    void create(quint32 version = 0x02040000, WindowFactories windows = {})
    {
        events.clear();
        main.reset(new Tfrm_Main(
            ContentRoot(content.program), services.services, audio(version), std::move(windows)));
        // A loaded machine may let timer_banben fire inside any later event
        // processing; a nested modal loop there would never end.
        main->showModal = [](QWidget *window) { window->show(); };
    }

    /// Start-up as far as the chosen edition, without the modal window.
    void start(const QString &code = u"PQ"_s, WindowFactories windows = {})
    {
        create(0x02040000, std::move(windows));
        main->resize(1000, 700);
        main->loadbanben(code);
    }

    /// The window on screen at a fixed size, so that clicks reach its movie.
    void showWindow()
    {
        main->setWindowState(Qt::WindowNoState);
        main->resize(1000, 650);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }

    QString moviePlayed() const
    {
        if (!main || !main->flashbg || !main->flashbg->movieRoot())
            return {};
        return main->flashbg->movieRoot()->property("movieName").toString();
    }
    QString choiceBook() const
    {
        return main->flashbg->movieRoot() ? main->flashbg->movieRoot()->property("str_choicebook").toString()
                                          : QString();
    }

    /// Clicks the middle of the movie's strip that sends `command`, through the widget.
    void clickMovie(const QString &command)
    {
        QQuickItem *root = main->flashbg->movieRoot();
        ASSERT_NE(root, nullptr);
        QQuickItem *strip = nullptr;
        for (QQuickItem *child : root->childItems())
            if (child->objectName() == command)
                strip = child;
        ASSERT_NE(strip, nullptr) << command.toStdString();
        const QPointF centre = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2));
        QTest::mouseClick(main->flashbg->view(), Qt::LeftButton, {}, centre.toPoint());
    }

    QTreeWidgetItem *node(int top, int volume = -1, int unit = -1) const
    {
        QTreeWidgetItem *item = main->tv_mulu->topLevelItem(top);
        if (item && volume >= 0)
            item = item->child(volume);
        if (item && unit >= 0)
            item = item->child(unit);
        return item;
    }
    void select(int top, int volume = -1, int unit = -1)
    {
        main->tv_mulu->setCurrentItem(node(top, volume, unit));
    }
};

} // namespace qb::test
