#pragma once

namespace qb
{
class ContentRoot;
}

namespace qb::tool
{

class CheckReport;

/// Loads each main window movie in Data/systxt the way the program's player
/// does and reports its QML errors with file and line; a missing movie is an
/// error. Needs a QGuiApplication. Returns the number of movies that loaded.
int checkMovies(const ContentRoot &root, CheckReport &report);

} // namespace qb::tool
