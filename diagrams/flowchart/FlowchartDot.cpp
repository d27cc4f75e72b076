// A finished flowchart as Graphviz DOT text.
#include "diagrams/flowchart/Flowchart.h"
#include "diagrams/flowchart/FlowchartStack.h"

#include "common/Escaping.h"
#include "common/ReportPieces.h"
#include "common/TextFields.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

namespace tw {

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString DotBreak = QStringLiteral("\\n");
QString Q(int64_t color) { return QuotedColorHex(TColor(color)); }
QString Quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

class TNodeBuilder {
public:
    void AppendAttribute(const QString& AName, const QString& AValue)
    {
        if (!FText.isEmpty())
            FText += QStringLiteral(", ");
        FText += AName + QLatin1Char('=') + AValue;
    }
    void AppendAttributeQuoted(const QString& AName, const QString& AValue) { AppendAttribute(AName, Quoted(AValue)); }
    void AppendRaw(const QString& AText)
    {
        if (AText.isEmpty())
            return;
        if (!FText.isEmpty())
            FText += QStringLiteral(", ");
        FText += AText;
    }
    QString NodeString() const { return FText.isEmpty() ? QString() : QLatin1Char('[') + FText + QStringLiteral("];"); }

private:
    QString FText;
};

void AppendPseudocodeColors(const TCodeItem& item, TNodeBuilder& b)
{
    const TCCollection* f = item.Flowchart();
    if (!f->FPseudocode || !item.PsApplied())
        return;
    const TOptionRec& o = f->Options();
    b.AppendAttribute(QStringLiteral("color"), Q(o.FLOW_PsBlockBorder));
    b.AppendAttribute(QStringLiteral("fillcolor"), Q(o.FLOW_PsBlockBG));
    b.AppendAttribute(QStringLiteral("fontcolor"), Q(o.FLOW_PsBlockFG));
    b.AppendAttribute(QStringLiteral("style"), QStringLiteral("filled"));
}

QString WrapLine(const QString& line, int W)
{
    static const QString after = QStringLiteral(" !\"#%')*+,-./;<=>?]^|@");
    QString s = line;
    int pos = W;  // 1-based
    while (pos < s.size() - 2) {
        const QChar c = s.at(pos - 1);
        bool inserted = false;
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            s.insert(pos - 1, CRLF);
            inserted = true;
        } else if (after.contains(c)) {
            int at = pos;  // insert after position pos
            if (c == QLatin1Char('|') && pos < s.size() && s.at(pos) == QLatin1Char('|'))
                ++at;
            s.insert(at, CRLF);
            inserted = true;
        }
        pos += inserted ? W + 3 : 1;
    }
    return s;
}
} // namespace

