// The window registry: preconditions before anything changes, the main
// window's rule per opening route, and who owns the windows.
#include "reading/readingwindows.h"
#include "reading/tfrm_lessonclick.h"
#include "scripteddialogs.h"
#include "session/session.h"
#include "shell/offscreen.h"
#include "shell/windowregistry.h"
#include "testservices.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace qb;

namespace
{

// Each test gets a shown 800x600 main window with a panel child filling it, which is where
// embedded windows are parented. `made` logs every successful factory call as the factory name
// plus args.name, so tests can count how often a window was really built. Setting failCreation
// makes every factory throw before it logs anything.
struct RegistryFixture : ::testing::Test {
    test::ScriptedDialogs dialogs;
    test::TestServices services;
    Session session;
    QWidget main;
    QWidget *panel = new QWidget(&main);
    QStringList made;
    bool failCreation = false;

    // The closure captures this, so failCreation and made are read when the registry calls it, not
    // when it is built. With a parent it makes a plain child widget, and without one a top-level
    // Qt::Window. The object name is the factory name.
    WindowFactory factory(const QString &name)
    {
        return [this, name](Session &, Services &, const OpenArgs &args, QWidget *parent) -> QWidget * {
            if (failCreation)
                throw std::runtime_error("cannot be made");
            made << name + args.name;
            auto *window = new QWidget(parent, parent ? Qt::Widget : Qt::Window);
            window->setObjectName(name);
            return window;
        };
    }

    // Six ids get test factories. KeyboardGame gets none, which is what the refused-opening test
    // relies on. showModal is replaced by a plain show(), so opening a modal window returns at
    // once instead of waiting on it.
    std::unique_ptr<WindowRegistry> registry()
    {
        WindowFactories factories;
        for (const auto &[id, name] :
            { std::pair { WindowId::SentencePractice, u"sentences"_s },
                std::pair { WindowId::WordOrder, u"wordOrder"_s },
                std::pair { WindowId::WordTable, u"table"_s }, std::pair { WindowId::NewWordBook, u"book"_s },
                std::pair { WindowId::NewWordPractice, u"practice"_s },
                std::pair { WindowId::PointReading, u"reading"_s } })
            factories.add(id, factory(name));
        auto r = std::make_unique<WindowRegistry>(
            &main, panel, session, services.services, std::move(factories));
        r->showModal = [](QWidget *w) { w->show(); };
        return r;
    }

    // The panel is sized before show, so the embedded window's expected geometry, panel->rect(),
    // is 800x600 in every test.
    RegistryFixture()
    {
        main.setGeometry(100, 100, 800, 600);
        panel->setGeometry(0, 0, 800, 600);
        main.show();
    }
};

} // namespace

TEST_F(RegistryFixture, ARefusedOrFailedOpeningLeavesTheEmbeddedWindowAsItWas)
{
    auto r = registry();
    ASSERT_TRUE(r->open(WindowId::SentencePractice));
    QPointer<QWidget> sentences = r->window(WindowId::SentencePractice);
    ASSERT_TRUE(sentences && sentences->isVisible());
    EXPECT_EQ(sentences->parentWidget(), panel);
    EXPECT_EQ(sentences->geometry(), panel->rect());

    // A precondition that returns false makes open return false before anything is created or
    // hidden.
    r->setPrecondition(WindowId::WordOrder, [] { return false; });
    EXPECT_FALSE(r->open(WindowId::WordOrder));
    EXPECT_TRUE(sentences && sentences->isVisible());

    // An empty function clears the precondition, so only failCreation decides the next attempt.
    r->setPrecondition(WindowId::WordOrder, {});
    failCreation = true;
    EXPECT_THROW(r->open(WindowId::WordOrder), std::runtime_error); // tests see the bug
    EXPECT_TRUE(sentences && sentences->isVisible());
    // made still holds only the first opening, because the throwing factory never reached its log
    // line.
    EXPECT_EQ(made, QStringList { u"sentences"_s });

    // A window that cannot exist here is refused the same way.
    EXPECT_FALSE(r->open(WindowId::KeyboardGame));
    EXPECT_TRUE(sentences && sentences->isVisible());

    failCreation = false;
    ASSERT_TRUE(r->open(WindowId::WordOrder));
    // The replaced window is only scheduled for deletion, so pending DeferredDelete events are
    // flushed before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sentences.isNull()); // made at each opening, freed when replaced
    EXPECT_TRUE(r->window(WindowId::WordOrder)->isVisible());
}

