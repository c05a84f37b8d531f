/*
 * Sends every message box and save dialog through a replaceable Dialogs object. current() returns
 * the installed object, or else a function-local QtDialogs. information, error and the two ask
 * calls all go through message with a fixed icon and button set. QtDialogs shows a QMessageBox or
 * a QFileDialog with Chinese captions and maps the pressed button back to a BoxAnswer.
 */
#include "dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{
// Not owned; setCurrent sets it, and current reads it on every call.
Dialogs *installed = nullptr;
} // namespace

Dialogs &Dialogs::current()
{
    // Built on first use and kept until the program exits.
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

void Dialogs::setCurrent(Dialogs *dialogs) { installed = dialogs; }

void Dialogs::information(QWidget *parent, const QString &caption, const QString &text)
{
    message(parent, caption, text, BoxIcon::Information, BoxButtons::Ok);
}

void Dialogs::error(QWidget *parent, const QString &caption, const QString &text)
{
    message(parent, caption, text, BoxIcon::Error, BoxButtons::Ok);
}

bool Dialogs::askYesNo(QWidget *parent, const QString &caption, const QString &text)
{
    // Closing the box without pressing Yes counts as No.
    return message(parent, caption, text, BoxIcon::Question, BoxButtons::YesNo) == BoxAnswer::Yes;
}

bool Dialogs::askOkCancel(QWidget *parent, const QString &caption, const QString &text)
{
    // Only BoxAnswer::Ok counts as agreement.
    return message(parent, caption, text, BoxIcon::Question, BoxButtons::OkCancel) == BoxAnswer::Ok;
}

BoxAnswer QtDialogs::message(
    QWidget *parent, const QString &caption, const QString &text, BoxIcon icon, BoxButtons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    // The texts use "\r" for line breaks, as the content authors wrote them.
    QString shown = text;
    // Example: "A\r\r\rB" shows as A, two blank lines, then B.
    shown.replace(u'\r', u'\n');
    box.setText(shown);
    switch (icon) {
    case BoxIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case BoxIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case BoxIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case BoxIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case BoxIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case BoxButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case BoxButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case BoxButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    // The texts tell the child to click "是" or "确定"; the buttons must say so
    // whether or not Qt's own translations are installed.
    const struct {
        QMessageBox::StandardButton button;
        QString text;
    } captions[] = {
        { QMessageBox::Yes, u"是"_s },
        { QMessageBox::No, u"否"_s },
        { QMessageBox::Ok, u"确定"_s },
        { QMessageBox::Cancel, u"取消"_s },
    };
    // box.button returns null for a button that is not on this box, so only the shown buttons are
    // relabelled.
    for (const auto &caption : captions)
        if (QAbstractButton *button = box.button(caption.button))
            button->setText(caption.text);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return BoxAnswer::Yes;
    case QMessageBox::No:
        return BoxAnswer::No;
    case QMessageBox::Cancel:
        return BoxAnswer::Cancel;
    // Ok and any result not matched above land here: a Yes/No box answers No, and every other box
    // answers Ok.
    default:
        return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
    }
}

QString QtDialogs::saveFileName(
    QWidget *parent, const QString &title, const QString &filter, const QString &defaultSuffix)
{
    // The empty directory leaves the starting folder to QFileDialog.
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // Qt's own dialog (used when the desktop offers none) in Chinese too.
    dialog.setLabelText(QFileDialog::LookIn, u"保存在："_s);
    dialog.setLabelText(QFileDialog::FileName, u"文件名："_s);
    dialog.setLabelText(QFileDialog::FileType, u"保存类型："_s);
    dialog.setLabelText(QFileDialog::Accept, u"保存"_s);
    dialog.setLabelText(QFileDialog::Reject, u"取消"_s);
    // Cancelling, or accepting with no file selected, returns an empty string, which the interface
    // treats as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace qb
