// Statistics clusters: groups of facts, line marks, positions and saving.
#include "analysis/CodeArray.h"

#include "plsql/format/OutputPrimitives.h"
#include "plsql/tree/DoubleList.h"
#include "platform/files/TextEncoding.h"
#include "platform/rtl/StringList.h"
#include "project/database/AnalysisDatabase.h"

#include <QDataStream>
#include <QIODevice>

namespace tw {

namespace {

QString WithoutQuotes(const QString& s)
{
    QString r = s;
    r.remove(QLatin1Char('"'));
    return r;
}

void WriteInt(QIODevice& d, qint32 v)
{
    char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    d.write(b, 4);
}

qint32 ReadInt(QIODevice& d)
{
    const QByteArray b = d.read(4);
    if (b.size() != 4)
        throw rtl::Exception(QStringLiteral("Unexpected end of the statistics stream"));
    return qint32(quint32(quint8(b[0])) | (quint32(quint8(b[1])) << 8) | (quint32(quint8(b[2])) << 16) |
                  (quint32(quint8(b[3])) << 24));
}

// One byte per character in the ANSI code page.
void WriteStr(QIODevice& d, const QString& s)
{
    const QByteArray bytes = TEncoding::ANSI().GetBytes(s);
    WriteInt(d, qint32(bytes.size()));
    d.write(bytes);
}

QString ReadStr(QIODevice& d)
{
    const qint32 n = ReadInt(d);
    if (n < 0)
        throw rtl::Exception(QStringLiteral("Bad string length in the statistics stream"));
    const QByteArray bytes = d.read(n);
    if (bytes.size() != n)
        throw rtl::Exception(QStringLiteral("Unexpected end of the statistics stream"));
    return TEncoding::ANSI().GetString(bytes);
}

void WriteMark(QIODevice& d, const TLineMark* m)
{
    WriteInt(d, m ? m->FOrigLN : 0);
    WriteInt(d, m ? m->FCurrLN : 0);
}

} // namespace

QString TAnalysisCodeObj::_Parent() const
{
    if (_ParentObjectName.isEmpty())
        return {};
    if (_ParentObjectType.isEmpty())
        return _ParentObjectName;
    return _ParentObjectName + QStringLiteral("###") + _ParentObjectType + QLatin1Char(' ') + _ParentObjectName;
}

QString TAnalysisCodeObj::_Root() const
{
    if (_RootObjectName.isEmpty())
        return {};
    return _RootObjectName + QStringLiteral("###") + _RootObjectType;
}

TAnalysisCodeObj* TCodeObjects::Add()
{
    FObjList.push_back(std::make_unique<TAnalysisCodeObj>());
    return FObjList.back().get();
}

// ---- TCodeArray ----------------------------------------------------------------

TCodeArray::TCodeArray(TClusterManager* AClusterManager)
{
    if (AClusterManager)
        AClusterManager->Register(this);
}

TCodeArray::~TCodeArray() = default;

void TCodeArray::AddGroups(const QStringList& titles)
{
    for (const QString& t : titles)
        AddGroup(t);
}

void TCodeArray::CountGroups(int first, int last)
{
    for (int i = first; i <= last && i < GroupCount(); ++i)
        GetGroup(i)->Total = GetGroup(i)->Count();
}

TCodeObjects* TCodeArray::FindGroupByName(const QString& AName) const
{
    for (const auto& g : FGroups)
        if (g->ListName() == AName)
            return g.get();
    return nullptr;
}

int TCodeArray::IndexOfGroup(const TCodeObjects* AGroup) const
{
    for (int i = 0; i < GroupCount(); ++i)
        if (FGroups[size_t(i)].get() == AGroup)
            return i;
    return -1;
}

TCodeObjects* TCodeArray::AddGroup(const QString& AName)
{
    FGroups.push_back(std::make_unique<TCodeObjects>());
    FGroups.back()->SetListName(AName);
    return FGroups.back().get();
}

void TCodeArray::AttachLineMarksByFmtLineNo(rtl::StringList& CodeLines)
{
    for (const auto& g : FGroups)
        for (const auto& o : g->FObjList)
            if (!o->_line_mark)
                o->_line_mark = GetLineMarkOfLine(CodeLines, o->_line_no);
}

void TCodeArray::SetLineMarks(rtl::StringList& CodeLines)
{
    for (const auto& g : FGroups)
        for (const auto& o : g->FObjList) {
            o->_line_mark = TLineMark::SetStringMark(CodeLines, o->_line_no);
            if (o->_line_no2 != 0)
                o->_line_mark2 = TLineMark::SetStringMark(CodeLines, o->_line_no2);
        }
}

TAnalysisCodeObj* TCodeArray::AddAnalysisStat(int AGroupID, TTokenPosition APos, const QString& AObjectName,
                                              const QString& AProblemDescr, int ANumInfo1)
{
    TAnalysisCodeObj* o = GetGroup(AGroupID)->Add();
    o->_line_no = APos.y;
    o->_pos = APos.x;
    o->_obj_name = AObjectName;
    o->_descr = RemoveNoFormatMarker(AProblemDescr);
    o->_ID = AGroupID;
    o->_num_info1 = ANumInfo1;
    return o;
}

void TCodeArray::ClearItems()
{
    for (const auto& g : FGroups)
        g->LineMark = nullptr;
    for (const auto& g : FGroups) {
        g->Total = 0;
        g->FObjList.clear();
    }
    FOwnedMarks.clear();
}

void TCodeArray::RevertPositions(const TTokensCorrespondence& tc)
{
    for (const auto& g : FGroups)
        for (const auto& o : g->FObjList) {
            const TTokenPosition p = tc.FmtToNonFmt(MakeTokenPosition(o->_pos, o->_line_no));
            o->_line_no = p.y;
            o->_pos = p.x;
            if (o->_line_no2 > 0) {
                const TTokenPosition p2 = tc.FmtToNonFmt(MakeTokenPosition(o->_pos2, o->_line_no2));
                o->_line_no2 = p2.y;
                o->_pos2 = p2.x;
            } else {
                o->_line_no2 = 0;
                o->_pos2 = 0;
            }
        }
}

void TCodeArray::AdjustPositionsByParserObjects()
{
    for (const auto& g : FGroups)
        for (const auto& o : g->FObjList) {
            const TDoubleListNode* n = o->ParserObjectForPositionAdjust;
            if (n && n->f_Dst_Pos.y != 0 && n->f_Dst_Pos.x != 0) {
                o->_line_no = n->f_Dst_Pos.y;
                o->_pos = n->f_Dst_Pos.x;
            }
        }
}

void TCodeArray::UpdateCodeLines(bool AFormattingDone, const rtl::StringList& ASourceCode, bool AUseAuxStr)
{
    for (const auto& g : FGroups)
        for (const auto& o : g->FObjList) {
            const int line = AFormattingDone && o->_line_mark ? o->_line_mark->FCurrLN : o->_line_no;
            if (line < 1 || line > ASourceCode.count())
                continue;
            if (AUseAuxStr && o->_AuxStr2.isEmpty())
                continue;
            const QString text = ASourceCode[line - 1].trimmed();
            if (AUseAuxStr)
                o->_AuxStr2 = text;
            else
                o->_descr = text;
        }
}

void TCodeArray::SaveGroup(TAnalysisDatabase& db)
{
    for (const auto& g : FGroups) {
        int id = 0;
        db.CreateGroup(g->ListName(), GetID(), id);
    }
}

void TCodeArray::Save2DB(bool AFormattingDone, int pProjectID, int pCodeID, TAnalysisDatabase& gDB)
{
    try {
        SaveRows(AFormattingDone, pProjectID, pCodeID, gDB);
    } catch (...) {
        try {
            gDB.StmtsCacheFlush();
        } catch (...) {
        }
        throw;
    }
    gDB.StmtsCacheFlush();
}

void TCodeArray::SaveRows(bool AFormattingDone, int pProjectID, int pCodeID, TAnalysisDatabase& gDB)
{
    UpdateTotals();
    const int cluster = GetID();
    const bool builtIn = cluster == 7 || cluster == 8;
    for (int i = 0; i < GroupCount(); ++i) {
        TCodeObjects* g = GetGroup(i);
        const int groupId = builtIn ? gDB.GetGroupID(g->ListName(), cluster) : i;
        for (const auto& o : g->FObjList) {
            TCAItem2Rec r;
            r.ProjectID = pProjectID;
            r.CodeID = pCodeID;
            r.ClusterID = cluster;
            r.GroupID = groupId;
            r.line_no = o->_line_no;
            r.pos = o->_pos;
            r.line_no2 = o->_line_no2;
            r.pos2 = o->_pos2;
            r.obj_name = WithoutQuotes(o->_obj_name);
            r.obj_type = o->_obj_type();
            r.descr = o->_descr;
            if (AFormattingDone) {
                if (o->_line_mark) {
                    r.LineMark_OrigLN = o->_line_mark->FOrigLN;
                    r.LineMark_CurrLN = o->_line_mark->FCurrLN;
                } else if (o->_line_no_fmt != 0) {
                    r.LineMark_CurrLN = o->_line_no_fmt;
                }
                if (o->_line_mark2) {
                    r.LineMark2_OrigLN = o->_line_mark2->FOrigLN;
                    r.LineMark2_CurrLN = o->_line_mark2->FCurrLN;
                }
            } else {
                r.LineMark_OrigLN = r.LineMark_CurrLN = o->_line_no;
                r.LineMark2_OrigLN = r.LineMark2_CurrLN = o->_line_no2;
            }
            r.NumInfo1 = o->_num_info1;
            r.AuxCount1 = o->_AuxCount1;
            r.AuxCount2 = o->_AuxCount2();
            r.AuxCount3 = o->_AuxCount3;
            r.AuxCount4 = o->_AuxCount4;
            r.overload_index = o->_overload_index;
            r.param_names = o->_param_names;
            r.param_types = o->_param_types;
            r.AuxStr2 = o->_AuxStr2;
            r.AuxStr3 = o->_AuxStr3;
            r.Aux_n1 = o->_Aux_n1;
            r.Aux_n2 = o->_Aux_n2;
            r.Aux_NN1 = o->_Aux_NN1;
            r.Aux_NN2 = o->_Aux_NN2;
            r.ParentObjectName = WithoutQuotes(o->_ParentObjectName);
            r.ParentObjectType = o->_ParentObjectType;
            r.RootObjectName = WithoutQuotes(o->_RootObjectName);
            r.RootObjectType = o->_RootObjectType;
            gDB.SaveItem2(r);
        }
        gDB.SaveTotal2(pProjectID, pCodeID, cluster, i, g->Total);
    }
}

void TCodeArray::Save2Stream(QIODevice& d) const
{
    WriteInt(d, GroupCount());
    for (const auto& g : FGroups) {
        WriteInt(d, g->Total);
        WriteStr(d, g->ListName());
        WriteInt(d, g->LineNo);
        WriteMark(d, g->LineMark);
        WriteInt(d, g->Count());
        for (const auto& o : g->FObjList) {
            WriteInt(d, o->_line_no);
            WriteInt(d, o->_line_no2);
            WriteStr(d, o->_obj_name);
            WriteStr(d, o->_descr);
            WriteMark(d, o->_line_mark);
            WriteMark(d, o->_line_mark2);
            for (int v : {o->_num_info1, o->_AuxCount1, o->_AuxCount2(), o->_AuxCount3, o->_AuxCount4,
                          o->_overload_index})
                WriteInt(d, v);
            for (const QString* s : {&o->_param_names, &o->_param_types, &o->_AuxStr2, &o->_AuxStr3})
                WriteStr(d, *s);
            for (int v : {o->_Aux_n1, o->_Aux_n2, o->_Aux_NN1, o->_Aux_NN2, o->_Aux_NN2, o->_ClusterID, o->_ID})
                WriteInt(d, v);
        }
    }
}

void TCodeArray::LoadFromStream(QIODevice& d)
{
    ClearItems();
    auto& loadedMarks = FOwnedMarks;
    auto mark = [&d, &loadedMarks]() {
        auto m = std::make_unique<TLineMark>(ReadInt(d));
        m->FCurrLN = ReadInt(d);
        TLineMark* p = m.get();
        loadedMarks.push_back(std::move(m));
        return p;
    };
    const int groups = ReadInt(d);
    for (int gi = 0; gi < groups; ++gi) {
        const int total = ReadInt(d);
        TCodeObjects* g = AddGroup(ReadStr(d));
        g->Total = total;
        g->LineNo = ReadInt(d);
        const int orig = ReadInt(d), curr = ReadInt(d);
        if (orig || curr) {
            auto m = std::make_unique<TLineMark>(orig);
            m->FCurrLN = curr;
            g->LineMark = m.get();
            loadedMarks.push_back(std::move(m));
        }
        const int items = ReadInt(d);
        for (int j = 0; j < items; ++j) {
            TAnalysisCodeObj* o = g->Add();
            o->_line_no = ReadInt(d);
            o->_line_no2 = ReadInt(d);
            o->_obj_name = ReadStr(d);
            o->_descr = ReadStr(d);
            o->_line_mark = mark();
            o->_line_mark2 = mark();
            o->_num_info1 = ReadInt(d);
            o->_AuxCount1 = ReadInt(d);
            o->_AuxCount2() = ReadInt(d);
            o->_AuxCount3 = ReadInt(d);
            o->_AuxCount4 = ReadInt(d);
            o->_overload_index = ReadInt(d);
            o->_param_names = ReadStr(d);
            o->_param_types = ReadStr(d);
            o->_AuxStr2 = ReadStr(d);
            o->_AuxStr3 = ReadStr(d);
            o->_Aux_n1 = ReadInt(d);
            o->_Aux_n2 = ReadInt(d);
            o->_Aux_NN1 = ReadInt(d);
            o->_Aux_NN2 = ReadInt(d);
            o->_Aux_NN2 = ReadInt(d);
            o->_ClusterID = ReadInt(d);
            o->_ID = ReadInt(d);
        }
    }
}

// ---- TClusterManager -----------------------------------------------------------

TClusterManager::~TClusterManager()
{
    for (TCodeArray* c : FClusters) {
        c->ClearItems();
        delete c;
    }
}

TCodeArray* TClusterManager::FindCluster(int AID) const
{
    for (TCodeArray* c : FClusters)
        if (c->GetID() == AID)
            return c;
    return nullptr;
}

void TClusterManager::ClearClusters()
{
    for (TCodeArray* c : FClusters)
        c->ClearItems();
}

void TClusterManager::AdjustPositionsByParserObjects()
{
    for (TCodeArray* c : FClusters)
        c->AdjustPositionsByParserObjects();
}

void TClusterManager::SetLineMarks(rtl::StringList& CodeLines)
{
    for (TCodeArray* c : FClusters)
        c->SetLineMarks(CodeLines);
}

void TClusterManager::RevertPositions(const TTokensCorrespondence& tc)
{
    for (TCodeArray* c : FClusters) {
        c->RevertPositions(tc);
        if (Analyser)
            Analyser->CheckAnalysisBroken(QStringLiteral("Phase 4 TClusterManager.RevertPositions"));
    }
}

void TClusterManager::Save2DB(bool AFormattingDone, int pProjectID, int pCodeID, TAnalysisDatabase& gDB)
{
    for (TCodeArray* c : FClusters)
        if (c->AllowGroupSave)
            c->Save2DB(AFormattingDone, pProjectID, pCodeID, gDB);
}

// ---- line lists ------------------------------------------------------------------

void AttachLineMarks(rtl::StringList& lines)
{
    for (int n = 1; n <= lines.count(); ++n)
        TLineMark::SetStringMark(lines, n);
}

static TLineMark* MarkAt(const rtl::StringList& lines, int i)
{
    void* slot = lines.objects(i);
    return slot ? dynamic_cast<TLineMark*>(static_cast<TListObject*>(slot)) : nullptr;
}

void RefreshLineMarkNumbers(rtl::StringList& lines)
{
    for (int i = 0; i < lines.count(); ++i)
        if (TLineMark* m = MarkAt(lines, i))
            m->FCurrLN = i + 1;
}

TLineMark* GetLineMarkOfLine(const rtl::StringList& lines, int n)
{
    if (n < 1 || n > lines.count())
        return nullptr;
    return MarkAt(lines, n - 1);
}

} // namespace tw
