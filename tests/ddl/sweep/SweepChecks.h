#pragma once
// The checks every generated DDL script goes through: its PL/SQL blocks and
// CREATE statements parse, no executed statement holds an undoubled quote,
// and no secret of the fixture shows anywhere.
#include <QString>
#include <QStringList>

namespace sweep {

// The statements of a SQL*Plus script: "/" lines end them, SQL*Plus
// commands and comment lines between statements are left out. A bare CR
// counts as a line break, as SQL*Plus reads it.
QStringList ScriptStatements(const QString& script);

// Whether the statement is one the sweep hands to the parser: a PL/SQL
// block or a CREATE statement of a kind the grammar covers.
bool ParserCovers(const QString& statement);

// Empty when the statement parses without errors, else the first error.
QString ParseError(const QString& statement);

// Position of the first literal that an undoubled quote ends too early or
// that never ends, or of a quoted name that never ends; -1 when every
// literal and quoted name is well formed.
qsizetype UndoubledQuote(const QString& sql);

// The SQL texts of a "twtool ddl --out trace" listing.
QStringList TraceStatements(const QString& trace);

} // namespace sweep
