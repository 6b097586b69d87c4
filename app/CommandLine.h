#pragma once
// The program's command line. Tellarc takes no arguments of its own but the two every program answers:
// "--help" (also "-h") prints how to call it and "--version" (also "-v") prints its name and
// version; both end the program at once with exit code 0. The options with which every Qt program
// chooses its display, style and window ("-platform offscreen", "-style fusion", "-session ...") are
// let through for the windows to read. Any other argument ends the program with a message saying what
// is wrong and exit code 2. The command line is read before the program looks for a running instance,
// so that "--help" and "--version" also answer while Tellarc runs.

#include <QString>
#include <QStringList>

// What the command line asks for, and what to print: the text for standard output (help, version) or
// the message for standard error (a wrong argument, ended with the hint to "--help").
struct CommandLine {
    enum Action { Run, Exit, Refuse };
    Action action = Run;
    QString output;
    QString error;
};

// Exit code of a wrong command line.
inline constexpr int UsageExitCode = 2;

// Reads arguments, the program file's name first, as main received them.
CommandLine ReadCommandLine(const QStringList& arguments);
