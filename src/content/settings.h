#pragma once

#include "ini.h"

#include <QString>
#include <QStringList>
#include <array>

namespace qb
{

class ContentRoot;

/// The largest page count a volume may have. Printed textbooks have a few
/// hundred pages; the page strip and its view grow with the count, so an
/// absurd one would exhaust memory. 0 stays legal for volumes not written yet.
inline constexpr int MaxBookPages = 2000;

/// The values of an edition settings file Set<code>.ini and those derived
/// from it. The file itself is kept for the page labels that point-reading
/// asks for later.
struct EditionSettings {
    QString CurEdition; ///< BanBen: the edition's content folder
    QString CurRCLabel;
    QString CurGBegin;
    std::array<int, 12> BookPages {}; ///< page counts of volumes 1 to 12
    int BookWidth = 1600;
    int BookHeight = 1134;
    QString GradeStart; ///< "1" or "3"
    int FirstBookNo = 5; ///< grade-ordered number of the first volume: 1 or 5
    IniFile ini;

    /// The ","-separated page labels of volume `volumeNo` (Book/page<N>); empty when absent.
    QStringList pageLabels(int volumeNo) const;
};

enum class SettingsError {
    None,
    /// The settings could not be read: unreadable file, or no Book/page list
    /// of 12 integers from 0 to MaxBookPages. The program ends.
    Unreadable,
    /// BanBen is empty. The program ends.
    EmptyEdition,
};

struct SettingsLoad {
    SettingsError error = SettingsError::None;
    EditionSettings settings; ///< valid only without an error
    /// With an error: why, in English for content authors, and the 1-based
    /// line of the key at fault (0 when the key or the file is missing).
    QString problem;
    int problemLine = 0;
};

/// The message box the program shows before it ends.
struct ErrorMessage {
    QString caption;
    QString text;
};
ErrorMessage settingsErrorMessage(SettingsError error);

/// Reads and derives the settings of edition `code` (Set<code>.ini in
/// Data/systxt). A missing file is read as empty, so its text keys take their
/// defaults and the missing Book/page fails the load.
SettingsLoad loadEditionSettings(const ContentRoot &root, const QString &code);

/// The same derivation from an INI file already read.
SettingsLoad deriveEditionSettings(IniFile ini);

/// The grade rule: GradeStart "1" and FirstBookNo 1 for the keys W1Q, BQ and
/// XQ (upper-cased RCLabel + GBegin), otherwise "3" and 5.
struct GradeStartValues {
    QString GradeStart;
    int FirstBookNo;
};
GradeStartValues deriveGradeStart(const QString &rcLabel, const QString &gBegin);

} // namespace qb
