#pragma once

#include "session/windows.h"

#include <QStringList>
#include <QWidget>

class QPushButton;
class QTableWidget;

namespace qb
{

struct Session;
struct Services;

/// "错词情况统计": the words missed in the volume test that is open, with how
/// often each was missed. A click plays the word; a button puts the listed
/// words into the volume's new-word book. The list is read from the training
/// window each time this window is shown or asked for again.
class Tfrmcuoci : public QWidget, public ReopenedWindow
{
    Q_OBJECT
public:
    /// Columns of LVmodify.
    enum Column { ColBlank, ColNumber, ColWord, ColCount, ColSound, ColumnCount };

    Tfrmcuoci(Session &session, Services &services, QWidget *parent = nullptr);

    /// Rebuilds the list from the training window's tally.
    void FormShow();
    /// A "btncuoci" while the list is shown rebuilds it.
    void reopen(const OpenArgs &args) override;
    /// Plays the word of `row`; -1 (no row) does nothing.
    void LVmodifyClick(int row);
    /// "加入生词本": marks the listed words as new words of the test's volume.
    void btnaddwordClick();

    QTableWidget *LVmodify = nullptr;
    QPushButton *btnaddword = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Session &m_g;
    Services &m_services;
    /// The volume the listed words came from.
    int m_volumeNo = 0;
    QString m_volumeName;
};

} // namespace qb
