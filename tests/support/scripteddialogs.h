#pragma once

#include "session/dialogs.h"

#include <QList>
#include <QStringList>

namespace qb::test
{

/// Records every box and answers from a script; installs itself for its lifetime.
class ScriptedDialogs final : public Dialogs
{
public:
    struct Box {
        QString caption;
        QString text;
        BoxIcon icon;
        BoxButtons buttons;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    BoxAnswer message(QWidget *parent, const QString &caption, const QString &text, BoxIcon icon,
        BoxButtons buttons) override;
    QString saveFileName(
        QWidget *parent, const QString &title, const QString &filter, const QString &defaultSuffix) override;

    QList<Box> boxes; ///< every box shown, in order
    QList<BoxAnswer> answers; ///< taken from the front; Ok/No when empty
    QStringList saveNames; ///< answers for save dialogs; "" = cancel
    QStringList saveTitles; ///< titles of the save dialogs shown
};

} // namespace qb::test
