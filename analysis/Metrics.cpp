// Code metrics: line classification, metric items and their rows.
#include "analysis/Metrics.h"

#include "analysis/Clusters.h"
#include "common/TextFields.h"
#include "platform/rtl/StringList.h"
#include "plsql/tree/OptionRec.h"
#include "project/database/AnalysisDatabase.h"
#include "common/ClusterTopics.h"

#include <QHash>

namespace tw {

double TMetricItem::CommentProportion() const
{
    const int sum = F_Comments + F_LOC + F_Blanks;
    return sum == 0 ? 0.0 : double(F_Comments) / sum;
}

double TMetricItem::WhitespaceProportion() const
{
    if (F_Blanks == 0)
        return 0.0;
    return double(F_Blanks) / (F_LOC + F_Comments + F_Blanks);
}

double TMetricItem::CommentsForMI(const TOptionRec& o) const
{
    return o.M_MI_Comments_model != 0 ? CommentProportion() : CommentPct();
}

int TMetricItem::MaintainabilityIndex(const TOptionRec& o) const
{
    return RoundHalfEven(Eval_MI(float(HalsteadVolume()), float(F_Vg), float(F_LOC), float(CommentsForMI(o))));
}

TMetricList& ScriptMetricItems()
{
    static TMetricList list;
    return list;
}

namespace {

// First word of a code part: words are separated by blank, tab or ";".
QString FirstWordUpper(const QString& code)
{
    int i = 0;
    auto sep = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char(';'); };
    while (i < code.size() && sep(code[i]))
        ++i;
    int j = i;
    while (j < code.size() && !sep(code[j]))
        ++j;
    return UpperCodeUnits(code.mid(i, j - i));
}

void CountCode(const QString& code, TCustomMetricItem& item)
{
    const QString w = FirstWordUpper(code);
    if (w == QLatin1String("BEGIN") || w == QLatin1String("END"))
        return;
    ++item.F_eLOC;
    if (!code.isEmpty() && code.back() == QLatin1Char(';'))
        ++item.F_lLOC;
}

} // namespace

void ClassifyMetricLine(const QString& t, TCustomMetricItem& item, TMetricLineState& st)
{
    if (t.isEmpty()) {
        if (st.inComment)
            ++item.F_Comments;
        else
            ++item.F_Blanks;
        return;
    }
    // Most lines hold no comment mark at all: one search for each mark's
    // first character decides.
    const bool dashes = t.contains(u'-');
    const bool slashes = t.contains(u'/');
    const bool lineComment = dashes && t.contains(QStringLiteral("--"));
    if (slashes && t.contains(QStringLiteral("*/")) && !lineComment) {
        st.inComment = false;
        item.F_Comments += int(t.count(QLatin1Char('\n'))) + 1;
        return;
    }
    if (slashes && t.contains(QStringLiteral("/*")) && !lineComment) {
        st.inComment = true;
        ++item.F_Comments;
        return;
    }
    if (st.inComment) {
        ++item.F_Comments;
        return;
    }
    const bool startsComment = t.startsWith(QStringLiteral("--"));
    if (!startsComment)
        ++item.F_LOC;
    const int dash = lineComment ? int(t.indexOf(QStringLiteral("--"))) : -1;
    if (dash > 0) {
        ++item.F_Comments;
        CountCode(t.left(dash), item);
    } else if (dash < 0) {
        CountCode(t, item);
    } else {
        ++item.F_Comments;
        if (t.startsWith(QStringLiteral("--##")))
            ++item.F_Ps;
    }
}

namespace {

// The owner search over one group of items.
class TSubprogramFinder {
public:
    TSubprogramFinder(const TCodeObjects* g, bool nestedSeparately) : FGroup(g), FNested(nestedSeparately) {}

