/*
 * Strips the records option from a command's arguments. The loop scans every argument, removes
 * each --no-records and each --records with its folder, and counts them, so the option may appear
 * anywhere. More than one such option, or --records without a non-empty folder, is a usage error
 * and gives nullopt.
 */
#include "recordsoption.h"

#include "command.h"

#include "content/wordbookstore.h"

using namespace Qt::StringLiterals;

namespace qb::tool
{

std::optional<QString> takeRecordsOption(QStringList &args)
{
    QString folder = WordBookStore::userRecordsFolder();
    int given = 0;
    // i moves on only past an argument that is kept; after a removal, the next argument has
    // shifted into position i.
    for (qsizetype i = 0; i < args.size();) {
        if (args[i] == u"--no-records"_s) {
            folder.clear();
            args.remove(i);
            ++given;
        } else if (args[i] == u"--records"_s) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                fail(u"--records needs a folder"_s);
                return std::nullopt;
            }
            folder = args[i + 1];
            args.remove(i, 2);
            ++given;
        } else {
            ++i;
        }
    }
    if (given > 1) {
        fail(u"give --records or --no-records once"_s);
        return std::nullopt;
    }
    return folder;
}

} // namespace qb::tool
