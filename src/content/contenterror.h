#pragma once

#include <QString>
#include <stdexcept>

namespace qb
{

/// A content file that cannot be read or written. The message names the file
/// and the reason, ready to show to a content author.
class ContentError : public std::runtime_error
{
public:
    explicit ContentError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace qb
