#include "review/findings/Alerts.h"

#include "common/Escaping.h"
#include "common/TextFields.h"
#include "platform/rtl/StringList.h"
#include "plsql/lexer/TokenPosition.h"
#include "plsql/tree/DoubleList.h"

namespace tw {

namespace {

bool blank(QChar c) { return c.unicode() <= ' '; }

QString trimText(const QString& s)
{
    int b = 0, e = int(s.size());
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString trimLeft(const QString& s)
{
    int b = 0;
    while (b < s.size() && blank(s[b]))
        ++b;
    return s.mid(b);
}

QString upper(const QString& s)
{
    return UpperCodeUnits(s);
}

} // namespace

// ---- finding -------------------------------------------------------------------

TCRAlert::TCRAlert() = default;

TCRAlertCollection& TCRAlert::SubAlerts() const
{
    // Made on first use: only duplicate findings have sub-findings.
    TRare& r = Rare();
    if (!r.SubAlerts)
        r.SubAlerts = ComPtr<TCRAlertCollection>(new TCRAlertCollection());
    return *r.SubAlerts;
}

const QString& TCRAlert::EmptyText()
{
    static const QString empty;
    return empty;
}

TCRAlert::TCRAlert(const TCRAlert& ASource) : TCRAlert()
{
    Assign(ASource, true);
}

TCRAlert::~TCRAlert() = default;

TCRAlert::TPostprocessingData& TCRAlert::PostprocessingData()
{
    TRare& r = Rare();
    if (!r.PostprocessingData)
        r.PostprocessingData = std::make_unique<TPostprocessingData>();
    return *r.PostprocessingData;
}

void TCRAlert::Assign(const TCRAlert& ASource, bool AAssignSubAlerts)
{
    RuleGUID = ASource.RuleGUID;
    LineNo = ASource.LineNo;
    CharPos = ASource.CharPos;
    if (ASource.FRare || FRare) {
        TRare& r = Rare();
        r.Value = ASource.Value();
        r.ValueIsSet = ASource.ValueIsSet();
        r.MinLimit = ASource.MinLimit();
        r.MaxLimit = ASource.MaxLimit();
        r.MinLimitIsSet = ASource.MinLimitIsSet();
        r.MaxLimitIsSet = ASource.MaxLimitIsSet();
        r.Comments = ASource.Comments();
    }
    Token = ASource.Token;
    SetCodeLine(ASource.CodeLine());
    LineMark = ASource.LineMark;
    Suppressed = ASource.Suppressed;
    AlertID = ASource.AlertID;
    CodeTreeItemUID = ASource.CodeTreeItemUID;
    IsExternalScript = ASource.IsExternalScript;
    DupAdressID = ASource.DupAdressID;
    if (ASource.PostprocessingUsed()) {
        // Reading a descriptor makes it: both sides end up with all four.
        TPostprocessingData& src = *ASource.FRare->PostprocessingData;
        TPostprocessingData& dst = PostprocessingData();
        dst.CurObject() = src.CurObject();
        dst.Parameters() = src.Parameters();
        dst.ParentObject() = src.ParentObject();
        dst.RootObject() = src.RootObject();
    }
    if (AAssignSubAlerts && ASource.FRare && ASource.FRare->SubAlerts) {
        for (const auto& sub : ASource.FRare->SubAlerts->Items()) {
            auto* a = new TCRAlert();
            a->Assign(*sub, false);
            SubAlerts().Add(a);
        }
    }
}

int TCRAlert::FinalLineNo() const
{
    return LineMark ? LineMark->FCurrLN : LineNo;
}

QString TCRAlert::CodeLineWithTokenHighlight() const
{
    const QString& line = CodeLine();
    if (line.isEmpty()) {
        const QString t = trimText(Token);
        return t.startsWith(QLatin1String("<html>")) ? t : HTMLEscape(t);
    }
    if (Token.isEmpty())
        return HTMLEscape(trimText(line));
    const int pos = CharPos < 1 ? 1 : CharPos;
    const QString rest = line.mid(pos - 1);
    if (upper(rest).startsWith(upper(Token))) {
        return HTMLEscape(trimLeft(line.left(pos - 1))) + QStringLiteral("<font color=\"blue\">") +
               HTMLEscape(Token) + QStringLiteral("</font>") + HTMLEscape(line.mid(pos - 1 + Token.size()));
    }
    return HTMLEscape(trimText(Token));
}

QString TCRAlert::TrimToken(const QString& AToken)
{
    QString t = trimText(AToken);
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (t.size() > 50)
        t = t.left(50) + QStringLiteral("...");
    return t;
}

const TCRAlert::TObjectDescriptor* TCRAlert::CurObjectIfAny() const
{
    if (!PostprocessingUsed() || !FRare->PostprocessingData->HasCurObject())
        return nullptr;
    return &FRare->PostprocessingData->CurObject();
}

QString TCRAlert::ReadObjectName()
{
    const TObjectDescriptor* o = CurObjectIfAny();
    return o ? o->Name : QString();
}

QString TCRAlert::ReadObjectType()
{
    const TObjectDescriptor* o = CurObjectIfAny();
    return o ? o->Type : QString();
}

ComPtr<ICRAlertCollection> TCRAlert::GetSubAlertsIntf()
{
    return MakeCom<ICRAlertCollection, TCRAlertCollectionIntfProxy>(&SubAlerts());
}

// ---- enumerator and lists ----------------------------------------------------------

bool TAlertCollectionEnumerator::MoveNext()
{
    if (FPosition >= int(FList.size()))
        return false;
    ++FPosition;
    return FPosition < int(FList.size());
}

TCRAlertCollection::~TCRAlertCollection() = default;

TCRAlert* TCRAlertCollection::Add()
{
    auto* a = new TCRAlert();
    Add(a);
    return a;
}

void TCRAlertCollection::Add(TCRAlert* AAlert)
{
    FItems.push_back(ComPtr<TCRAlert>(AAlert));
}

void TCRAlertCollection::Assign(const TCRAlertCollection& ASource)
{
    Clear();
    for (const auto& src : ASource.FItems)
        Add()->Assign(*src, false);
}

void TCRAlertCollection::Clear()
{
    FItems.clear();
}

TCRAlert* TCRAlertCollection::Item(int AIndex) const
{
    if (AIndex < 0 || AIndex >= int(FItems.size()))
        throw ECRListIndexError(QStringLiteral("List index out of bounds (%1)").arg(AIndex));
    return FItems[size_t(AIndex)].get();
}

void TCRAlertCollection::AdjustPositionsByParserObjects()
{
    for (const auto& a : FItems) {
        const TDoubleListNode* node = a->ParserObjectForPositionAdjust();
        if (!node || IsEmptyTokenPosition(node->f_Dst_Pos))
            continue;
        a->CharPos = node->f_Dst_Pos.x;
        a->LineNo = node->f_Dst_Pos.y;
    }
}

bool TCRAlertCollection::ContainsCodeTreeItemUID(int ACodeTreeItemUID) const
{
    for (const auto& a : FItems)
        if (a->CodeTreeItemUID == ACodeTreeItemUID)
            return true;
    return false;
}

void TCRAlertCollection::FillCodeLines(const rtl::StringList& ASourceCode)
{
    for (const auto& a : FItems) {
        if (!a->CodeLine().isEmpty())
            continue;
        const int n = a->FinalLineNo();
        if (n >= 1 && n <= ASourceCode.count())
            a->SetCodeLine(ASourceCode[n - 1]);
    }
}

ComPtr<ICRAlertEnumerator> TCRAlertCollection::GetEnumerator()
{
    return MakeCom<ICRAlertEnumerator, TAlertCollectionEnumerator>(
        FItems, ComPtr<ICRAlertCollection>(static_cast<ICRAlertCollection*>(this)));
}

ComPtr<ICRAlert> TCRAlertCollection::GetAlert(int AIndex)
{
    return MakeCom<ICRAlert, TCRAlert>(*Item(AIndex));
}

ComPtr<ICRAlertEnumerator> TCRAlertCollectionIntfProxy::GetEnumerator()
{
    return MakeCom<ICRAlertEnumerator, TAlertCollectionEnumerator>(
        FCollection->Items(), ComPtr<ICRAlertCollection>(static_cast<ICRAlertCollection*>(this)));
}

} // namespace tw
