/*
 * Gathers the factories of every program window into one WindowFactories by calling each area's
 * registration in turn. The word tools also receive the catalogue's tree pictures.
 */
#include "programwindows.h"

#include "dictation/dictationwindows.h"
#include "keyboard/keyboardwindows.h"
#include "movies/movieswindows.h"
#include "practice/practicewindows.h"
#include "reading/readingwindows.h"
#include "shellicons.h"
#include "wordtools/wordtoolswindows.h"

namespace qb
{

WindowFactories programWindows()
{
    WindowFactories windows;
    addReadingWindows(windows);
    addDictationWindows(windows);
    addMoviesWindows(windows);
    addPracticeWindows(windows);
    addKeyboardWindows(windows);
    addWordToolsWindows(windows, treeIcon);
    return windows;
}

} // namespace qb
