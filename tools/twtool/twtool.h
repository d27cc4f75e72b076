#pragma once
// twtool: diagnostic program for tests and reviewers, one sub-command per
// engine service. Each cmd_*.cpp file registers its commands with TW_COMMAND.
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace tw {
struct TOptionRec;
}

namespace twtool {

using Handler = int (*)(const QStringList& args);

struct Command {
    const char* name;
    const char* usage;
    Handler run;
};

bool registerCommand(const Command& cmd);

// Reads the named file, or standard input for "-"; throws std::runtime_error.
QByteArray readInputBytes(const QString& arg);
QString readInput(const QString& arg);

QTextStream& out();
QTextStream& err();

// Pops "--name value" from args; returns the value or def.
QString takeOption(QStringList& args, const QString& name, const QString& def = {});
bool takeFlag(QStringList& args, const QString& name);
// Every value of a repeated option, in order, taken out of args.
QStringList takeOptions(QStringList& args, const QString& name);
// Applies every "--option Name=Value" to the record; at the first bad one says why
// on the error stream ("twtool COMMAND: ...") and returns false.
bool takeOptionAssignments(QStringList& args, tw::TOptionRec& options, const QString& command);

} // namespace twtool

#define TW_CONCAT2(a, b) a##b
#define TW_CONCAT(a, b) TW_CONCAT2(a, b)
#define TW_COMMAND(NAME, USAGE, FN) \
    static const bool TW_CONCAT(tw_cmd_reg_, __LINE__) = ::twtool::registerCommand({NAME, USAGE, FN})
