// Start and finish of flowcharts per unit, node limit, exclusion note, files and rows.
#include "diagrams/flowchart/FlowchartStack.h"

#include "common/AppHooks.h"
#include "common/DiagramKeys.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "platform/rtl/Format.h"
#include "project/database/AnalysisDatabase.h"

#include <QDir>

namespace tw {

namespace {
QString Q(int64_t color) { return QuotedColorHex(TColor(color)); }
const QString AnonymousBlock = QStringLiteral("ANONYMOUS BLOCK");
} // namespace

TFlowchartCollectionStack::TFlowchartCollectionStack() : OptionRec(ProfileDefaultOptionRec()) {}

TFlowchartCollectionStack::~TFlowchartCollectionStack() { ReleaseResources(); }

void TFlowchartCollectionStack::ReleaseResources() { FStack.clear(); }

void TFlowchartCollectionStack::SetGroupUnitName(const QString& AGroupUnitName)
{
    QString s = AGroupUnitName;
    s.remove(QLatin1Char('\\'));
    s.replace(QLatin1Char('.'), QLatin1Char('_'));
    FGroupUnitName = s;
}

QString TFlowchartCollectionStack::UnquotedScriptName() const
{
    QString s = ScriptName;
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        s = s.mid(1, s.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return s;
}

void TFlowchartCollectionStack::StartSubprogram(TCustomFlowchartInfo* AFlowchartInfo, const QString& pName, int,
                                                int pFirstLineNo, const QString& pMetaObjName,
                                                const QString& pMetaObjType, TAnalysisDatabase* AAnalysisDatabase)
{
    auto f = std::make_unique<TCCollection>(AAnalysisDatabase, this);
    f->DiagramStyle = OptionRec.FLOW_DiagramStyle == 1 ? TCCollection::fsUML : TCCollection::fsCanonical;
    f->SubprogBodyName = pName;
    f->FSubprogStartLine = pFirstLineNo;
    f->MetaObjName = pMetaObjName;
    f->MetaObjType = pMetaObjType;
    f->Clear();
    FStack.push_back(std::move(f));
    if (AFlowchartInfo && AFlowchartInfo->Parent())
        AFlowchartInfo->Parent()->AddChild(AFlowchartInfo);
}

void TFlowchartCollectionStack::FinishSubprogram(TCustomFlowchartInfo* AFlowchartInfo, int,
                                                 const QString& ASubprogAncestorName, const QString& pURL_1)
{
    if (FStack.empty())
        return;
    std::unique_ptr<TCCollection> f = std::move(FStack.back());
    FStack.pop_back();
    f->SubprogAncestorName = ASubprogAncestorName;
    DoJob_A4(*f, AFlowchartInfo, pURL_1);
}

QString TCCollection::GetFullUnitName()
{
    if (FFullUnitNameKnown)
        return FFullUnitName;
    const QString group = FCollectionStack ? FCollectionStack->GroupUnitName() : QString();
    const QString script = FCollectionStack ? FCollectionStack->UnquotedScriptName() : QString();
    if (group.isEmpty() && SubprogBodyName.startsWith(QLatin1String("ANONYMOUS BLOCK"))) {
        FFullUnitName = script + QStringLiteral(" \\ ") + SubprogBodyName;
    } else if (group.isEmpty() && SubprogAncestorName.startsWith(QLatin1String("ANONYMOUS BLOCK"))) {
        FFullUnitName = script + QStringLiteral(" \\ ") + SubprogAncestorName + QLatin1Char('.') + SubprogBodyName;
    } else {
        FFullUnitName = SubprogBodyName;
        if (!SubprogAncestorName.isEmpty())
            FFullUnitName = SubprogAncestorName + QLatin1Char('.') + FFullUnitName;
        if (!group.isEmpty())
            FFullUnitName = group + QLatin1Char('.') + FFullUnitName;
    }
    FFullUnitNameKnown = true;
    return FFullUnitName;
}

void TFlowchartCollectionStack::PrepareExceedingNodeRemapping(TCCollection& F)
{
    F.FLimited = false;
    const TOptionRec& o = OptionRec;
    if (!o.FLOW_Limit || F.FNodeComplexity <= o.FLOW_LimitMaxNodes)
        return;
    int insertAt = -1;
    int removed = 0;
    for (int i = F.Count() - 1; i >= 0; --i) {
        TCodeItem& p = *F.Item(i);
        if (p.OpType == otCode || p.OpType == otJUMPF) {
            if (p.OpType == otCode && p.FItemType == TCodeItem::citTerminator) {
                if (insertAt < 0)
                    insertAt = (i > 0 && F.Item(i - 1)->OpType == otSetLabel) ? i - 1 : i;
            } else {
                F.FLimited = true;
                if (o.FLOW_LimitAction == 0) {
                    --F.FNodeComplexity;
                    QString name = p.NodeName;
                    for (int k = i - 1; k >= 0; --k) {
                        const TCodeItem& q = *F.Item(k);
                        if (q.OpType == otSetLabel || q.OpType == otCode || q.OpType == otJUMPF) {
                            if (q.OpType == otSetLabel)
                                name = q.Lab;
                            break;
                        }
                    }
                    F.AddPsNodesRemapping(name, QStringLiteral("LIMIT_LABEL"));
                    if (F.DiagramStyle == TCCollection::fsUML && p.OpType == otJUMPF)
                        F.AddPsNodesRemapping(name + QStringLiteral("_COND"), QStringLiteral("LIMIT_LABEL"));
                    p.Omitted = true;
                    ++removed;
                }
            }
        }
        if (F.FNodeComplexity <= o.FLOW_LimitMaxNodes)
            break;
    }
    if (!F.FLimited || insertAt < 0)
        return;
    TCodeItem* n = F.Insert(insertAt);
    n->OpType = otCode;
    n->Op = QStringLiteral("CODE");
    n->Lab = n->NodeName = QStringLiteral("LIMIT_LABEL");
    n->UseAux = true;
    n->NodeShapeAux = QStringLiteral("doubleoctagon");
    n->fillcolorAux = Q(o.FLOW_ExcBlockBG);
    n->colorAux = Q(o.FLOW_ExcBlockBorder);
    n->fontcolorAux = Q(o.FLOW_ExcBlockFG);
    n->styleAux = QStringLiteral("filled");
    n->regularAux = true;
    if (o.FLOW_LimitAction == 0)
        n->Code = rtl::FormatV(
            PickLangText(QStringLiteral(u"%d blocks\\nwere removed:\\nthe number of\\nFlowchart blocks\\nexceeded the\\nallowed maximum/%d блоков было удалено\\n, т.к. было превышено\\nмаксимальное количество блоков\\nдля блок-схем/")),
            removed);
    else
        n->Code = PickLangText(QStringLiteral(u"Flowchart generation\\nwas skipped:\\nthe number of blocks\\nexceeded\\nthe allowed maximum/Блок-схема не была создана\\n, т.к. к. было превышено\\nмаксимальное количество блоков\\nдля блок-схемы/"));
    n->Tooltip = PickLangText(QStringLiteral(u"The allowed maximum can be modified at &quot;Code Analyzer Options > Diagram Options > Flowchart > Flowchart Limitation&quot;/Допустимый максимум может быть изменен в &quot;Опции анализатора кода > Опции диаграмм > Блок-схема > Ограничение блок-схемы&quot;/"));
}

void TFlowchartCollectionStack::InsertExclusionNode(TCCollection& F)
{
    const TOptionRec& o = OptionRec;
    TCodeItem* n = F.Insert(0);
    n->OpType = otCode;
    n->Op = QStringLiteral("CODE");
    n->Lab = n->NodeName = QStringLiteral("EXCLUDE_LABEL");
    n->Code = rtl::FormatV(PickLangText(QStringLiteral(u"%d code lines were excluded\\nfrom the Flowchart/%d строк кода было исключено\\nиз блок-схемы/")),
                           F.FExcludedCodeLineCount);
    n->Tooltip = PickLangText(QStringLiteral(u"The exclusion patterns can be modified at &quot;Code Analyzer Options > Diagram Options > Flowchart > Code Lines Exclusion&quot;/Исключение строк кода может быть изменено в &quot;Опции анализатора кода > Опции диаграмм > Блок-схема > Исключение строк кода&quot;/"));
    n->UseAux = true;
    n->NodeShapeAux = QStringLiteral("box");
    n->fillcolorAux = Q(o.FLOW_BlockBG);
    n->colorAux = Q(255);
    n->fontcolorAux = Q(o.FLOW_BlockFG);
    n->styleAux = QStringLiteral("filled");
    n->DoNextLink = true;
    if (F.HasPseudocodeItems())
        n->PseudocodeRecords()[sfNormal] = n->Code;
}

QString TFlowchartCollectionStack::DotFileName(const QString& APageName) const
{
    QString base = APageName;
    if (base.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        base.chop(5);
    return QDir(FlowchartFolder).filePath(base + QStringLiteral(".dot"));
}

bool TFlowchartCollectionStack::WriteVariant(TCCollection& F, const QString& APageName, QString* AError)
{
    F.Generate1();
    const QString file = DotFileName(APageName);
    if (!F.OutDOT(file, AError))
        return false;
    WrittenDotFiles.append(file);
    return true;
}

void TFlowchartCollectionStack::DoJob_A4(TCCollection& F, TCustomFlowchartInfo* AInfo, const QString& pURL_1)
{
    // 1, 2: every jump to the end reaches the end node.
    F.AddSetLabel(QStringLiteral("EXIT_LABEL"));
    TCodeItem* end = F.AddCodeItem(QString(), F.DiagramStyle == TCCollection::fsUML ? QString() : QStringLiteral("END"),
                                   pURL_1);
    end->NodeName = F.NextNode();
    end->UseAux = true;
    if (F.DiagramStyle == TCCollection::fsUML) {
        end->NodeShapeAux = QStringLiteral("doublecircle");
        end->styleAux = QStringLiteral("filled");
        end->stringAux = QStringLiteral("fillcolor=black");
    } else {
        end->NodeShapeAux = QStringLiteral("Msquare");
    }
    end->URL_1 = pURL_1;
    end->FItemType = TCodeItem::citTerminator;

    // 3: names.
    QString U = FGroupUnitName;
    const QString S = U.isEmpty() ? QString() : QStringLiteral("_");
    U.remove(QLatin1Char('"'));
    const QString script = UnquotedScriptName();
    if (U.isEmpty() && F.SubprogBodyName.startsWith(AnonymousBlock)) {
        U = AnonymousBlock;
        F.SubprogBodyName = script + QStringLiteral(" \\ ") + F.SubprogBodyName;
        F.MetaObjName = F.SubprogBodyName;
    } else if (U.isEmpty() && F.SubprogAncestorName.startsWith(AnonymousBlock)) {
        U = AnonymousBlock;
        F.MetaObjName = script + QStringLiteral(" \\ ") + F.SubprogAncestorName + QLatin1Char('.') + F.SubprogBodyName;
        F.SubprogBodyName = AnonymousBlock + QLatin1Char('.') + F.MetaObjName;
    } else {
        QString name = F.SubprogBodyName;
        if (!F.SubprogAncestorName.isEmpty())
            name = F.SubprogAncestorName + QLatin1Char('.') + name;
        F.SubprogBodyName = name.remove(QLatin1Char('"'));
    }

    // 4.
    F.ResolveLabelRenames();

    // 5: file names.
    const QString base = rtl::FormatV(QStringLiteral("%8.8d"), CodeID) + QLatin1Char('_') +
                         (U == AnonymousBlock ? QString() : U) + S + F.SubprogBodyName;
    auto pageName = [&]() {
        const QString page = DiagramFileKey(base) + QStringLiteral(".html");
        return F.AnalysisDatabase() ? F.AnalysisDatabase()->GetUniqueLogFileName(CodeID, page) : page;
    };

    // 6: the ordinary flowchart.
    F.FPseudocode = false;
    F.ClearRemapping();
    PrepareExceedingNodeRemapping(F);
    if (F.FExcludedCodeLineCount > 0)
        InsertExclusionNode(F);
    F.ClearOutput();
    const QString page = pageName();
    QString error;
    qint64 commonRow = 0;
    // A file that was not saved gets no row: the diagram lists would offer a
    // flowchart that does not exist.
    if (WriteVariant(F, page, &error)) {
        if (F.AnalysisDatabase())
            commonRow = F.AnalysisDatabase()->LogFlowchartFileName(CodeID, 0, U, F.SubprogBodyName, page, F.MetaObjName,
                                                                   F.MetaObjType, 0, F.FExcludedCodeLineCount);
    } else {
        appLogSink().log(QStringLiteral("Flowchart file %1 was not saved: %2").arg(DotFileName(page), error),
                         loglevel::Error);
    }
    qint64 psRow = commonRow;

    // 7: the pseudocode flowchart.
    if (F.HasPseudocodeItems()) {
        F.ClearOutput();
        const QString psPage = pageName() == page ? DiagramFileKey(base) + QStringLiteral("_ps.html") : pageName();
        F.PrepareNonPSNodeRemapping();
        F.FPseudocode = true;
        error.clear();
        if (WriteVariant(F, psPage, &error)) {
            if (F.AnalysisDatabase())
                psRow = F.AnalysisDatabase()->LogFlowchartFileName(CodeID, 0, U, F.SubprogBodyName, psPage,
                                                                   F.MetaObjName, F.MetaObjType, 1,
                                                                   F.FExcludedCodeLineCount);
        } else {
            appLogSink().log(QStringLiteral("Flowchart file %1 was not saved: %2").arg(DotFileName(psPage), error),
                             loglevel::Error);
        }
    }

    if (!AInfo)
        return;
    AInfo->FCommonFlowchartRowid = int(commonRow);
    AInfo->FPseudocodeFlowchartRowid = int(psRow);

    // 8: the units nested in this one were finished earlier.
    if (!F.AnalysisDatabase() || commonRow == 0)
        return;
    for (int i = 0; i < AInfo->Count(); ++i) {
        const TCustomFlowchartInfo* child = AInfo->GetItem(i);
        if (child->FCommonFlowchartRowid != 0)
            F.AnalysisDatabase()->AttachFlowchartHierarchy(child->FCommonFlowchartRowid, commonRow);
        if (child->FPseudocodeFlowchartRowid != child->FCommonFlowchartRowid && child->FPseudocodeFlowchartRowid != 0)
            F.AnalysisDatabase()->AttachFlowchartHierarchy(child->FPseudocodeFlowchartRowid, psRow);
    }
}

void TFlowchartCollectionStack::Configure(const TFlowchartRunSettings& ASettings)
{
    if (ASettings.Options)
        OptionRec = *ASettings.Options;
    ScriptName = ASettings.ScriptName;
    CodeID = ASettings.CodeID;
    FlowchartFolder = ASettings.FlowchartFolder;
}

namespace {
TCCollectionStack* CreateFlowchartStack() { return new TFlowchartCollectionStack; }
} // namespace

void RegisterFlowchartBuilder() { SetTreeFlowchartBuilderCreator(&CreateFlowchartStack); }

} // namespace tw
