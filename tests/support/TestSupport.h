#pragma once
#include <QString>
#include <QByteArray>
#include <QStringList>

namespace twtest {

// Folder of the source tree, for fixtures under tests/.
QString sourceDir();
QString fixture(const QString& relative);
// The shared corpus: TW_CORPUS when set, else ../shared/corpus beside the source tree.
QString corpusDir();
QByteArray readFile(const QString& path);
QString readText(const QString& path);
// Writes the bytes to the file, making its folders first.
void writeFile(const QString& path, const QByteArray& data);

// A private scratch folder for the running test program; it also holds the
// XDG folders, so no test touches the real user's settings.
QString scratchDir();

// Points the XDG folders into the scratch folder; with `offscreen` also makes
// windows draw offscreen unless QT_QPA_PLATFORM says otherwise. Test mains call
// it before they make their application object.
void prepareTestProcess(bool offscreen = false);

// Runs a program from build/bin with an argument vector; returns the exit code.
int runProgram(const QString& program, const QStringList& args, QByteArray* out = nullptr,
               QByteArray* err = nullptr, const QByteArray& input = {});

} // namespace twtest
