#pragma once
// The SQL*Plus console without widgets: the screen text built from the
// program's terminal output (carriage return, line feed and backspace; other
// control sequences are dropped), the line being typed, and the link to the
// SQL*Plus service whose pty it reads and writes.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace tw {

class TSQLPlusService;

class TConsoleScreen {
public:
    int MaxLines = 5000;
    // Terminal output (UTF-8, split anywhere).
    void Feed(const QByteArray& bytes);
    const QStringList& Lines() const { return m_lines; }
    int CursorColumn() const { return m_column; }
    QString Text() const { return m_lines.join(QLatin1Char('\n')); }
    void Clear();

private:
    void put(QChar c);
    QStringList m_lines{QString()};
    int m_column = 0;
    QByteArray m_pending; // an incomplete UTF-8 sequence or escape sequence
};

class TSQLPlusConsoleModel {
public:
    explicit TSQLPlusConsoleModel(TSQLPlusService& service);
    ~TSQLPlusConsoleModel(); // detaches from the service
    TSQLPlusConsoleModel(const TSQLPlusConsoleModel&) = delete;
    TSQLPlusConsoleModel& operator=(const TSQLPlusConsoleModel&) = delete;

    std::function<void()> Changed;

    TConsoleScreen& Screen() { return m_screen; }
    const QString& Typed() const { return m_typed; }
    // What the window shows: the screen with the typed line after the cursor's line.
    QString DisplayText() const;
    bool Running() const;

    // Keys of the window: text, Backspace, Enter (sends the line).
    void TypeText(const QString& text);
    void Backspace();
    void Enter();

private:
    void notify() const
    {
        if (Changed)
            Changed();
    }

    TSQLPlusService& m_service;
    TConsoleScreen m_screen;
    QString m_typed;
    bool m_ended = false;
};

} // namespace tw
