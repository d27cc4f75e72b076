// The call-tree DOT writer.
#include "diagrams/calltree/CallTreeDot.h"

#include "common/DiagramObjectNames.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "common/TextCRC.h"
#include "common/TextFields.h"
#include "platform/files/TextFiles.h"
#include "plsql/format/FormatState.h"
#include "plsql/format/OutputPrimitives.h"
#include "project/database/AnalysisDatabase.h"

#include <algorithm>

namespace tw {

namespace {

QString hex8(int v)
{
    return QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0'));
}

// A DOT double-quoted string: a backslash or quote of a name would end it
// early or swallow the closing quote.
QString q(const QString& s)
{
    QString r;
    r.reserve(s.size() + 2);
    r += QLatin1Char('"');
    for (QChar c : s) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            r += QLatin1Char('\\');
        r += c;
    }
    r += QLatin1Char('"');
    return r;
}

// A label after EscapeBackslashes keeps its "\n" breaks; only quotes remain.
QString escapeQuotes(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return r;
}

QString colorHex(int64_t c)
{
    return QuotedColorHex(TColor(c));
}

QString WrapPackageMember(const QString& t)
{
    const qsizetype dot = t.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return t;
    return t.left(dot + 1) + QStringLiteral("\\n") + t.mid(dot + 1);
}

} // namespace

void SplitCallTreeNode(const TCallSideObject& O, bool ADataset, QString& AGroup, QString& ALabel)
{
    const QString t = O.DisplayLabel();
    QString sep;
    if (t.contains(QLatin1Char('\\')) && t.contains(QLatin1String("ANONYMOUS BLOCK")))
        sep = QStringLiteral("\\");
    else if (t.contains(QLatin1String("->")))
        sep = QStringLiteral("->");
    else
        sep = QStringLiteral(".");
    const QStringList pieces = t.split(sep);
    if (pieces.size() < 2) {
        AGroup.clear();
        ALabel = t;
        return;
    }
    if (sep != QLatin1String(".")) {
        QString before = t.left(t.lastIndexOf(sep)).trimmed();
        if (before.startsWith(QLatin1String("NO_PACKAGE") + sep))
            before = before.mid(10 + sep.size());
        else if (before == QLatin1String("NO_PACKAGE"))
            before.clear();
        AGroup = before;
    } else {
        AGroup = pieces.at(pieces.size() - 2).trimmed();
    }
    if (ADataset || CurrentOptions().CALLTREE_GroupPackageMethods || O.Package == QLatin1String("NO_PACKAGE"))
        ALabel = pieces.last().trimmed();
    else
        ALabel = WrapPackageMember(t.trimmed());
}

QString EscapeBackslashes(const QString& AText)
{
    QString s = AText;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (s.at(i) != QLatin1Char('\\'))
            continue;
        if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('n'))
            continue;
        s.replace(i, 1, QStringLiteral("&#0092;&#0092;"));
    }
    return s;
}

void TCallTreeDotFileGenerator::TLineCache::Put(const QString& AQualifier, int ACodeId, int ALineNo,
                                                const QString& ADescr)
{
    FItems.insert(AQualifier, QString::number(ACodeId) + QLatin1Char('\t') + QString::number(ALineNo) +
                                  QLatin1Char('\t') + ADescr);
}

bool TCallTreeDotFileGenerator::TLineCache::TryGet(const QString& AQualifier, int& ACodeId, int& ALineNo,
                                                   QString& ADescr) const
{
    const auto it = FItems.constFind(AQualifier);
    if (it == FItems.constEnd())
        return false;
    const QStringList p = it->split(QLatin1Char('\t'));
    ADescr.clear();
    if (p.size() >= 2) {
        ACodeId = p.at(0).toInt();
        ALineNo = p.at(1).toInt();
        if (p.size() == 3)
            ADescr = p.at(2);
    }
    return true;
}

TCallTreeDotFileGenerator::TCallTreeDotFileGenerator()
{
    FStartObject.DataflowType = dftSubprogramCall;
}

