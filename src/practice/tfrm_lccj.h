#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace qb
{

struct Session;
struct Services;
class ClickLabel;

/// The text that is built and compared: trimmed, every run of spaces one
/// space, so that each word of it is one button.
QString wordOrderAnswer(const QString &sentence);

/// The words of an answer, one per button, in the order given.
QStringList wordOrderWords(const QString &answer);

/// How `text` breaks into lines `width` pixels wide in `font`: the number of
/// lines and the number of characters of the last one.
struct LineBreaks {
    int lines = 1;
    int lastLineLength = 0;
};
LineBreaks measureLines(const QString &text, const QFont &font, int width);

/// "连词成句": the unit's sentences from the word-order pool (the main
/// window builds it into the session before each opening), one at a time,
/// as shuffled word buttons that the child clicks in order. A pass ends with
/// a summary; the wrong sentences are redone, pass after pass, until none is
/// wrong. Embedded in the content panel, made at each opening; writes no
/// record.
///
/// The right answer's pause is driven by tmr_rightTimer, which tests call.
class Tfrm_lccj : public QWidget
{
    Q_OBJECT
public:
    Tfrm_lccj(Session &session, Services &services, QWidget *parent = nullptr);
    ~Tfrm_lccj() override;

    /// The first pass over the whole pool (on show).
    void FormShow();

    // Handlers, under the names of their controls.
    void wordClick(QPushButton *button);
    void btn_chongzuoClick();
    void Image1Click();
    void btn_nextClick();
    void tmr_rightTimer();

    int questionNumber() const { return m_number; }
    int passSize() const { return m_passSize; }
    int wrongCount() const { return m_wrongCount; }
    bool isRedo() const { return m_redo; }
    /// Pool indices of the pass being played (redo passes) and of the
    /// sentences missed so far in this pass.
    const QStringList &redoList() const { return m_redoList; }
    const QStringList &wrongList() const { return m_wrongList; }
    /// Pool index of the sentence on show, or -1.
    int sentenceIndex() const;
    QString answer() const { return m_answer; }
    /// The word buttons of the question on show, in their shuffled order.
    const QList<QPushButton *> &wordButtons() const { return m_buttons; }
    /// Whether the pool had no sentence to build.
    bool isEmptyPool() const;
    void seed(quint32 value) { m_random.seed(value); }

    static constexpr int RightPauseMs = 700;

    QWidget *pnl_top = nullptr;
    QLabel *lbl_wordstate = nullptr;
    QLabel *lbl_juzi = nullptr;
    QLabel *lbl_juzi_underline = nullptr;
    QLabel *img_judge = nullptr;
    QWidget *pnl_choice = nullptr;
    ClickLabel *Image1 = nullptr;
    QLabel *lbl_key = nullptr;
    QWidget *pnl_main = nullptr;
    QWidget *gly_choice = nullptr;
    QWidget *pnl_bottom = nullptr;
    QPushButton *btn_chongzuo = nullptr;
    QPushButton *btn_next = nullptr;
    QTimer tmr_right;

Q_SIGNALS:
    void soundPlayed(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void layoutControls();
    void layoutSentence();
    /// Sizes the word buttons and lays them out so that all rows fit the area.
    void fitWordButtons();
    /// Lays the word buttons out in rows; returns the height they take.
    int flowButtons();
    void showSentence();
    void judge();
    void nextQuestion();
    void endOfPass();
    void startRedo();
    void play(const QString &fileName);

    Session &m_session;
    Services &m_services;
    QRandomGenerator m_random;
    bool m_shown = false;

    int m_number = 1;
    int m_passSize = 0;
    int m_wrongCount = 0;
    bool m_redo = false;
    QStringList m_redoList;
    QStringList m_wrongList;
    QString m_answer;
    QList<QPushButton *> m_buttons;
};

} // namespace qb
