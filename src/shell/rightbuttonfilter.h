#pragma once

#include <QObject>

namespace qb
{

/// Drops every right-button press, release and double click of the whole
/// application, and every context menu request, so no window (the movie
/// player in particular) ever opens a context menu.
class RightButtonFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// Installs one filter on the application (once; later calls do nothing).
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace qb