QString EscapeDotLabel(const QString& text)
{
    static const QString special = QStringLiteral("'\"|[]{}<>&=");
    QString out;
    out.reserve(text.size() + 8);
    // A backslash takes the next character with it; a special character that
    // is not so taken gets a backslash of its own. A lone backslash at the end
    // is doubled, so it never escapes the closing quote.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            out += c;
            if (i + 1 < text.size())
                out += text.at(++i);
            else
                out += c;
            continue;
        }
        if (special.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString ReformatBlockText(const QString& text, const QString& nodeName, bool force, bool reformatOption)
{
    auto plain = [&](const QString& t) { return QString(t.trimmed()).replace(CRLF, DotBreak); };
    if (!reformatOption || nodeName == QLatin1String("LIMIT_LABEL") || nodeName == QLatin1String("EXCLUDE_LABEL"))
        return plain(text);
    QStringList lines = text.split(CRLF);
    const int n = int(lines.size());
    int maxLen = 0, total = 0;
    for (const QString& l : lines) {
        maxLen = std::max(maxLen, int(l.size()));
        total += int(l.size());
    }
    if (maxLen == 0)
        return plain(text);
    const int avg = int(std::lround(double(total) / n));
    const double inner = double(text.size()) - 2.0 * (n - 1);
    int W = 40;
    if (inner >= 0)
        W = std::max(40, int(std::lround(std::sqrt(inner) * std::sqrt(2.0))));
    if (n <= 3 || 2 * avg >= W || force) {
        for (QString& l : lines)
            if (l.size() > W)
                l = WrapLine(l, W);
        return plain(lines.join(CRLF));
    }
    QString t = text.trimmed();
    t.replace(CRLF, QStringLiteral(" "));
    const qsizetype at = t.indexOf(QStringLiteral("  Inline: "));
    if (at >= 0)
        t.replace(at, 10, CRLF + CRLF + QStringLiteral("Inline: "));
    return ReformatBlockText(t, nodeName, true, reformatOption);
}

// ---- item attributes ---------------------------------------------------------------

QString TCodeItem::GetLabelText() const
{
    QString text;
    if (FOwner->FPseudocode && PsApplied()) {
        text = PsCommon();
        if (!PsInline().isEmpty()) {
            if (!text.isEmpty())
                text += CRLF + CRLF;
            text += QStringLiteral("Inline: ") + PsInline();
        }
    } else {
        text = Code;
    }
    text = RemoveDoubleSpaces(text);
    // Backslashes of the code are text, not DOT escapes (the service nodes'
    // own texts carry DOT line breaks).
    if (NodeName != QLatin1String("LIMIT_LABEL") && NodeName != QLatin1String("EXCLUDE_LABEL"))
        text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text = ReformatBlockText(text, NodeName, false, FOwner->Options().FLOW_ReformatBlockText);
    return EscapeDotLabel(text);
}

QString TCodeItem::GetNodeURL() const
{
    QString url = URL_1.trimmed();
    url.remove(CRLF);
    if (FOwner->FPseudocode) {
        if (PsForce)
            url += QStringLiteral("#PSEUDOCODE_NOT_POSSIBLE");
        else if (PsApplied())
            url += QStringLiteral("#PSEUDOCODE_APPLIED");
        else
            url += QStringLiteral("#PSEUDOCODE_MISSED");
    }
    return XMLEscape(url);
}

QString TCodeItem::GetNodeParameterStr_AUX() const
{
    TNodeBuilder b;
    const TOptionRec& o = FOwner->Options();
    const bool ps = FOwner->FPseudocode && (PsApplied() || PsForce);
    if (!NodeShapeAux.isEmpty()) {
        b.AppendAttribute(QStringLiteral("shape"), NodeShapeAux);
        b.AppendAttribute(QStringLiteral("conditional"), QStringLiteral("true"));
    }
    b.AppendAttributeQuoted(QStringLiteral("label"), GetLabelText());
    const QString color = ps ? Q(o.FLOW_PsBlockBorder) : colorAux;
    const QString fill = ps ? Q(o.FLOW_PsBlockBG) : fillcolorAux;
    const QString font = ps ? Q(o.FLOW_PsBlockFG) : fontcolorAux;
    const QString style = ps ? QStringLiteral("filled") : styleAux;
    if (!color.isEmpty())
        b.AppendAttribute(QStringLiteral("color"), color);
    if (!fill.isEmpty())
        b.AppendAttribute(QStringLiteral("fillcolor"), fill);
    if (!font.isEmpty())
        b.AppendAttribute(QStringLiteral("fontcolor"), font);
    if (!style.isEmpty())
        b.AppendAttribute(QStringLiteral("style"), style);
    b.AppendRaw(stringAux);
    if (regularAux)
        b.AppendAttribute(QStringLiteral("regular"), QStringLiteral("true"));
    if (!URL_1.isEmpty())
        b.AppendAttributeQuoted(QStringLiteral("URL"), GetNodeURL());
    if (!Tooltip.isEmpty())
        b.AppendAttributeQuoted(QStringLiteral("tooltip"), Tooltip);
    return b.NodeString();
}

QString TCodeItem::GetNodeParameterStr_CODE(bool AUMLStyle) const
{
    if (UseAux)
        return GetNodeParameterStr_AUX();
    TNodeBuilder b;
    b.AppendAttribute(QStringLiteral("shape"), AUMLStyle ? QStringLiteral("Mrecord") : QStringLiteral("box"));
    b.AppendAttributeQuoted(QStringLiteral("label"), GetLabelText());
    if (!URL_1.isEmpty()) {
        b.AppendAttributeQuoted(QStringLiteral("URL"), GetNodeURL());
        AppendPseudocodeColors(*this, b);
    }
    return b.NodeString();
}

QString TCodeItem::GetNodeParameterStr_JUMP(bool AEmitCode) const
{
    if (UseAux)
        return GetNodeParameterStr_AUX();
    TNodeBuilder b;
    b.AppendAttribute(QStringLiteral("shape"), QStringLiteral("diamond"));
    b.AppendAttribute(QStringLiteral("conditional"), QStringLiteral("true"));
    b.AppendAttributeQuoted(QStringLiteral("label"), AEmitCode ? GetLabelText() : QString());
    if (!URL_1.isEmpty())
        b.AppendAttributeQuoted(QStringLiteral("URL"), GetNodeURL());
    AppendPseudocodeColors(*this, b);
    return b.NodeString();
}

bool TCodeItem::IsVisible(bool APseudocode) const
{
    if (Omitted)
        return false;
    if (!APseudocode)
        return true;
    const qint64 mode = FOwner->Options().FLOW_PseudocodeFlowchartBlocks;
    return PsApplied() || PsForce || FItemType == citTerminator || mode == 2 || (mode == 1 && OpType == otJUMPF);
}

// ---- the pass ------------------------------------------------------------------------

void TCCollection::ClearOutput()
{
    FNodeList.clear();
    FEdgeList.clear();
    FClusterList.clear();
    FOutList.clear();
}

void TCCollection::ClearRemapping() { FPsNodesRemapping.clear(); }

void TCCollection::AddPsNodesRemapping(const QString& ASource, const QString& ATarget)
{
    FPsNodesRemapping.emplace_back(ASource, ATarget);
}

bool TCCollection::IsRemapped(const QString& AName) const
{
    for (const auto& [name, target] : FPsNodesRemapping)
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TCCollection::GetPSNodeNewTarget(const QString& ATarget) const
{
    QString current = ATarget;
    QString chain;
    for (;;) {
        const QString* target = nullptr;
        for (const auto& [name, t] : FPsNodesRemapping)
            if (name.compare(current, Qt::CaseInsensitive) == 0) {
                target = &t;
                break;
            }
        if (!target)
            return current;
        if (chain.contains(*target + QLatin1Char(','), Qt::CaseInsensitive) ||
            (*target).compare(current, Qt::CaseInsensitive) == 0)
            return current;
        chain += current + QLatin1Char(',');
        current = *target;
    }
}

bool TCCollection::HasPseudocodeItems() const
{
    for (const auto& p : FItems)
        if (p->PsApplied())
            return true;
    return false;
}

void TCCollection::PrepareNonPSNodeRemapping()
{
    const qint64 mode = Options().FLOW_PseudocodeFlowchartBlocks;
    if (mode == 2)
        return;
    for (int i = 0; i < Count(); ++i) {
        const TCodeItem& p = *Item(i);
        if (p.PsApplied() || p.PsForce)
            continue;
        if (p.OpType == otCode && p.FItemType != TCodeItem::citTerminator) {
            AddPsNodesRemapping(p.NodeName, GetNextItemNodeName(i));
        } else if (p.OpType == otJUMPF && mode == 0) {
            AddPsNodesRemapping(p.NodeName, GetNextItemNodeName(i));
            if (!p.NoEdgeFlag)
                AddPsNodesRemapping(p.NodeName, p.Lab);
        }
    }
}

QString TCCollection::GetNextItemNodeName(int i) const
{
    if (i >= Count() - 1)
        return QString();
    const TCodeItem& n = *Item(i + 1);
    switch (n.OpType) {
    case otSetLabel:
    case otGOTO: return n.Lab;
    case otOutput: return QString();
    case otPRAGMA: return GetNextItemNodeName(i + 1);
    default: return n.NodeName;
    }
}

void TCCollection::AddEdge(const QString& AFrom, const QString& ATo, const QString& AAttrs, QString visited)
{
    if (GetPSNodeNewTarget(ATo) != ATo) {
        visited += ATo + QLatin1Char(',');
        const auto entries = FPsNodesRemapping;  // AddEdge does not change it; copy keeps iteration safe
        for (const auto& [name, t] : entries)
            if (name.compare(ATo, Qt::CaseInsensitive) == 0 && !visited.contains(t + QLatin1Char(',')))
                AddEdge(AFrom, t, AAttrs, visited);
        return;
    }
    QString line = AFrom + QStringLiteral(" -> ") + ATo;
    if (!AAttrs.isEmpty())
        line += QLatin1Char(' ') + AAttrs;
    for (const QString& e : FEdgeList)
        if (e.compare(line, Qt::CaseInsensitive) == 0)
            return;
    FEdgeList.append(line);
}

void TCCollection::AddColoredEdge(const QString& AFrom, const QString& ATo, const QString& ALabel,
                                  const QString& AColor, const QString& AFontColor)
{
    QString attrs;
    if (ALabel.isEmpty())
        attrs = QStringLiteral("[color=%1 fontcolor=%2];").arg(AColor, AFontColor);
    else
        attrs = QStringLiteral("[label=\"  %1 \" color=%2 fontcolor=%3];").arg(ALabel, AColor, AFontColor);
    AddEdge(AFrom, ATo, attrs);
}

QString TCCollection::JumpEdgeLabel(const TCodeItem& AItem, bool b) const
{
    const QString ps = b ? AItem.PsTrue() : AItem.PsFalse();
    if (!FPseudocode || ps.isEmpty()) {
        if (DiagramStyle == fsUML)
            return b ? QStringLiteral("[Yes]") : QStringLiteral("[No]");
        return b ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    return EscapeDotLabel(ps);
}

void TCCollection::AddNodeToCluster(const QString& AName)
{
    if (!FBLOCKStack.empty())
        FBLOCKStack.back().AddNode(AName);
}

void TCCollection::OutSetLabel(int i)
{
    for (int k = i + 1; k < Count(); ++k) {
        TCodeItem* n = Item(k);
        if (n->OpType == otCode || n->OpType == otJUMPF) {
            n->NodeName = Item(i)->Lab;
            return;
        }
    }
}

void TCCollection::OutInput(int i)
{
    const TCodeItem& p = *Item(i);
    const bool last = i >= Count() - 1;
    if (DiagramStyle == fsUML) {
        FNodeList.append(p.NodeName + QStringLiteral(" [shape=circle, style=filled, fillcolor=black, label=\"\"];"));
        if (!last)
            AddEdge(p.NodeName, GetNextItemNodeName(i), QStringLiteral("[color=black];"));
    } else {
        FNodeList.append(p.NodeName + QStringLiteral(" [shape=plaintextnone, label=\"\", style=invis];"));
        if (!last)
            AddEdge(p.NodeName, GetNextItemNodeName(i), QStringLiteral("[color=darkgoldenrod];"));
    }
}

void TCCollection::OutCode(int i)
{
    const TCodeItem& p = *Item(i);
    if (!p.IsVisible(FPseudocode))
        return;
    FNodeList.append(p.NodeName + QLatin1Char(' ') + p.GetNodeParameterStr_CODE(DiagramStyle == fsUML));
    AddNodeToCluster(p.NodeName);
    if (i < Count() - 1 && p.DoNextLink)
        AddEdge(p.NodeName, GetNextItemNodeName(i),
                p.NodeName == QLatin1String("EXCLUDE_LABEL") ? QStringLiteral("[dir=none style=invis]") : QString());
}

void TCCollection::OutJump(int i)
{
    const TCodeItem& p = *Item(i);
    if (!p.IsVisible(FPseudocode))
        return;
    const TOptionRec& o = Options();
    QString decision = p.NodeName;
    if (DiagramStyle == fsCanonical || p.FItemType == TCodeItem::citExceptionHandler) {
        FNodeList.append(p.NodeName + QLatin1Char(' ') + p.GetNodeParameterStr_JUMP(true));
    } else {
        FNodeList.append(p.NodeName + QLatin1Char(' ') + p.GetNodeParameterStr_CODE(true));
        decision = p.NodeName + QStringLiteral("_COND");
        FNodeList.append(decision + QLatin1Char(' ') + p.GetNodeParameterStr_JUMP(false));
        AddEdge(p.NodeName, decision, QStringLiteral("[color=black];"));
        AddNodeToCluster(decision);
    }
    AddNodeToCluster(p.NodeName);
    AddColoredEdge(decision, GetNextItemNodeName(i), p.NoEdgeFlag ? QString() : JumpEdgeLabel(p, true),
                   Q(o.FLOW_YesLineBorder), Q(o.FLOW_YesLineFG));
    if (!p.NoEdgeFlag)
        AddColoredEdge(decision, p.Lab, JumpEdgeLabel(p, false), Q(o.FLOW_NoLineBorder), Q(o.FLOW_NoLineFG));
}

void TCCollection::OutCluster(const TCodeItem& AItem)
{
    if (AItem.PRAGMA_Command == pcPushC) {
        TBlockSI b;
        b.FID = FClusterSequence++;
        b.BLOCK_level = int(FBLOCKStack.size()) + 1;
        const TPRAGMAP& pp = AItem.PRAGMA_Params;
        b.Fcolor = pp.color;
        b.Ffontcolor = pp.fontcolor;
        b.Ffontname = pp.fontname;
        b.Ffontsize = pp.fontsize;
        b.Flabel = pp._label;
        FBLOCKStack.push_back(b);
        FClusterList.append(QString());
        FClusterList.append(QStringLiteral("subgraph \"cluster_#%1\" {").arg(b.FID));
        FClusterList.append(QStringLiteral("bgcolor=") + Q(Options().FLOW_SubgraphBG) + QLatin1Char(';'));
        FClusterList.append(QStringLiteral("label=") + Quoted(b.Flabel) + QLatin1Char(';'));
        FClusterList.append(QStringLiteral("fontname=") + Quoted(b.Ffontname) +
                            QStringLiteral("; fontsize=%1;").arg(b.Ffontsize));
        FClusterList.append(QStringLiteral("fontcolor=") + b.Ffontcolor + QStringLiteral("; color=") + b.Fcolor +
                            QStringLiteral("; labeljust=\"l\";"));
    } else {
        if (FBLOCKStack.empty())
            return;
        TBlockSI b = FBLOCKStack.back();
        FBLOCKStack.pop_back();
        const QString& exc = AItem.PRAGMA_Params.ExceptionNodeName;
        if (!exc.isEmpty() && !IsRemapped(exc))
            b.AddNode(exc);
        FClusterList.append(b.FNodeList);
        FClusterList.append(QStringLiteral("}"));
    }
}

void TCCollection::Generate1()
{
    for (int i = 0; i < Count(); ++i) {
        switch (Item(i)->OpType) {
        case otSetLabel: OutSetLabel(i); break;
        case otCode: OutCode(i); break;
        case otJUMPF: OutJump(i); break;
        case otInput: OutInput(i); break;
        case otPRAGMA: OutCluster(*Item(i)); break;
        default: break;
        }
    }
}

bool TCCollection::OutDOT(const QString& pFileName, QString* AError)
{
    const TOptionRec& o = Options();
    const QString font = Quoted(FlowchartFontName());
    FOutList.clear();
    FOutList.append(QStringLiteral("digraph G {"));
    QString comment = QStringLiteral("PL/SQL flowchart generated by Tarnwell");
    if (FLimited)
        comment += QStringLiteral(" (node-limited)");
    FOutList.append(QStringLiteral("comment=") + Quoted(comment) + QLatin1Char(';'));
    FOutList.append(QStringLiteral("ranksep=.15; nodesep=.15;"));
    FOutList.append(QStringLiteral("remincross=") +
                    (o.FLOW_DoubleCrossMin ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(';'));
    FOutList.append(QStringLiteral("node [fontname=") + font + QStringLiteral(", fontsize=%1").arg(o.FLOW_FontSize) +
                    QStringLiteral(", height=.2, width=.25, color=") + Q(o.FLOW_BlockBorder) +
                    QStringLiteral(", fillcolor=") + Q(o.FLOW_BlockBG) + QStringLiteral(", fontcolor=") +
                    Q(o.FLOW_BlockFG) + QStringLiteral(", style=filled];"));
    FOutList.append(QStringLiteral("edge [fontname=") + font + QStringLiteral(", fontsize=%1").arg(o.FLOW_FontSize) +
                    QStringLiteral(", arrowsize=.8, color=") + Q(o.FLOW_NormalLineBorder) +
                    QStringLiteral(", fontcolor=") + Q(o.FLOW_NormalLineFG) + QStringLiteral("];"));
    FOutList.append(QString());
    if (FLimited && o.FLOW_Limit && o.FLOW_LimitAction == 1) {
        for (const QString& n : FNodeList)
            if (n.left(11) == QLatin1String("LIMIT_LABEL")) {
                FOutList.append(n);
                break;
            }
    } else {
        FOutList.append(FNodeList);
        FOutList.append(QString());
        FOutList.append(FEdgeList);
        FOutList.append(QString());
        FOutList.append(FClusterList);
    }
    FOutList.append(QString());
    FOutList.append(QStringLiteral("}"));
    if (pFileName.isEmpty())
        return true;
    // Through a temporary file and a rename: a failed save leaves no half file.
    QSaveFile file(pFileName);
    QString text = FOutList.join(CRLF) + CRLF;
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        if (AError)
            *AError = file.errorString();
        return false;
    }
    return true;
}

QString TCCollection::DOT_AsString()
{
    OutDOT(QString());
    return FOutList.join(CRLF) + CRLF;
}

} // namespace tw
