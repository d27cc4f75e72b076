#include "plsql/walk/DmlBase.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

namespace {
thread_local TDMLTraceSink* tSink = nullptr;

QString tableNameText(const Ttable_name* t)
{
    QString s;
    if (t->fsimple_name1)
        s += t->fsimple_name1->f__IDENTIFIER;
    if (!t->f_lit1.isEmpty())
        s += u'.';
    if (t->fsimple_name2)
        s += t->fsimple_name2->f__IDENTIFIER;
    if (!t->f_lit2.isEmpty())
        s += u'.';
    s += t->f_T_ALIAS_IDENT;
    return s;
}

void collectTables(const TSTNode* n, rtl::StringList& names)
{
    if (const auto* r = node_cast<const Ttable_range>(n)) {
        for (const Ttable_name* t : {r->ftable_name1, r->ftable_name2})
            if (t) {
                const QString s = tableNameText(t);
                if (!s.isEmpty())
                    names.add(s);
            }
    }
    if (n->ChildNodes())
        for (const TSTNode* c : *n->ChildNodes())
            collectTables(c, names);
}
} // namespace

TDMLTraceSink* DMLTraceSink()
{
    return tSink;
}

TDMLTraceScope::TDMLTraceScope(TDMLTraceSink* ASink) : FPrevious(tSink)
{
    tSink = ASink;
}

TDMLTraceScope::~TDMLTraceScope()
{
    tSink = FPrevious;
}

QString DMLTraceMessage(bool ABefore, const QString& AElementName, const QString& ADatasets)
{
    QString kind = AElementName;
    for (QChar& c : kind)
        c = c == u'_' ? QChar(u' ') : c.toUpper();
    QString m = (ABefore ? QStringLiteral("BEFORE ") : QStringLiteral("AFTER ")) + kind;
    if (!ADatasets.isEmpty())
        m += QStringLiteral("; Datasets: ") + ADatasets;
    return m;
}

QString TDMLStatement::GetDatasetList()
{
    return BuildFromTableList(this);
}

void TDMLStatement::GetTraceValuesBefore(rtl::StringList&, QString& ACaption)
{
    ACaption.clear();
}

void TDMLStatement::GetTraceValuesAfter(rtl::StringList&, QString& ACaption)
{
    ACaption.clear();
}

QString TDMLStatement::BuildFromTableList(TNonTerminalNode* ARoot)
{
    if (!FFromTableList.isEmpty() || !ARoot)
        return FFromTableList;
    rtl::StringList names;
    names.setSorted(true);
    names.setDuplicates(rtl::Duplicates::Ignore);
    collectTables(ARoot, names);
    QStringList parts;
    for (int i = 0; i < names.count(); ++i)
        parts << names[i];
    FFromTableList = parts.join(u',');
    return FFromTableList;
}

void TDMLStatement::WriteDMLTrace(rtl::StringList& ADst, TContextRec& ACtx, bool ABefore)
{
    TDMLTraceSink* sink = DMLTraceSink();
    if (!TreeState().InstrumentedCodeMode || !CanDoAnalysis(&ADst, &ACtx) || !sink || !sink->TraceDML(this))
        return;
    const QString message = DMLTraceMessage(ABefore, XMLGetElementTagName(), GetDatasetList());
    sink->AddInstrIfdefDebugLine(ADst);
    sink->AddInstrTraceCall(ADst, QStringLiteral("print"), message);
    rtl::StringList values;
    QString caption;
    if (ABefore)
        GetTraceValuesBefore(values, caption);
    else
        GetTraceValuesAfter(values, caption);
    for (int i = 0; i < values.count(); ++i) {
        const QString x = values[i];
        sink->AddInstrShowValueLine(ADst, caption, QString(x).replace(u'\'', QStringLiteral("''")),
                                    QStringLiteral("TO_CHAR(") + x + u')');
    }
    sink->AddInstrEndifLine(ADst);
}

} // namespace tw