    TAnalysisCodeObj* Find(int i)
    {
        if (!FGroup || FGroup->Count() == 0)
            return nullptr;
        if (FNested) {
            TAnalysisCodeObj* found = nullptr;
            for (int k = FGroup->Count() - 1; k >= 0; --k) {
                TAnalysisCodeObj* o = FGroup->Item(k);
                if (!Holds(o, i))
                    continue;
                if (!found)
                    found = o;
                else if (o->start_token_pos_fmt().y > found->start_token_pos_fmt().y)
                    found = o;
                else
                    break;
            }
            return found;
        }
        TAnalysisCodeObj* cur = FGroup->Item(FCurrent);
        if (i < cur->start_token_pos_fmt().y)
            return nullptr;
        if (Holds(cur, i))
            return cur;
        if (FCurrent + 1 < FGroup->Count()) {
            ++FCurrent;
            cur = FGroup->Item(FCurrent);
            return Holds(cur, i) ? cur : nullptr;
        }
        return nullptr;
    }

private:
    static bool Holds(const TAnalysisCodeObj* o, int i)
    {
        return o->start_token_pos_fmt().y <= i && i <= o->end_token_pos_fmt().y;
    }
    const TCodeObjects* FGroup;
    bool FNested;
    int FCurrent = 0;
};

// Groups of the modules cluster, by their place in its topic list.
enum TModuleGroup { mgPackageSpecs = 5, mgPackageBodies = 6, mgTypeSpecs = 7, mgTypeBodies = 8 };

const TCodeObjects* ModuleGroup(const TStatisticsClusters& c, TModuleGroup group)
{
    return c.ModuleCluster->FindGroupByName(ClusterTopicTitles(ciModules).value(group));
}

} // namespace

void CollectLineMetrics(TMetricList& AItems, const TStatisticsClusters& AClusters, const rtl::StringList& lines,
                        const TOptionRec& AOptions)
{
    AItems.Clear();
    const TCodeObjects* bounds = AClusters.ProcsBoundsCluster->GetGroup(0);
    QHash<const TAnalysisCodeObj*, TMetricItem*> byObj;
    for (const auto& o : bounds->FObjList) {
        TMetricItem* m = AItems.Add();
        m->F_ObjType = o->_obj_type();
        m->F_ProcName = o->_obj_name;
        m->F_ProcName.remove(QLatin1Char('"'));
        m->F_ReturnPoints = o->ReturnPointsCount;
        m->F_Vg = o->_AuxCount2();
        m->F_InputParams = o->_AuxCount3;
        m->F_ReqInputParams = o->_AuxCount4;
        m->F_n1 = o->_Aux_n1;
        m->F_n2 = o->_Aux_n2;
        m->F_NN1 = o->_Aux_NN1;
        m->F_NN2 = o->_Aux_NN2;
        m->F_Parent = o->_Parent();
        m->F_Root = o->_Root();
        m->F_OverloadIndex = o->_overload_index;
        m->F_CodeObj = o.get();
        byObj.insert(o.get(), m);
    }
    TMetricItem* global = AItems.Add();
    global->F_ProcName = QStringLiteral("GLOBAL");

    const bool nested = AOptions.M_MI_CalcNestedSubprogramsSeparately;
    TSubprogramFinder subs(bounds, nested);
    TSubprogramFinder bodies(ModuleGroup(AClusters, mgPackageBodies), nested);
    TSubprogramFinder specs(ModuleGroup(AClusters, mgPackageSpecs), nested);
    TSubprogramFinder typeBodies(ModuleGroup(AClusters, mgTypeBodies), nested);
    TSubprogramFinder typeSpecs(ModuleGroup(AClusters, mgTypeSpecs), nested);
    QHash<QString, TMetricItem*> packageItems;
    auto packageItem = [&](TAnalysisCodeObj* o, bool spec, bool appendSpecType) {
        const QString key = o->_Root() + (spec ? QStringLiteral("_SPEC") : QString());
        TMetricItem*& m = packageItems[key];
        if (!m) {
            m = AItems.Add();
            m->F_ProcName = QStringLiteral("GLOBAL");
            m->F_Root = key;
            m->F_CodeObj = o;
            m->F_ObjType = o->_obj_type() + (appendSpecType ? QStringLiteral("_SPEC") : QString());
        }
        return m;
    };

    TMetricLineState st;
    for (int i = 1; i <= lines.count(); ++i) {
        const QString t = lines[i - 1].trimmed();
        TMetricItem* owner = nullptr;
        if (TAnalysisCodeObj* o = subs.Find(i))
            owner = byObj.value(o);
        else if (TAnalysisCodeObj* o = bodies.Find(i))
            owner = packageItem(o, false, false);
        else if (TAnalysisCodeObj* o = specs.Find(i))
            owner = packageItem(o, true, true);
        else if (TAnalysisCodeObj* o = typeBodies.Find(i))
            owner = packageItem(o, false, false);
        else if (TAnalysisCodeObj* o = typeSpecs.Find(i))
            owner = packageItem(o, true, false);
        else if (t != QLatin1String("/"))
            owner = global;
        if (owner)
            ClassifyMetricLine(t, *owner, st);
    }
    if ((global->F_Comments > 0 || global->F_Blanks > 0) && global->F_LOC == 0 && global->F_eLOC == 0) {
        global->F_Comments = 0;
        global->F_Blanks = 0;
    }
}

