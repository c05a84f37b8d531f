/*
 * Stands in for the program's dialogs in tests: it is the current Dialogs for its lifetime,
 * records each box and save request, and answers from scripted queues.
 */
#include "scripteddialogs.h"

namespace qb::test
{

ScriptedDialogs::ScriptedDialogs() { Dialogs::setCurrent(this); }

ScriptedDialogs::~ScriptedDialogs() { Dialogs::setCurrent(nullptr); }

BoxAnswer ScriptedDialogs::message(
    QWidget *, const QString &caption, const QString &text, BoxIcon icon, BoxButtons buttons)
{
    boxes.append({ caption, text, icon, buttons });
    if (!answers.isEmpty())
        return answers.takeFirst();
    // With the script used up, a Yes/No box gets No and any other box gets Ok.
    return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
}

QString ScriptedDialogs::saveFileName(QWidget *, const QString &title, const QString &, const QString &)
{
    saveTitles.append(title);
    return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
}

} // namespace qb::test
