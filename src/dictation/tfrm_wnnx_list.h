#pragma once

#include "content/wordbookdocument.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace qb
{

struct Session;
struct Services;

/// "单词听写－－单词列表": the words of the dictation just finished, with the
/// typed answers and their judgement, from which ticked words go into the
/// new-word book. Only the `Fav` flag is ever written; the practice counters
/// stay as they are.
class Tfrm_wnnx_list : public QWidget
{
    Q_OBJECT
public:
    /// Columns of lv_wordlist.
    enum Column {
        ColCheck,
        ColNumber,
        ColWord,
        ColMeaning,
        ColAnswer,
        ColJudgement,
        ColPosition,
        ColumnCount
    };

    Tfrm_wnnx_list(Session &globals, Services &services, QWidget *parent = nullptr);

    /// Fills the list from the unit's words and TypedAnswers (empty for paper
    /// dictation), places the window at `topLeft`, sized as FormShow says, and shows it.
    void showResults(const QPoint &topLeft);
    /// Lists the words again (FormShow); showResults calls it.
    void FormShow();

    void lv_wordlistClick(int row);
    /// "选择全部": ticks all rows, or clears them all when unchecked.
    void chkallClick(bool checked);
    /// "将选中单词加入生词本".
    void btnaddwordClick();

    bool isTyped() const { return m_typed; }
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    /// The "×" rows.
    int wrongCount() const;

    QLabel *lbltotal = nullptr;
    QCheckBox *chkall = nullptr;
    QPushButton *btnaddword = nullptr;
    QTableWidget *lv_wordlist = nullptr;
    QStatusBar *StatusBar1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitColumns();
    void addRow(int row);

    Session &m_g;
    Services &m_services;
    /// The word book the list was filled from; its positions address it.
    QString m_bookPath;
    bool m_typed = false;
};

} // namespace qb
