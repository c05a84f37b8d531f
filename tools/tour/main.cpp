// quillbrook-tour: one screenshot of every window, headless.
#include "content/contentpaths.h"
#include "movies/player/movieplayer.h"
#include "shell/programfont.h"
#include "tour.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace
{

/// "WxH" as a size; empty when it is not one.
QSize parseSize(const QString &text)
{
    const QStringList parts = text.split(u'x');
    bool w = false, h = false;
    // toInt sets w and h only for whole numbers. "1366x768" gives 1366 by 768, while "1366", "10x"
    // and "0x5" all give an invalid QSize.
    const QSize size = parts.size() == 2 ? QSize(parts[0].toInt(&w), parts[1].toInt(&h)) : QSize();
    return w && h && size.width() > 0 && size.height() > 0 ? size : QSize();
}

} // namespace

int main(int argc, char **argv)
{
    // The screen size is needed before the application exists.
    QSize size(1366, 768);
    // argv is scanned by hand because QCommandLineParser needs the application. i + 1 < argc
    // ensures a value follows, a later valid --size overrides an earlier one, and an unreadable
    // value keeps the default.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--size") == 0)
            if (const QSize given = parseSize(QString::fromLocal8Bit(argv[i + 1])); given.isValid())
                size = given;
    // Headless unless the caller chose otherwise: offscreen Qt on a screen
    // of that size (windows that cover the screen take it), no sound.
    QTemporaryFile screen;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Only an unset platform or plain offscreen is replaced; any other platform the caller set is
    // left alone.
    if (platform.isEmpty() || platform == "offscreen") {
        if (screen.open()) {
            // One screen of the chosen size at 96 dpi and device pixel ratio 1, so one pixel of a
            // picture is one logical pixel.
            screen.write(QByteArray(R"({"screens": [{"name": "tour", "x": 0, "y": 0, "width": )")
                + QByteArray::number(size.width()) + R"(, "height": )" + QByteArray::number(size.height())
                + R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            screen.flush();
            // The temporary file lives until main returns, so the platform can still read it when
            // QApplication is built below.
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
        } else {
            // If the configuration file cannot be opened, plain offscreen is used with its own
            // default screen.
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    // The offscreen platform warns at every raise(); nothing is wrong.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        // Only messages starting with that prefix are dropped; everything else is formatted by
        // qFormatLogMessage and written to stderr.
        if (!message.startsWith(u"This plugin does not support"_s))
            std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
    });
    // The tour's own settings and records: the pictures must not depend on
    // what the user last chose (the memorising range, say), nor change it.
    QTemporaryDir home;
    // If the temporary folder cannot be made, the user's own configuration and data folders stay
    // in use.
    if (home.isValid()) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_s)));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(u"data"_s)));
    }
    // Each audio variable is set only when the caller has not chosen one.
    if (qEnvironmentVariableIsEmpty("QB_AUDIO_DEVICE"))
        qputenv("QB_AUDIO_DEVICE", "null");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    // Both calls are made before the QApplication is constructed.
    qb::MoviePlayer::useSoftwareRendering();
    qb::useOneCjkFontFile();
    QApplication app(argc, argv);
    app.setApplicationName(u"quillbrook-tour"_s);
    // Steps close windows one after another, and that must not end the application.
    app.setQuitOnLastWindowClosed(false);
    app.setFont(qb::programFont());

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Saves one screenshot of every Quillbrook window."_s);
    parser.addHelpOption();
    parser.addOption(
        { u"data"_s, u"The content folder (default: Data beside this program)."_s, u"folder"_s });
    parser.addOption(
        { u"out"_s, u"Where the pictures go (default: screenshots)."_s, u"folder"_s, u"screenshots"_s });
    parser.addOption({ u"edition"_s, u"The edition to load (default: PQ)."_s, u"code"_s, u"PQ"_s });
    parser.addOption({ u"only"_s, u"Only this picture (repeatable)."_s, u"name"_s });
    parser.addOption({ u"list"_s, u"Lists the pictures and ends."_s });
    parser.addOption({ u"size"_s, u"The main window's size (default: 1366x768)."_s, u"WxH"_s });
    // process ends the program itself for --help or an unknown option.
    parser.process(app);

    if (parser.isSet(u"list"_s)) {
        for (const QString &name : qb::tour::tourNames())
            std::printf("%s\n", qUtf8Printable(name));
        return 0;
    }
    qb::tour::TourOptions options;
    // Without --data, options.program keeps its default, and runTour then uses a default
    // ContentRoot.
    if (parser.isSet(u"data"_s))
        options.program = qb::ContentRoot::fromDataDir(parser.value(u"data"_s)).programFolder();
    options.outDir = parser.value(u"out"_s);
    options.edition = parser.value(u"edition"_s);
    options.only = parser.values(u"only"_s);
    options.mainSize = size;

    const qb::tour::TourResult result = qb::tour::runTour(options);
    for (const QString &name : result.saved)
        std::printf("saved %s.png\n", qUtf8Printable(name));
    for (const QString &name : result.skipped)
        std::printf("skipped %s (not in this build)\n", qUtf8Printable(name));
    for (const QString &failure : result.failed)
        std::fprintf(stderr, "failed %s\n", qUtf8Printable(failure));
    // Unknown --only names are checked only after the tour, and one such name exits 1 even if
    // every picture was saved.
    for (const QString &name : options.only)
        if (!qb::tour::tourNames().contains(name)) {
            std::fprintf(stderr, "no picture named %s\n", qUtf8Printable(name));
            return 1;
        }
    // Skipped steps do not count; only a failed step makes the exit 1.
    return result.failed.isEmpty() ? 0 : 1;
}
