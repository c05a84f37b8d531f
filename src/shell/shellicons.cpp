#include "shellicons.h"

#include <QFile>

using namespace Qt::StringLiterals;

// Resources of a static library must be registered by name, outside any namespace.
static void initShellIcons() { Q_INIT_RESOURCE(shellicons); }

namespace qb
{

QIcon shellIcon(const QString &name)
{
    static const bool ready = (initShellIcons(), true);
    Q_UNUSED(ready);
    const QString path = u":/shell/icons/"_s + name + u".svg"_s;
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QIcon treeIcon(int index)
{
    static const char16_t *const names[] = { u"tree_top", u"tree_volume", u"tree_unit" };
    return index >= 0 && index < 3 ? shellIcon(QString::fromUtf16(names[index])) : QIcon();
}

} // namespace qb
