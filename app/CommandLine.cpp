#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "mainwin/Tc_Main.h"

namespace {

// The options of every Qt program's windows that take a value, and those that take none. They are
// accepted here and left in the arguments for QApplication, which takes them out and applies them.
const QStringList QtValueOptions = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet",
};
const QStringList QtSwitches = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

} // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's own options are single-dash words ("-platform"), not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const QString& name : QtValueOptions) {
        QCommandLineOption option(name, QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString& name : QtSwitches) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString program =
        arguments.isEmpty() ? QStringLiteral("tellarc") : QFileInfo(arguments.first()).fileName();
    const QString hint = QStringLiteral("Try '%1 --help' for more information.\n").arg(program);
    CommandLine result;
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Refuse;
        result.error = QStringLiteral("%1: %2\n%3").arg(program, parser.errorText(), hint);
        return result;
    }
    // Qt adds "--help-all" beside "--help"; here both show the one help.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = CommandLine::Exit;
        // Written here: the parser's own text needs the QApplication, which does not exist yet.
        result.output = QStringLiteral("Usage: %1 [options]\n"
                                       "%2 %3, a calculator for navigation on the Earth's surface.\n\n"
                                       "Options:\n"
                                       "  -h, --help     Displays this help and ends.\n"
                                       "  -v, --version  Displays the version and ends.\n\n"
                                       "The options of every Qt program, such as -platform and -style, are "
                                       "also accepted.\n")
                            .arg(program, ProgramTitle, ProgramVersion);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Exit;
        result.output = QStringLiteral("%1 %2\n").arg(ProgramTitle, ProgramVersion);
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.action = CommandLine::Refuse;
        result.error =
            QStringLiteral("%1: unexpected argument '%2': Tellarc takes no file or other argument.\n%3")
                .arg(program, parser.positionalArguments().first(), hint);
    }
    return result;
}
