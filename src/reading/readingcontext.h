#pragma once

#include "content/contentpaths.h"
#include "content/settings.h"

#include <QByteArray>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

namespace qb
{

/// What the point-reading window takes from the main window's globals. The
/// shell fills it from its own globals; tests fill it by hand, so the window
/// runs without a main window.
struct ReadingContext {
    ContentRoot root;
    /// CurEdition, CurGBegin, GradeStart, BookPages, BookWidth, BookHeight and
    /// the settings file with the page label lists.
    EditionSettings settings;
    int CurBookNo = 0;
    /// The main window's `SharedStream`; the window uses a buffer of its own when null.
    QByteArray *SharedStream = nullptr;
    bool RecordAvailable = false;
    /// The application title that the caption begins with.
    QString applicationTitle = QStringLiteral("Quillbrook");
    /// The screen the window fills; empty: the primary screen.
    QRect screen;
    /// Hidden while the window is shown.
    QPointer<QWidget> mainWindow;
    /// Brings the main window back when the window closes (the shell undoes
    /// its off-screen move here); unset: it is shown and raised.
    std::function<void()> restoreMainWindow;
};

} // namespace qb
