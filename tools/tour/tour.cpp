/*
 * Drives the main program window headlessly through a fixed list of steps and saves one picture
 * per step. runTour copies the content folder into a temporary directory and builds Tfrm_Main over
 * the copy, with null audio and LoggedDialogs answering every box. It then loads an edition and
 * picks a unit. For each Step it calls open, waits, grabs the widget returned, rejects
 * single-colour images, saves the rest as name.png and calls close. Tour holds the main window and
 * the dialogs and wraps the clicks a child would make; steps run in list order, and each sees the
 * state earlier steps left.
 */
#include "tour.h"

#include "common/guard.h"
#include "content/contentpaths.h"
#include "content/wordbookstore.h"
#include "dictation/dictationpanel.h"
#include "dictation/tfrm_wnnx_list.h"
#include "keyboard/tfrmabckeyboard.h"
#include "movies/player/movieplayer.h"
#include "movies/tfrm_zhxl.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "shell/programwindows.h"
#include "shell/shellservices.h"
#include "shell/tfrm_main.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace qb::tour
{

namespace
{

/// Message boxes go to the log and get the cautious answer unless a step
/// agrees, so that nothing waits for a click.
class LoggedDialogs final : public Dialogs
{
public:
    // Set only by dictationResults, around one click; while false, YesNo boxes get No and OkCancel
    // boxes get Cancel.
    bool agree = false;

    BoxAnswer message(
        QWidget *, const QString &caption, const QString &text, BoxIcon, BoxButtons buttons) override
    {
        // Carriage returns become spaces so each box is logged on one line.
        qInfo("box: %s: %s", qUtf8Printable(caption), qUtf8Printable(QString(text).replace(u'\r', u' ')));
        switch (buttons) {
        case BoxButtons::Ok:
            return BoxAnswer::Ok;
        case BoxButtons::YesNo:
            return agree ? BoxAnswer::Yes : BoxAnswer::No;
        case BoxButtons::OkCancel:
            return agree ? BoxAnswer::Ok : BoxAnswer::Cancel;
        }
        // Reached only for a buttons value outside the three cases, which is answered Ok.
        return BoxAnswer::Ok;
    }
    // An empty name answers every save dialog, as if it had been cancelled.
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

/// Copies the content folder, so that what the tour does to the learning
/// records stays in the copy.
bool copyContent(const QString &from, const QString &to)
{
    // Not QFile::copy: it syncs every file to disk, which takes seconds here.
    std::error_code error;
    // The target lies in a fresh temporary directory, so nothing is already there. The error_code
    // overload reports a failure instead of throwing.
    std::filesystem::copy(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
        std::filesystem::copy_options::recursive, error);
    return !error;
}

/// Lets timers, layouts and the movies' first frames run.
void settle(int ms)
{
    // A nested event loop that quits after ms milliseconds; timers, paints and queued events run
    // meanwhile.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QAction *firstVisible(QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    // Gives the first visible entry that is not a separator, or nullptr for an empty menu.
    for (QAction *action : actions)
        if (action->isVisible() && !action->isSeparator())
            return action;
    return nullptr;
}

struct Tour {
    Tfrm_Main &main;
    LoggedDialogs &dialogs;

    WindowRegistry &registry() { return main.registry(); }

    /// A separate or modal window, when it is on show.
    QWidget *shown(WindowId id)
    {
        QWidget *window = registry().window(id);
        return window && window->isVisible() ? window : nullptr;
    }
    /// The main window, when the embedded window is on show in it.
    QWidget *embedded(WindowId id) { return shown(id) ? &main : nullptr; }
    /// The main window, when its movie is loaded and on show.
    QWidget *movieMode()
    {
        // All three must hold: flashbg exists, its movie root is loaded, and it is visible.
        return main.flashbg && main.flashbg->movieRoot() && main.flashbg->isVisible() ? &main : nullptr;
    }
    void close(WindowId id)
    {
        if (QWidget *window = registry().window(id))
            window->close();
    }
    QWidget *training()
    {
        // If pop_ceshi has no visible entry, nothing is triggered, and shown gives nullptr unless
        // the training window is already up.
        if (QAction *volume = firstVisible(main.pop_ceshi))
            volume->trigger();
        return shown(WindowId::Training);
    }
    /// The volume test after a round with wrong answers, as its movie reports
    /// them, then its wrong-word list.
    QWidget *wrongWords()
    {
        auto *test = qobject_cast<Tfrm_zhxl *>(training());
        if (!test)
            return nullptr;
        // The list is cleared, then up to four unit words are reported. Word i is reported i % 2 +
        // 1 times, so words 0 and 2 appear once and words 1 and 3 twice.
        test->flashbgFSCommand(u"ZeroListCuoCi"_s, QString());
        const QStringList words = main.globals().UnitEnglish;
        for (int i = 0; i < std::min<qsizetype>(words.size(), 4); ++i)
            for (int times = 0; times <= i % 2; ++times)
                test->flashbgFSCommand(u"strListCuoCi"_s, words[i]);
        test->flashbgFSCommand(u"btncuoci"_s, QString());
        return shown(WindowId::WrongWords);
    }
    /// The keyboard game a moment after it started, with letters on the way down.
    QWidget *keyboardGame()
    {
        main.MenuItem1->trigger();
        auto *game = qobject_cast<TfrmABCKeyboard *>(shown(WindowId::KeyboardGame));
        if (!game)
            return nullptr;
        // Timer1 is stopped and its handler is called by hand, up to 1000 ticks, until at least
        // six visible letters lie between a tenth and three quarters of the game's height. Timer2
        // is stopped before the picture is taken.
        game->Timer1.stop();
        for (int tick = 0; tick < 1000; ++tick) {
            int inSight = 0;
            for (QLabel *letter : game->lbl)
                inSight += letter->isVisible() && letter->y() > game->height() / 10
                    && letter->y() < game->height() * 3 / 4;
            if (inSight >= 6)
                break;
            game->Timer1Timer();
        }
        game->Timer2.stop();
        return game;
    }
    /// Selects the first unit with a few words, as a child clicks it in the
    /// tree, so that the word windows have something to show.
    void chooseUnit()
    {
        // Walks volume v and unit u under the first top-level item, and stops at the first unit
        // whose selection leaves at least three words in UnitEnglish. If none qualifies, the last
        // unit visited stays selected; with no top item, nothing is selected.
        QTreeWidgetItem *top = main.tv_mulu->topLevelItem(0);
        for (int v = 0; top && v < top->childCount(); ++v)
            for (int u = 0; u < top->child(v)->childCount(); ++u) {
                main.tv_mulu->setCurrentItem(top->child(v)->child(u));
                if (main.globals().UnitEnglish.size() >= 3)
                    return;
            }
    }
    /// A typed dictation of the unit, the second word left out, to its result list.
    QWidget *dictationResults()
    {
        main.TB_listenAndWrite->click();
        DictationPanel &panel = *main.pnl_wnnx;
        bool finished = false;
        // finished is set by the panel's signal; the connection is removed after the loop, so the
        // lambda never outlives the local flag.
        const auto connection
            = QObject::connect(&panel, &DictationPanel::finished, &main, [&finished] { finished = true; });
        panel.btnonpcClick();
        const QStringList words = main.globals().UnitEnglish;
        // words.size() + 1 passes at most, so the loop ends even if finished never arrives.
        for (int i = 0; i <= words.size() && !finished; ++i) {
            // WordIndex - 1 is taken as the index of the word being asked. The answer is left
            // empty for index 1 (the second word) and for any index outside the list; for example,
            // WordIndex 2 gives asked 1, which gets a blank.
            const int asked = main.globals().WordIndex - 1;
            panel.txtword->setText(
                asked == 1 || asked < 0 || asked >= words.size() ? QString() : words[asked]);
            panel.btnnextClick();
        }
        QObject::disconnect(connection);
        Tfrm_wnnx_list *results = panel.resultWindow();
        // nullptr unless the dictation finished and its result window exists and is visible.
        if (!finished || !results || !results->isVisible())
            return nullptr;
        // The missed word goes into the new-word book, for its picture.
        dialogs.agree = true;
        // agree is true only for this click, so any box it raises gets Yes or Ok; then it is reset
        // for later steps.
        results->btnaddwordClick();
        dialogs.agree = false;
        return results;
    }
};

struct Step {
    // Used both as the picture's file name without .png and as the key --only matches.
    QString name;
    /// A window this build may not have yet: the step is skipped without it.
    std::optional<WindowId> later;
    /// Opens the window as a child would; returns what to photograph, or
    /// nullptr when the window did not open.
    std::function<QWidget *(Tour &)> open;
    // May be empty, in which case runTour does not call it.
    std::function<void(Tour &)> close;
};

const std::vector<Step> &steps()
{
    using W = WindowId;
    // Built once, on first use. The order matters: steps act on the window state earlier steps
    // leave, and tourNames lists them in this order.
    static const std::vector<Step> list = {
        { u"main-lesson-menu"_s, {}, [](Tour &t) { return t.movieMode(); }, {} },
        { u"point-reading"_s, {},
            [](Tour &t) {
                t.main.openPointReading();
                return t.shown(W::PointReading);
            },
            [](Tour &t) { t.close(W::PointReading); } },
        { u"lesson-text"_s, {},
            [](Tour &t) {
                t.main.openLessonText();
                return t.embedded(W::LessonText);
            },
            {} },
        { u"main-word-study"_s, {},
            [](Tour &t) {
                t.main.tb_wordStudy->click();
                return t.movieMode();
            },
            {} },
        { u"word-detail"_s, {},
            [](Tour &t) {
                t.main.openWordDetail();
                return t.embedded(W::WordDetail);
            },
            {} },
        { u"main-word-practice"_s, {},
            [](Tour &t) {
                t.main.tb_word_practice->click();
                return t.movieMode();
            },
            {} },
        { u"spelling"_s, {},
            [](Tour &t) {
                t.main.openSpelling();
                return t.embedded(W::Spelling);
            },
            {} },
        { u"dictation"_s, {},
            [](Tour &t) -> QWidget * {
                t.main.TB_listenAndWrite->click();
                return t.main.pnl_wnnx->isVisible() ? &t.main : nullptr;
            },
            {} },
        { u"dictation-results"_s, {}, [](Tour &t) { return t.dictationResults(); },
            [](Tour &t) {
                if (QWidget *results = t.main.pnl_wnnx->resultWindow())
                    results->close();
            } },
        { u"sentence-practice"_s, W::SentencePractice,
            [](Tour &t) {
                t.main.TB_jzlx->click();
                return t.embedded(W::SentencePractice);
            },
            {} },
        { u"word-order"_s, W::WordOrder,
            [](Tour &t) {
                t.main.TB_lccj->click();
                return t.embedded(W::WordOrder);
            },
            {} },
        { u"word-table"_s, {},
            [](Tour &t) {
                t.main.ToolButton5->click();
                return t.shown(W::WordTable);
            },
            [](Tour &t) { t.close(W::WordTable); } },
        { u"new-word-book"_s, {},
            [](Tour &t) {
                t.main.N5->trigger();
                return t.shown(W::NewWordBook);
            },
            [](Tour &t) { t.close(W::NewWordBook); } },
        { u"new-word-practice"_s, W::NewWordPractice,
            [](Tour &t) {
                if (QAction *volume = firstVisible(t.main.popshengci))
                    volume->trigger();
                return t.shown(W::NewWordPractice);
            },
            [](Tour &t) { t.close(W::NewWordPractice); } },
        { u"memorising-range"_s, W::MemorisingRange,
            [](Tour &t) {
                t.main.tb_sentence->click();
                return t.shown(W::MemorisingRange);
            },
            [](Tour &t) { t.close(W::MemorisingRange); } },
        { u"memorising"_s, W::Memorising,
            [](Tour &t) {
                t.registry().open(W::Memorising);
                return t.shown(W::Memorising);
            },
            [](Tour &t) { t.close(W::Memorising); } },
        { u"volume-test"_s, {}, [](Tour &t) { return t.training(); }, [](Tour &t) { t.close(W::Training); } },
        { u"wrong-words"_s, W::WrongWords, [](Tour &t) { return t.wrongWords(); },
            [](Tour &t) {
                t.close(W::WrongWords);
                t.close(W::Training);
            } },
        { u"letters"_s, {},
            [](Tour &t) {
                t.main.MenuItem26->trigger();
                return t.shown(W::Letters);
            },
            [](Tour &t) { t.close(W::Letters); } },
        { u"phonetics"_s, {},
            [](Tour &t) {
                t.main.N6->trigger();
                // Phonetics opens through N6 but is checked, and closed, under the same Letters
                // window id.
                return t.shown(W::Letters);
            },
            [](Tour &t) { t.close(W::Letters); } },
        { u"keyboard-game"_s, {}, [](Tour &t) { return t.keyboardGame(); },
            [](Tour &t) { t.close(W::KeyboardGame); } },
        { u"edition-choice"_s, {},
            [](Tour &t) -> QWidget * {
                // timer_banben was stopped in runTour, so its handler is called directly here; the
                // choice window is hidden afterwards, not closed.
                t.main.timer_banbenTimer();
                QWidget *choice = t.main.frmjcsz();
                return choice && choice->isVisible() ? choice : nullptr;
            },
            [](Tour &t) {
                if (QWidget *choice = t.main.frmjcsz())
                    choice->hide();
            } },
    };
    return list;
}

} // namespace

QStringList tourNames()
{
    QStringList names;
    for (const Step &step : steps())
        names << step.name;
    return names;
}

bool isBlank(const QImage &image)
{
    // A null or empty image counts as blank.
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return true;
    // After conversion to ARGB32, each scan line can be read as QRgb values. The image is blank
    // only if every pixel equals the top-left one; the first different pixel returns false.
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (line[x] != first)
                return false;
    }
    return true;
}

TourResult runTour(const TourOptions &options)
{
    TourResult result;
    // A window's failure must fail its step, not be logged away.
    guardsRethrow() = true;
    LoggedDialogs dialogs;
    // LoggedDialogs becomes the current Dialogs for the whole run and is unset again before every
    // return.
    Dialogs::setCurrent(&dialogs);

    AudioEngine engine(AudioEngine::Backend::Null);
    SharedSound sound(engine);
    WordBookStore books;
    // Dialogs::current() is the LoggedDialogs set just above.
    Services services { engine, sound, Dialogs::current(), books, nullptr, {} };

    // An empty program folder falls back to a default ContentRoot.
    const ContentRoot shipped = options.program.isEmpty() ? ContentRoot() : ContentRoot(options.program);
    QTemporaryDir copy;
    // If the copy fails, the result holds a single content failure and no step runs.
    if (!copy.isValid() || !copyContent(shipped.programFolder() + u"Data"_s, copy.filePath(u"Data"_s))) {
        result.failed << u"content: cannot copy "_s + shipped.programFolder() + u"Data"_s;
        Dialogs::setCurrent(nullptr);
        return result;
    }
    // The trailing slash matches the way programFolder() is joined directly to "Data" above.
    const ContentRoot root(copy.path() + u'/');
    {
        // The window lives in its own scope, so it is destroyed before the dialogs are unset and
        // before the temporary copy, declared earlier, is removed.
        Tfrm_Main main(root, services, shellAudioOf(services), programWindows());
        // The edition choice would wait for a click: the tour loads its
        // edition itself and photographs the choice at the end.
        main.timer_banben.stop();
        // Modal windows are shown without blocking, so each step's open call returns.
        main.showModal = [](QWidget *window) { window->show(); };
        main.createSecondaryWindows();
        // The window state is cleared before resizing, so the size from --size is the one
        // photographed.
        main.setWindowState(Qt::WindowNoState);
        main.resize(options.mainSize);
        main.show();
        main.loadbanben(options.edition);
        Tour tour { main, dialogs };
        tour.chooseUnit();
        settle(300);
        QDir().mkpath(options.outDir);
        for (const Step &step : steps()) {
            if (!options.only.isEmpty() && !options.only.contains(step.name))
                continue;
            // Only steps with a later id that the registry reports as unavailable are skipped; all
            // others run.
            if (step.later && !main.registry().isAvailable(*step.later)) {
                result.skipped << step.name;
                continue;
            }
            QString failure;
            try {
                QWidget *window = step.open(tour);
                // Every step waits 250 ms after open, even when no window came back.
                settle(250);
                if (!window) {
                    failure = u"the window did not open"_s;
                } else {
                    // grab renders the widget into a pixmap, which also works on the offscreen
                    // platform.
                    const QImage picture = window->grab().toImage();
                    const QString file = QDir(options.outDir).filePath(step.name + u".png"_s);
                    if (isBlank(picture))
                        failure = u"the picture is blank"_s;
                    else if (!picture.save(file))
                        failure = u"cannot write "_s + file;
                    else
                        result.saved << step.name;
                }
                // close runs after a blank or unwritable picture too, but not when open or grab
                // throws.
                if (step.close) {
                    step.close(tour);
                    settle(50);
                }
            } catch (const std::exception &e) {
                // The exception's text becomes the failure; that step's close is skipped.
                failure = QString::fromUtf8(e.what());
            }
            // Each failure is recorded as "name: reason".
            if (!failure.isEmpty())
                result.failed << step.name + u": "_s + failure;
        }
    }
    Dialogs::setCurrent(nullptr);
    return result;
}

} // namespace qb::tour
