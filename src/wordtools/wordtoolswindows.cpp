/*
 * Registers the four word tool windows with the factory table, each factory making a new window
 * per call. The word detail and spelling windows are created with the given parent, while the word
 * table and new-word book are created without one. Only the word table receives `treeImages`,
 * which its lambda captures by value. None of the four reads the `OpenArgs`.
 */
#include "wordtoolswindows.h"

#include "session/windows.h"
#include "tfrm_wordpinxie.h"
#include "tfrmdcb.h"
#include "tfrmscb.h"
#include "tfrmwordstudy.h"

namespace qb
{

void addWordToolsWindows(WindowFactories &factories, TreeImages treeImages)
{
    factories.add(WindowId::WordDetail,
        [](Session &session, Services &services, const OpenArgs &, QWidget *parent) -> QWidget * {
            return new Tfrmwordstudy(session, services, parent);
        });
    factories.add(WindowId::WordTable,
        [treeImages](Session &session, Services &services, const OpenArgs &, QWidget *) -> QWidget * {
            return new Tfrmdcb(session, services, treeImages);
        });
    factories.add(WindowId::Spelling,
        [](Session &session, Services &services, const OpenArgs &, QWidget *parent) -> QWidget * {
            return new Tfrm_WordPinXie(session, services, parent);
        });
    factories.add(WindowId::NewWordBook,
        [](Session &session, Services &services, const OpenArgs &, QWidget *) -> QWidget * {
            return new Tfrmscb(session, services);
        });
}

} // namespace qb