TCallTreeDotFileGenerator::~TCallTreeDotFileGenerator() = default;

void TCallTreeDotFileGenerator::SetStartNode(const QString& v)
{
    if (v == FStartNode)
        return;
    FStartNode = v;
    const TDataFlowType kind = FStartObject.DataflowType;
    const int codeId = FStartObject.CodeID;
    FStartObject.ParseNode(v);
    FStartObject.DataflowType = kind;
    FStartObject.CodeID = codeId;
}

bool TCallTreeDotFileGenerator::NodeLimitReached() const
{
    const TOptionRec& o = CurrentOptions();
    return o.CALLTREE_Limit && FTotalNodeCount >= o.CALLTREE_LimitMaxNodes;
}

bool TCallTreeDotFileGenerator::IsObjectIncluded(const QString& AName)
{
    for (const QString& e : FExcludedObjects)
        if (e.compare(AName, Qt::CaseInsensitive) == 0)
            return false;
    if (!TCallWalker::IsObjectIncluded(AName))
        return false;
    if (NodeLimitReached()) {
        // Only a tree that actually loses an edge it would draw counts as over the limit.
        FLimitSkipped = true;
        return false;
    }
    return true;
}

void TCallTreeDotFileGenerator::ResetOutput()
{
    FOutput.clear();
    FDomains.clear();
    FPackageColors.clear();
    FLineCache.Clear();
    FUniqueLines.clear();
    FNodeIds.clear();
    FTotalNodeCount = 1;
    FLimitSkipped = false;
}

void TCallTreeDotFileGenerator::Generate()
{
    ResetOutput();
    FOutput.add(QString());
    Go(FStartObject,
       [this](const TCallSideObject& P, const TCallSideObject& C, bool incoming, TCallWalkAction& action) {
           if (IsObjectIncluded(C.DisplayLabel()))
               ProcessChild(P, C, incoming);
           else
               action = cwaSkip;
       },
       Relations);
    FOutput.add(QString());
    WriteStartNode();
    FOutput.add(QString());
    if (FLimitSkipped)
        ApplyNodeLimit();
    WriteClusters();
    SaveDotFile();
}

void TCallTreeDotFileGenerator::ProcessChild(const TCallSideObject& P, const TCallSideObject& C, bool AIncoming)
{
    ++FTotalNodeCount;
    const bool dataset = C.IsDataflow() && !AIncoming;
    if (C.Node().contains(QLatin1String("->")) || C.Node().contains(QLatin1Char('.'))) {
        QString group, label;
        SplitCallTreeNode(C, dataset, group, label);
        WriteNode(dataset, C, label, false);
        AddToCluster(group, C.GvID());
    } else {
        AddUniqueLine(q(C.GvID()) + QStringLiteral(" [label=") + q(C.DisplayLabel()) + QStringLiteral("];"));
    }
    const QString edge = AIncoming ? q(C.GvID()) + QStringLiteral(" -> ") + q(P.GvID())
                                   : q(P.GvID()) + QStringLiteral(" -> ") + q(C.GvID());
    AddUniqueLine(edge + EdgeAttributes(C.IsDataflow(), C.DataflowType));
}

void TCallTreeDotFileGenerator::WriteStartNode()
{
    QString label;
    if (FStartObject.IsDataflow()) {
        const int n = GetFieldCount(FStartObject.Node(), u".");
        for (int i = n; i >= 1; --i) {
            label = GetNonEmptyField(i, FStartObject.Node(), u".");
            if (!label.isEmpty())
                break;
        }
        if (label.isEmpty())
            label = FStartObject.Node();
    } else {
        label = StripNoPackagePrefix(FStartObject.Node()) + FormatCallCountSuffix(FStartObject.OverloadIndex());
    }
    WriteNode(FStartObject.IsDataflow(), FStartObject, label, true);
}

