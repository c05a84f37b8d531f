#pragma once

#include "cataloguetree.h"
#include "content/catalogue.h"
#include "wordsearch.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace qb
{

struct Session;
struct Services;
class ClickLabel;
class VoiceRecorder;

/// "单词表": the words of one unit in a table beside the window's own copy of
/// the catalogue; a click says the word and shows it large, and a word can
/// be looked up among all volumes of the edition. A separate window, kept
/// between openings; the tree is built on the first showing.
class Tfrmdcb : public QWidget
{
    Q_OBJECT
public:
    enum Column { ColNumber, ColWord, ColMeaning, ColPhonetic, ColumnCount };

    Tfrmdcb(Session &session, Services &services, TreeImages treeImages = {}, QWidget *parent = nullptr);
    ~Tfrmdcb() override;

    /// Every showing: on the first the tree and the first unit, then the
    /// search box is cleared and row 0 selected.
    void FormShow();
    /// A unit node fills the list; other nodes change nothing.
    void tv_muluChange();
    /// Row selected: the word is said and shown.
    void lv_shengciSelect(int row);
    /// Row clicked: as selected, and the search starts afresh.
    void lv_shengciClick(int row);
    /// `txtword` or `lblyinbiao` clicked: the shown word is said.
    void txtwordClick();
    /// Enter in the search box or "查找": the first hit, or the next one
    /// when the same text is looked up again.
    void findWord();

    bool treeBuilt() const { return m_treeBuilt; }
    const WordSearchIndex &searchIndex() const { return m_index; }
    /// Builds the search index now if it is not built (also done by the first search).
    void buildSearchIndex();

    QLabel *lblinfo = nullptr;
    QTreeWidget *tv_mulu = nullptr;
    QTableWidget *lv_shengci = nullptr;
    /// The panel beside the list: the shown word, the search and the recorder.
    QWidget *pnlword = nullptr;
    ClickLabel *txtword = nullptr;
    ClickLabel *lblyinbiao = nullptr;
    QLineEdit *txtwordfind = nullptr;
    QPushButton *CnSpeedButton1 = nullptr;
    VoiceRecorder *pnl_rec = nullptr;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList(const QString &book, const QString &unitKey);
    void fitColumns();
    void fitSide();
    void showWord(const QString &word);
    void fitWordFont();
    void showHit();
    void sayWord(const QString &word);

    Session &m_g;
    Services &m_services;
    TreeImages m_treeImages;
    Catalogue m_catalogue;
    bool m_treeBuilt = false;
    WordSearchIndex m_index;
    QString m_query;
    QList<WordSearchEntry> m_hits;
    int m_hit = -1;
    /// The row whose selection has just said the word, so that the click
    /// that selected it does not say it twice.
    int m_saidRow = -1;
};

} // namespace qb
