#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace qb::tour
{

struct TourOptions {
    /// The program folder, holding Data/ (the program's own when empty).
    QString program;
    /// Where the pictures go.
    QString outDir;
    /// The edition loaded in place of the edition choice.
    QString edition = QStringLiteral("PQ");
    /// Only these pictures (names without ".png"); all when empty.
    QStringList only;
    /// The main window's size; separate windows keep their own.
    QSize mainSize { 1366, 768 };
};

struct TourResult {
    QStringList saved; ///< names of the pictures written
    QStringList skipped; ///< windows this build does not have yet
    QStringList failed; ///< "name: reason"
};

/// Starts the main window as the program does, opens every window the way a
/// child reaches it and saves one picture per window. Needs a QApplication.
TourResult runTour(const TourOptions &options);

/// The names of the pictures, in tour order, with the windows they need.
QStringList tourNames();

/// True when a picture has no content: empty, or every pixel the same colour.
bool isBlank(const QImage &image);

} // namespace qb::tour