void TCallTreeDotFileGenerator::WriteNode(bool ADataset, const TCallSideObject& O, const QString& ALabel, bool AStart)
{
    const QString link = ADataset ? QString() : SubprogramLink(O);
    QString extra = link;
    if (AStart && LayoutType == 2)
        extra += QStringLiteral(", root=true");
    QString fill, font;
    if (AStart || CurrentOptions().CALLTREE_GroupPackageMethods || O.Package == QLatin1String("NO_PACKAGE"))
        NodeColors(ADataset, AStart, link.isEmpty(), fill, font);
    else
        PackageColors(O.Package, fill, font);
    AddUniqueLine(q(O.GvID()) + QStringLiteral(" [id=\"") + QString::number(NodeIntID(O.GvID())) +
                  QStringLiteral("\", style=filled, fillcolor=") + fill + QStringLiteral(", fontcolor=") + font +
                  QStringLiteral(", label=\"") + escapeQuotes(EscapeBackslashes(ALabel)) + QLatin1Char('"') + extra +
                  QStringLiteral("];"));
}

QString TCallTreeDotFileGenerator::SubprogramLink(const TCallSideObject& O)
{
    int codeId = 0, line = 0;
    QString descr;
    if (O.Node().contains(QLatin1String("->"))) {
        if (!FLineCache.TryGet(O.Node(), codeId, line, descr)) {
            TASQLite3Query qy(AnalysisDatabase->_DB,
                              QStringLiteral("SELECT b.CodeId FROM Graph b INDEXED BY Graph_Node1_Pkg WHERE b.Node1 = "
                                             ":NODE AND b.ProjectId = 0 AND b.CodeId > 0 LIMIT 0, 1"));
            qy.ParamText(QStringLiteral("NODE"), O.Node());
            qy.Open();
            if (!qy.Eof()) {
                codeId = int(qy.FieldInt(0));
                line = 1;
            }
            descr = O.DisplayLabel();
            FLineCache.Put(O.Node(), codeId, line, descr);
        }
    } else {
        const QString label = O.DisplayLabel();
        const int want = (label == FStartNode && FStartObject.CodeID > 0) ? FStartObject.CodeID : -1;
        if (!FLineCache.TryGet(label, codeId, line, descr)) {
            line = AnalysisDatabase->GetLineNoByObjName(0, 11, label, descr, codeId, want);
            FLineCache.Put(label, codeId, line, descr);
        }
    }
    if (!LinkTemplate.isEmpty()) {
        if (line > 0 && (!BelongsToCurrentScript || BelongsToCurrentScript(O)))
            return QStringLiteral(", URL=") + q(LinkTemplate.contains(QLatin1String("%d"))
                                                    ? QString(LinkTemplate).replace(QLatin1String("%d"), QString::number(line))
                                                    : LinkTemplate);
        return QString();
    }
    if (codeId <= 0 || line <= 0)
        return QString();
    QString d = descr;
    d.remove(QLatin1Char('"'));
    return QStringLiteral(", URL=") + q(QLatin1Char('#') + hex8(FProjectID) + QLatin1Char('#') + hex8(codeId) +
                                       QStringLiteral("#LINE_") + hex8(line) + QLatin1Char('#') + d);
}

void TCallTreeDotFileGenerator::NodeColors(bool ADataset, bool AStart, bool ANoLink, QString& AFill,
                                           QString& AFont) const
{
    const TOptionRec& o = CurrentOptions();
    if (ADataset) {
        AFill = colorHex(o.CALLTREE_DatabaseTableBGColor);
        AFont = colorHex(o.CALLTREE_DatabaseTableFGColor);
        return;
    }
    AFont = AStart ? colorHex(o.CALLTREE_TargetSubroutineFGColor) : colorHex(o.CALLTREE_SubroutineFGColor);
    if (ANoLink)
        AFill = QStringLiteral("\"#f0f0f0\"");
    else
        AFill = AStart ? colorHex(o.CALLTREE_TargetSubroutineBGColor) : colorHex(o.CALLTREE_SubroutineBGColor);
}