TEST_F(RegistryFixture, SeparateWindowsMoveTheMainWindowAndBringItBack)
{
    auto r = registry();
    const int left = main.x();
    ASSERT_TRUE(r->open(WindowId::WordTable));
    QWidget *table = r->window(WindowId::WordTable);
    // Either check passes: the main window is reported off screen, or its x is exactly
    // OffScreenLeft of the old left edge by OffScreenDistance.
    EXPECT_TRUE(IsOffScreen(&main) || main.x() == OffScreenLeft(left, OffScreenDistance));
    // Opening it again while it is shown moves nothing twice.
    ASSERT_TRUE(r->open(WindowId::WordTable));
    EXPECT_EQ(r->window(WindowId::WordTable), table);
    table->close();
    EXPECT_FALSE(IsOffScreen(&main));
    EXPECT_EQ(main.x(), left);
    EXPECT_TRUE(main.isVisible());

    // Kept between openings: the same window comes back.
    ASSERT_TRUE(r->open(WindowId::WordTable));
    EXPECT_EQ(r->window(WindowId::WordTable), table);
    table->close();
    // Reopening reuses the kept window, so the factory ran once over two openings.
    EXPECT_EQ(made.count(u"table"_s), 1);
}

TEST_F(RegistryFixture, PracticeFromTheBookHidesTheBookAndLeavesTheMainWindowHidden)
{
    auto r = registry();
    ASSERT_TRUE(r->open(WindowId::NewWordBook));
    QWidget *book = r->window(WindowId::NewWordBook);
    // Opening the book hides the main window outright rather than moving it off screen.
    EXPECT_FALSE(main.isVisible());

    OpenArgs args;
    args.opener = book;
    // Passing the book as opener chooses the from-book route. The book is hidden, and the main
    // window stays hidden without being moved.
    ASSERT_TRUE(r->open(WindowId::NewWordPractice, args));
    QWidget *practice = r->window(WindowId::NewWordPractice);
    EXPECT_FALSE(book->isVisible());
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(IsOffScreen(&main));

    practice->close();
    EXPECT_TRUE(book->isVisible());
    EXPECT_FALSE(main.isVisible());
    book->close();
    EXPECT_TRUE(main.isVisible());

    // From the menu the same window moves the main window by the practice rule.
    const int left = main.x();
    ASSERT_TRUE(r->open(WindowId::NewWordPractice));
    // Opened without an opener, the practice window follows the menu route and moves the main
    // window by OffScreenDistancePractice.
    EXPECT_TRUE(IsOffScreen(&main) || main.x() == OffScreenLeft(left, OffScreenDistancePractice));
    practice->close();
    EXPECT_EQ(main.x(), left);
}

// Point-reading hides itself for a moment when it leaves or enters full
// screen; the main window stays away until the window really closes.
TEST_F(RegistryFixture, PointReadingInAndOutOfFullScreenKeepsTheMainWindowAway)
{
    // The real reading factories are registered here in place of the test ones, so the window
    // opened is an actual Tfrm_LessonClick.
    WindowFactories factories;
    addReadingWindows(factories);
    WindowRegistry r(&main, panel, session, services.services, std::move(factories));
    const int left = main.x();
    ASSERT_TRUE(r.open(WindowId::PointReading));
    auto *reading = qobject_cast<Tfrm_LessonClick *>(r.window(WindowId::PointReading));
    ASSERT_NE(reading, nullptr);
    ASSERT_TRUE(IsOffScreen(&main));

    // The first call enters full screen and the second leaves it. Each time the window ends up
    // visible again, and the main window stays off screen throughout.
    reading->btnfullClick();
    EXPECT_TRUE(reading->isVisible());
    EXPECT_TRUE(IsOffScreen(&main));
    reading->btnfullClick();
    EXPECT_TRUE(reading->isVisible());
    EXPECT_TRUE(IsOffScreen(&main));

    reading->close();
    EXPECT_FALSE(IsOffScreen(&main));
    EXPECT_EQ(main.x(), left);
    EXPECT_TRUE(main.isVisible());
}

TEST_F(RegistryFixture, TheRegistryFreesTheWindowsItKeeps)
{
    auto r = registry();
    ASSERT_TRUE(r->open(WindowId::WordTable));
    ASSERT_TRUE(r->open(WindowId::PointReading));
    QPointer<QWidget> table = r->window(WindowId::WordTable);
    QPointer<QWidget> reading = r->window(WindowId::PointReading);
    reading->close();
    // Closing the point-reading window leads to its deletion once deferred deletes run. The kept
    // word table survives until the registry itself is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reading.isNull());
    EXPECT_FALSE(table.isNull());
    r.reset();
    EXPECT_TRUE(table.isNull());
}
