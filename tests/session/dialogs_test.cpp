#include "session/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

/// Shows a real box through the Qt dialogs; a zero-time timer, which runs
/// inside the box's own loop, reads its buttons and presses the one captioned
/// `press`.
struct Shown {
    QStringList captions;
    qb::BoxAnswer answer;
};

Shown showAndPress(qb::BoxButtons buttons, const QString &press)
{
    Shown shown;
    QTimer::singleShot(0, [&] {
        QMessageBox *box = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *shownBox = qobject_cast<QMessageBox *>(widget); shownBox && shownBox->isVisible())
                box = shownBox;
        ASSERT_NE(box, nullptr) << "no box is shown"; // exec() then never returns: the test times out
        QAbstractButton *target = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            shown.captions.append(button->text());
            if (button->text() == press)
                target = button;
        }
        // Leave the box in any case, so that a failing test does not hang.
        if (target)
            target->click();
        else
            box->reject();
    });
    qb::QtDialogs dialogs;
    shown.answer
        = dialogs.message(nullptr, u"说明！"_s, u"点击“是”按钮继续。"_s, qb::BoxIcon::Question, buttons);
    shown.captions.sort();
    return shown;
}

TEST(QtDialogs, TheButtonsSpeakChineseAndAnswerAsPressed)
{
    const struct {
        qb::BoxButtons buttons;
        QStringList captions; // sorted
        QString press;
        qb::BoxAnswer answer;
    } cases[] = {
        { qb::BoxButtons::YesNo, { u"否"_s, u"是"_s }, u"是"_s, qb::BoxAnswer::Yes },
        { qb::BoxButtons::YesNo, { u"否"_s, u"是"_s }, u"否"_s, qb::BoxAnswer::No },
        { qb::BoxButtons::OkCancel, { u"取消"_s, u"确定"_s }, u"取消"_s, qb::BoxAnswer::Cancel },
        { qb::BoxButtons::Ok, { u"确定"_s }, u"确定"_s, qb::BoxAnswer::Ok },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.press.toStdString());
        QStringList expected = c.captions;
        expected.sort();
        const Shown shown = showAndPress(c.buttons, c.press);
        EXPECT_EQ(shown.captions, expected);
        EXPECT_EQ(shown.answer, c.answer);
    }
}

} // namespace
