#pragma once

#include <QString>
#include <QStringList>

namespace qb
{

/// The words a volume test reported wrong, in the order they were first
/// missed, each with how often. Words are compared exactly: "Cat" and "cat"
/// are two words.
class WrongWordTally
{
public:
    /// "strListCuoCi": counts `word` wrong once more.
    void countWrong(const QString &word);
    /// "ZeroListCuoCi".
    void clear();

    int size() const { return int(SListCuoCi.size()); }
    bool isEmpty() const { return SListCuoCi.isEmpty(); }
    QString word(int index) const { return SListCuoCi.value(index); }
    /// The miss count as decimal text ("1", "2", ...).
    QString count(int index) const { return NListCuoCi.value(index); }

private:
    // Parallel lists: entry i of NListCuoCi counts the word at i of SListCuoCi.
    QStringList SListCuoCi;
    QStringList NListCuoCi;
};

} // namespace qb
