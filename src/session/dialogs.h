#pragma once

#include <QString>

class QWidget;

namespace qb
{

enum class BoxIcon { None, Information, Question, Warning, Error };
enum class BoxButtons { Ok, YesNo, OkCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No };

/// Every message box and file dialog of the program goes through this
/// interface, so that tests can record what the child would see and answer it.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual BoxAnswer message(
        QWidget *parent, const QString &caption, const QString &text, BoxIcon icon, BoxButtons buttons)
        = 0;

    /// A save dialog; an empty result means the user cancelled.
    virtual QString saveFileName(
        QWidget *parent, const QString &title, const QString &filter, const QString &defaultSuffix)
        = 0;

    void information(QWidget *parent, const QString &caption, const QString &text);
    void error(QWidget *parent, const QString &caption, const QString &text);
    bool askYesNo(QWidget *parent, const QString &caption, const QString &text);
    bool askOkCancel(QWidget *parent, const QString &caption, const QString &text);

    /// The dialogs in use; a QtDialogs unless a test installed its own.
    static Dialogs &current();
    /// Installs `dialogs` (not owned); nullptr restores the Qt implementation.
    static void setCurrent(Dialogs *dialogs);
};

/// The real dialogs: QMessageBox and QFileDialog.
class QtDialogs final : public Dialogs
{
public:
    BoxAnswer message(QWidget *parent, const QString &caption, const QString &text, BoxIcon icon,
        BoxButtons buttons) override;
    QString saveFileName(
        QWidget *parent, const QString &title, const QString &filter, const QString &defaultSuffix) override;
};

} // namespace qb
