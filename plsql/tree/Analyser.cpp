#include "plsql/tree/Analyser.h"
#include <chrono>

namespace tw {

QString GUIDToString(const QUuid& AGUID)
{
    QString s = AGUID.toString(QUuid::WithBraces);
    for (QChar& c : s)
        c = c.toUpper();
    return s;
}

// --- TCustomCodeReviewEngine

void TCustomCodeReviewEngine::AddAlert(TCRAlert* AAlert)
{
    if (TCRAlertCollection* alerts = ReadAlerts())
        alerts->AddAlert(AAlert);
}

TCRAlert* TCustomCodeReviewEngine::CreateAlert()
{
    TCRAlertCollection* alerts = ReadAlerts();
    return alerts ? alerts->Add() : nullptr;
}

TCRCustomRuleDefinition* TCustomCodeReviewEngine::GetRuleByGUID(const QUuid& AGUID)
{
    TCustomAnalyzerCRRules* rules = ReadRules();
    return rules ? rules->FindByGUIDText(GUIDToString(AGUID)) : nullptr;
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
    FState.Host = this;
}

TCustomSQLAnalyser::~TCustomSQLAnalyser()
{
    delete FErrorStream;
    delete FOutputStream;
    delete FInputStream;
    FState.Host = nullptr;
}

void TCustomSQLAnalyser::Clear()
{
    FInputStream->close();
    FInputStream->setData(QByteArray());
    if (TCustomCodeReviewEngine* engine = CodeReviewEngine())
        if (TCRAlertCollection* alerts = engine->Alerts())
            alerts->Clear();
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

// The lexer and the parser are wired in once their classes exist; until then
// an analyser has neither and these do nothing.
void TCustomSQLAnalyser::LexerStart(int) {}
bool TCustomSQLAnalyser::LexerKeepState() const { return false; }
void TCustomSQLAnalyser::SetLexerKeepState(bool) {}
TTokenPosition TCustomSQLAnalyser::LexerPosition() const { return {}; }
void TCustomSQLAnalyser::ParserError(const QString&) {}

} // namespace tw
