#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace qb::test
{

/// Absolute path of a file below the repository's tests/ folder.
QString fixturePath(const QString &relative);

/// Absolute path of the folder holding the built programs.
QString binDir();

QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);

} // namespace qb::test
