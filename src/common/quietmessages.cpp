/*
 * Installs one Qt message handler that drops a single runtime-folder warning and passes every
 * other message to the handler it replaced; a later call finds that handler kept and installs
 * nothing.
 */
#include "quietmessages.h"

#include <QString>
#include <QtGlobal>

namespace qb
{

namespace
{

QtMessageHandler g_previousHandler = nullptr;

void filterMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1StringView("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    g_previousHandler(type, context, text);
}

} // namespace

void dropHarmlessQtWarnings()
{
    if (!g_previousHandler)
        g_previousHandler = qInstallMessageHandler(filterMessages);
}

} // namespace qb