void TCallTreeDotFileGenerator::PackageColors(const QString& APackage, QString& AFill, QString& AFont)
{
    auto less = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    auto it = std::lower_bound(FPackageColors.begin(), FPackageColors.end(), APackage, less);
    if (it == FPackageColors.end() || it->compare(APackage, Qt::CaseInsensitive) != 0)
        it = FPackageColors.insert(it, APackage);
    int n = int(it - FPackageColors.begin()) + 1;
    while (n > CalltreeColorCount)
        n -= CalltreeColorCount;
    const TCalltreeColorPair& p = CalltreeColorTable[n - 1];
    AFill = q(QStringLiteral("#") + QString::fromUtf16(p.Background));
    AFont = q(QStringLiteral("#") + QString::fromUtf16(p.Text));
}

QString TCallTreeDotFileGenerator::EdgeAttributes(bool ADataflow, TDataFlowType AKind) const
{
    const TOptionRec& o = CurrentOptions();
    if (!ADataflow)
        return QStringLiteral(" [color=") + colorHex(o.CALLTREE_SubroutineArrowColor) + QStringLiteral("];");
    // Arrow colour, direction, head, tail and label of each data-flow kind.
    struct Arrow {
        QString color;
        const char *dir, *head, *tail, *label;
    } a{QStringLiteral("black"), "both", "odot", "odot", ""};
    switch (AKind) {
    case dftSelect: a = {colorHex(o.CALLTREE_SelectArrowColor), "back", "none", "normal", "SELECT"}; break;
    case dftInsert: a = {colorHex(o.CALLTREE_InsertArrowColor), "forward", "normal", "none", "INSERT"}; break;
    case dftUpdate: a = {colorHex(o.CALLTREE_UpdateArrowColor), "forward", "normal", "none", "UPDATE"}; break;
    case dftDelete: a = {colorHex(o.CALLTREE_DeleteArrowColor), "forward", "dot", "none", "DELETE"}; break;
    case dftRowLevelTrigger:
        a = {colorHex(o.CALLTREE_SubroutineArrowColor), "back", "none", "normal", "Row Trigger"};
        break;
    case dftStmtLevelTrigger:
        a = {colorHex(o.CALLTREE_SubroutineArrowColor), "back", "none", "normal", "Statement Trigger"};
        break;
    default:
        break;
    }
    const QString& color = a.color;
    const QString dir = QString::fromLatin1(a.dir), head = QString::fromLatin1(a.head),
                  tail = QString::fromLatin1(a.tail);
    QString label = QString::fromLatin1(a.label);
    if (!o.CALLTREE_ShowLabels)
        label.clear();
    return QStringLiteral(" [color=") + color + QStringLiteral(", dir=") + dir + QStringLiteral(", arrowhead=") + head +
           QStringLiteral(", arrowtail=") + tail + QStringLiteral(", label=") + q(label) +
           QStringLiteral(", fontcolor=") + color + QStringLiteral(", fontsize=8];");
}

int TCallTreeDotFileGenerator::NodeIntID(const QString& AId)
{
    const auto it = FNodeIds.constFind(AId);
    if (it != FNodeIds.constEnd())
        return *it;
    const int n = int(FNodeIds.size()) + 1;
    FNodeIds.insert(AId, n);
    return n;
}

void TCallTreeDotFileGenerator::AddUniqueLine(const QString& ALine)
{
    if (FUniqueLines.contains(ALine))
        return;
    FUniqueLines.insert(ALine);
    FOutput.add(ALine);
}

void TCallTreeDotFileGenerator::AddToCluster(const QString& AGroup, const QString& AId)
{
    QStringList& ids = FDomains[AGroup];
    if (!ids.contains(AId))
        ids.append(AId);
}

