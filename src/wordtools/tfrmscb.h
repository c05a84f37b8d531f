#pragma once

#include "newwordrows.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace qb
{

struct Session;
struct Services;

/// "生词本": the words of one volume that are in the new-word book, with
/// their practice count and success rate; starts the new-word practice of
/// that volume. A separate window kept between openings; the main window is
/// hidden while it is open.
class Tfrmscb : public QWidget
{
    Q_OBJECT
public:
    enum Column {
        ColCheck,
        ColNumber,
        ColWord,
        ColMeaning,
        ColPhonetic,
        ColCount,
        ColRate,
        ColId,
        ColumnCount
    };

    Tfrmscb(Session &session, Services &services, QWidget *parent = nullptr);

    /// Every showing: the first volume's list.
    void FormShow();
    /// A volume chosen: its list.
    void Rb_danyuanClick(int index);
    void FillNewWordList(const QString &book);
    void lv_shengciSelect(int row);
    /// A click on a selected row toggles its check box.
    void lv_shengciClick(int row);
    void chkallClick(bool checked);
    /// "进入生词练习".
    void btnjudgeClick();
    /// "删除所选生词": the words leave the book (Fav emptied).
    void btnclearClick();
    /// "删除练习记录": the words' counters are emptied.
    void CnSpeedButton1Click();

    /// The volumes of the edition, in book-number order from 1.
    QStringList volumeNames() const;
    /// The chosen volume's index (book number − 1), or -1.
    int chosenVolume() const;
    QString bookPath(int index) const;
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);

    void setVisible(bool visible) override;

    QLabel *lblml = nullptr;
    QGroupBox *Rb_danyuan = nullptr;
    QList<QRadioButton *> volumeButtons;
    QCheckBox *chkall = nullptr;
    QPushButton *btnjudge = nullptr;
    QPushButton *btnclear = nullptr;
    QPushButton *CnSpeedButton1 = nullptr;
    QTableWidget *lv_shengci = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Removal { Words, Records };
    void remove(Removal removal);
    QList<int> targetRows() const;
    void fitColumns();

    Session &m_g;
    Services &m_services;
    /// The book the list shows, and its rows.
    QString m_book;
    QList<NewWordRow> m_rows;
};

} // namespace qb
