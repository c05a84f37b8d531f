#pragma once

#include "practice/answerjudge.h"
#include "session/typingkeys.h"
#include "sound/audioengine.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace qb
{

struct Session;
struct Services;
class ClickLabel;

/// "单词拼写": the unit's words one by one, said in Chinese or English with
/// the meaning shown, typed by the child. Every judgement is counted in the
/// word's record, and the fourth miss in a row puts the word into the
/// new-word book. Embedded in the main window's content panel and made anew
/// for each opening.
class Tfrm_WordPinXie : public QWidget
{
    Q_OBJECT
public:
    /// The pause between a right answer and the next word (key release and "判断").
    static constexpr int PauseMs = 1500;

    Tfrm_WordPinXie(Session &session, Services &services, QWidget *parent = nullptr);
    ~Tfrm_WordPinXie() override;

    /// Run by the first showing: help line on, layout, the first word.
    void FormShow();
    void ShowSpellWord(int index);
    /// A key released in `txtword`.
    void SpellKeyUp(int key);
    /// Judges what is typed. `way` is Enter (no pause) or Button (pause).
    void JudgeSpelling(JudgeWay way);

    void btnfavClick();
    void btn_wordsndClick();
    void btnhintClick();
    void Timer1Timer();
    void timhintTimer();
    void tim_hintTimer();
    void timpdTimer();
    /// The end of the pause after a right answer: the next word.
    void timnextTimer();

    int wordCount() const { return int(m_english.size()); }
    /// The attempt counter (the Tag of `txtword`).
    int attempts() const { return m_attempts; }
    /// True during the pause after a right answer; nothing is judged then.
    bool pausing() const { return timnext.isActive(); }

    int SpellIndex = 0;
    int Timer1Tag = 0;
    AudioHandle KeyClickHandle = 0;

    QLabel *lblchinese = nullptr;
    QLabel *lblstate = nullptr;
    QToolButton *btn_wordsnd = nullptr;
    QWidget *pnlchoice = nullptr;
    QRadioButton *rb_chinese = nullptr;
    QRadioButton *rb_english = nullptr;
    ClickLabel *Label1 = nullptr;
    ClickLabel *Label2 = nullptr;
    QPushButton *btnhint = nullptr;
    QToolButton *btninfohint = nullptr;
    QLabel *lblinfohint = nullptr;
    QLabel *lblwordhint = nullptr;
    int lblwordhintTag = 0; ///< the answer label's full height
    QLabel *lblinfo = nullptr;
    QLineEdit *txtword = nullptr;
    QLabel *imgwrong = nullptr;
    QPushButton *btnfav = nullptr;
    QPushButton *btnclear = nullptr;
    QPushButton *btnjudge = nullptr;
    QPushButton *btnexit = nullptr;

    QTimer Timer1;
    QTimer timhint;
    QTimer tim_hint;
    QTimer timpd;
    QTimer timnext;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void right(bool pause);
    void wrong(JudgeWay way);
    void layOut();
    void placeSayButton();
    void endPause();
    QString currentWord() const;

    Session &m_g;
    Services &m_services;
    bool m_shown = false;
    int m_attempts = 0;
    TypingKeys m_typingKeys;
    QString m_book;
    QStringList m_english;
    QStringList m_chinese;
    QList<int> m_positions;
};

} // namespace qb