void TCallTreeDotFileGenerator::ApplyNodeLimit()
{
    if (CurrentOptions().CALLTREE_LimitAction == 1) {
        FOutput.clear();
        FOutput.add(QStringLiteral("LIMIT_LABEL [shape=doubleoctagon, conditional=true, label=\"%1\", color=\"#000000\", "
                                   "fillcolor=\"#a52a2a\", fontcolor=\"#ffffff\", style=filled, regular=true, "
                                   "tooltip=\"%2\"];")
                        .arg(QStringLiteral("Diagram generation\\nwas skipped:\\nthe number of nodes\\nexceeded\\nthe "
                                            "allowed maximum"),
                             PickLangText(QStringLiteral(
                                 "The allowed maximum can be modified at &quot;Code Analyzer Options | Diagram Options | "
                                 "Call Tree | Call Tree Limitation&quot;/Допустимый максимум может быть изменен в "
                                 "&quot;Опции анализатора кода | Опции диаграмм | Дерево вызовов | Ограничение дерева "
                                 "вызовов&quot;/"))));
        FOutput.add(QStringLiteral("comment=\"DIAGRAM DENERATION SKIPPED\";"));
        FDomains.clear();
    } else if (!FOutput.isEmpty()) {
        FOutput.setStrings(0, QStringLiteral("comment=\"DIAGRAM TRUNCATED\";"));
    }
}

void TCallTreeDotFileGenerator::WriteClusters()
{
    const TOptionRec& o = CurrentOptions();
    for (const auto& [name, ids] : FDomains) {
        const bool schema = name.contains(QLatin1String("SCHEMA"));
        if (name == QLatin1String("NO_PACKAGE")) {
            if (!o.CALLTREE_GroupStandaloneSubs)
                continue;
        } else if (!schema && !o.CALLTREE_GroupPackageMethods) {
            continue;
        }
        const QString fg = schema ? colorHex(o.CALLTREE_DatabaseSchemaFGColor) : colorHex(o.CALLTREE_PLSQLPackageFGColor);
        const QString bg = schema ? colorHex(o.CALLTREE_DatabaseSchemaBGColor) : colorHex(o.CALLTREE_PLSQLPackageBGColor);
        FOutput.add(QStringLiteral("subgraph %1 { label=%2; fontname=%3; fontsize=%4; fontcolor=%5; "
                                   "labeljust=\"l\"; style=filled; fillcolor=%6;")
                        .arg(q(QStringLiteral("cluster_") + name), q(name), q(o.CALLTREE_Font),
                             QString::number(o.CALLTREE_FontSize), fg, bg));
        for (const QString& id : ids)
            FOutput.add(q(id) + QLatin1Char(';'));
        FOutput.add(QStringLiteral("}"));
        FOutput.add(QString());
    }
}

void TCallTreeDotFileGenerator::SaveDotFile()
{
    const TOptionRec& o = CurrentOptions();
    rtl::StringList list;
    list.add(QStringLiteral("digraph G {"));
    list.add(QStringLiteral("comment=\"%1\";").arg(Comments));
    if (LayoutType == 0 || LayoutType == 1) {
        if (LayoutType == 1)
            list.add(QStringLiteral("rankdir=LR;"));
        list.add(QStringLiteral("ranksep=.15; nodesep=.15;"));
    } else {
        list.add(QStringLiteral("ratio=auto;"));
        list.add(QStringLiteral("overlap=false;"));
        list.add(QStringLiteral("concentrate=true;"));
        list.add(QStringLiteral("nodesep=.15;"));
    }
    list.add(QStringLiteral("node [shape=box, width=.25, height=.1, fontname=") + q(o.CALLTREE_Font) +
             QStringLiteral(", fontsize=") + QString::number(o.CALLTREE_FontSize) + QStringLiteral("];"));
    list.add(QStringLiteral("edge [fontname=") + q(o.CALLTREE_Font) + QStringLiteral(", fontsize=") +
             QString::number(o.CALLTREE_FontSize) + QStringLiteral(", arrowsize=.8];"));
    list.addStrings(FOutput);
    list.add(QStringLiteral("}"));
    if (!FileName.isEmpty())
        SaveStringsCheckedEnc(list, FileName, nullptr);
    FCRC = StringsCRC(list);
}

} // namespace tw
