#include "plsql/tree/Analyser.h"
#include "common/TextFields.h"
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/tree/generated/Nodes.h"
#include <QHash>
#include <QUuid>
#include <chrono>

namespace tw {

QString GUIDToString(const QUuid& AGUID)
{
    // The walk asks for the text of a handful of rule GUIDs at every literal,
    // name and statement; each text is made once per thread.
    thread_local QHash<QUuid, QString> texts;
    if (const auto it = texts.constFind(AGUID); it != texts.constEnd())
        return *it;
    if (texts.size() >= 4096)
        texts.clear();
    return *texts.insert(AGUID, UpperCodeUnits(AGUID.toString(QUuid::WithBraces)));
}

// --- TAnalyzerProfiler

TAnalyzerProfiler::TAnalyzerProfiler()
{
    TickCount = [] {
        using namespace std::chrono;
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
}

void TAnalyzerProfiler::Clear()
{
    FStarted.clear();
    FElapsed.clear();
    FOrder.clear();
}

void TAnalyzerProfiler::Start(const QString& AProcessName)
{
    FStarted.insert(AProcessName, TickCount());
}

void TAnalyzerProfiler::Stop(const QString& AProcessName)
{
    auto it = FStarted.find(AProcessName);
    if (it == FStarted.end() || *it == 0)
        return;
    const uint32_t spent = TickCount() - *it;  // modulo 2^32
    auto e = FElapsed.find(AProcessName);
    if (e == FElapsed.end()) {
        FElapsed.insert(AProcessName, spent);
        FOrder.append(AProcessName);
    } else {
        *e += spent;
    }
    *it = 0;
}

QString TAnalyzerProfiler::Report() const
{
    QString r;
    for (const QString& name : FOrder)
        r += QStringLiteral("%1: %2\r\n").arg(name).arg(FElapsed.value(name));
    return r;
}

// --- TCustomSQLAnalyser

TCustomSQLAnalyser::TCustomSQLAnalyser()
{
    FInputStream = new QBuffer;
    FOutputStream = new QBuffer;
    FErrorStream = new QBuffer;
    FInputStream->open(QIODevice::ReadWrite);
    FOutputStream->open(QIODevice::ReadWrite);
    FErrorStream->open(QIODevice::ReadWrite);
    FSQLLexer = new TOracle7Lexer;
    FSQLLexer->yyinput = FInputStream;
    FSQLLexer->yyoutput = FOutputStream;
    FSQLLexer->yyerrorfile = FErrorStream;
    FSQLParser = new TOracle7Parser;
    FSQLParser->setOwner(this);
    FSQLParser->yyLexer = FSQLLexer;
    FSQLLexer->_parser = FSQLParser;
    // No process-wide current lexer: each lexer switches its own start
    // conditions, and the factories reach this one through the parser.
    FState.Host = this;
}

TCustomSQLAnalyser::~TCustomSQLAnalyser()
{
    FState.Host = nullptr;
    FSQLLexer->yyinput = FSQLLexer->yyoutput = FSQLLexer->yyerrorfile = nullptr;
    delete FErrorStream;
    delete FOutputStream;
    delete FInputStream;
    delete FSQLLexer;
    FSQLLexer = nullptr;
    delete FSQLParser;
    FSQLParser = nullptr;
}

Tcompilation* TCustomSQLAnalyser::RootStruct() const
{
    return FSQLParser ? node_cast<Tcompilation>(FSQLParser->RootStruct()) : nullptr;
}

void TCustomSQLAnalyser::Clear()
{
    FSQLParser->yyErrorList->Clear();
    FSQLParser->yyErrorList->setLineOffset(0);
    FInputStream->close();
    FInputStream->setData(QByteArray());
    FInputStream->open(QIODevice::ReadWrite);
    FSQLLexer->yyclear();
    if (TCustomCodeReviewEngine* engine = CodeReviewEngine())
        engine->ClearAlerts();
    FBroken = false;
}

void TCustomSQLAnalyser::CheckAnalysisBroken(const QString& AText)
{
    if (FState.OnAnalyzerProcessStmt)
        FState.OnAnalyzerProcessStmt(this);
    if (FBroken)
        throw EAnalysisBroken(AText);
}

void TCustomSQLAnalyser::CheckAnalysisBroken(const QString& AText, const QString& AProgressText)
{
    CheckAnalysisBroken(AText);
    if (FUpdateProgressProc)
        FUpdateProgressProc(AProgressText);
}

void TCustomSQLAnalyser::ProfilerStart(const QString& AProcessName)
{
    if (FProfiler)
        FProfiler->Start(QStringLiteral("ScriptAnalyzer.") + AProcessName);
}

void TCustomSQLAnalyser::ProfilerStop(const QString& AProcessName)
{
    if (FProfiler)
        FProfiler->Stop(QStringLiteral("ScriptAnalyzer.") + AProcessName);
}

void TCustomSQLAnalyser::LexerStart(int startCondition)
{
    FSQLLexer->start(startCondition);
}

bool TCustomSQLAnalyser::LexerKeepState() const
{
    return FSQLLexer->_flag_keep_state;
}

void TCustomSQLAnalyser::SetLexerKeepState(bool value)
{
    FSQLLexer->_flag_keep_state = value;
}

TTokenPosition TCustomSQLAnalyser::LexerPosition() const
{
    return {FSQLLexer->yycolno, FSQLLexer->yylineno};
}

void TCustomSQLAnalyser::ParserError(const QString& message)
{
    FSQLParser->yyerror(message, QString());
}

} // namespace tw