void SaveScriptMetrics(const TMetricList& AItems, int pProjectID, int pCodeID, TAnalysisDatabase& db,
                       const TOptionRec& AOptions)
{
    auto fill = [&](const TMetricItem& m, int index) {
        TCAMetricsRec r;
        r.ProjectID = pProjectID;
        r.CodeID = pCodeID;
        r.ProcName = m.F_ProcName;
        r.LOC = m.F_LOC;
        r.eLOC = m.F_eLOC;
        r.lLOC = m.F_lLOC;
        r.Comments = m.F_Comments;
        r.Ps = m.F_Ps;
        r.Blanks = m.F_Blanks;
        r.ReturnPoints = m.F_ReturnPoints;
        r.Vg = m.F_Vg;
        r.Input_params = m.F_InputParams;
        r.Req_input_params = m.F_ReqInputParams;
        r.ParentObj = m.F_Parent;
        r.RootObj = m.F_Root;
        r.OverloadIndex = m.F_OverloadIndex;
        if (m.F_CodeObj) {
            r.start_LN = m.F_CodeObj->start_token_pos_fmt().y;
            r.end_LN = m.F_CodeObj->end_token_pos_fmt().y;
        }
        r.idx_aux = index;
        r.Interface_comp = m.InterfaceComplexity();
        r.Functional_comp = m.FunctionalComplexity();
        r.Comments_prc = float(m.CommentPct());
        r.Program_len = float(m.ProgramLength());
        r.Program_voc = float(m.ProgramVocabulary());
        r.Volume = float(m.HalsteadVolume());
        r.Difficulty = float(m.Difficulty());
        r.Effort = float(m.Effort());
        r.MI = float(m.MaintainabilityIndex(AOptions));
        r.Aggr = false;
        return r;
    };
    const TMetricItem* scriptLevel = nullptr;
    int scriptIndex = -1;
    for (int i = 0; i < AItems.Count(); ++i) {
        const TMetricItem* m = AItems.Item(i);
        if (!m->F_CodeObj) {
            scriptLevel = m;
            scriptIndex = i;
            continue;
        }
        db.SaveMetricItem2(fill(*m, i));
    }
    if (scriptLevel) {
        TCAMetricsRec r = fill(*scriptLevel, scriptIndex);
        const float cm = AOptions.M_MI_Comments_model != 0 ? r.Comments_prc / 100 : r.Comments_prc;
        r.MI = float(RoundHalfEven(CalcAverageMaintainabilityIndex(r.Volume, float(r.Vg), float(r.LOC), cm)));
        db.SaveMetricItem2(r);
    }
    db.FlushMetricItems();
}

int CountFlaggedMetrics(bool AFlagsGiven, int AVg, int AMI, int AVolume, int AInterfaceComplexity,
                        const TOptionRec& o)
{
    if (AFlagsGiven)
        return int(AVg > 0) + int(AMI > 0) + int(AVolume > 0) + int(AInterfaceComplexity > 0);
    return int(AVg > o.M_Max_V_G) + int(AMI < o.M_Min_MI) + int(AVolume > o.M_Max_HVolume) +
           int(AInterfaceComplexity > o.M_Max_Interface_Cmplx);
}

double CommentsMeasureForMI(const TOptionRec& o, double ALOC, double AComments, double ABlanks)
{
    const double sum = ALOC + AComments + ABlanks;
    const double p = sum == 0 ? 0.0 : AComments / sum;
    return o.M_MI_Comments_model == 0 ? p * 100 : p;
}

QString GetMetricItemDisplayName(const TCustomMetricItem& AItem)
{
    return TCMObjectHierarchy::GetMetricObjectName(AItem.F_ProcName, AItem.F_Root);
}

} // namespace tw
