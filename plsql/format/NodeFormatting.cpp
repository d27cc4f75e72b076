#include "plsql/format/NodeFormatting.h"
#include "plsql/format/FormatState.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/format/TokenCase.h"
#include "platform/rtl/Format.h"

namespace tw {

void TSTNode::AddStartKeywordAtOffset(int AOffset, const QString& AKeyword, rtl::StringList& ADst, PContextRec ACtx)
{
    AddStartKeywordAtOffset(IndentSpaces(AOffset), AKeyword, ADst, ACtx);
}

void TSTNode::AddStartKeywordAtOffset(const QString& AOffset, const QString& AKeyword, rtl::StringList& ADst,
                                      PContextRec ACtx)
{
    // The padding of an aligned keyword stays outside the case rule, so that a
    // padded keyword keeps its initial capital and its dictionary spelling.
    qsizetype lead = 0;
    while (lead < AKeyword.size() && AKeyword.at(lead) == u' ')
        ++lead;
    qsizetype end = AKeyword.size();
    while (end > lead && AKeyword.at(end - 1) == u' ')
        --end;
    const QString K = AKeyword.left(lead) + ApplyKeywordCase(AKeyword.mid(lead, end - lead)) + AKeyword.mid(end);
    AppendToLastLine(ADst, AOffset + K + u' ', true);
    if (IsMainDump(&ADst, ACtx)) {
        const TTokenPosition p = CurrentOutputPosition(ADst);
        const int l = int(AKeyword.size() - lead);
        f_Dst_Pos = TTokenPosition{p.x - l - 1, p.y};
    }
}

void TSTNode::AddSRW(const QString& AKeyword, int AOffset, int AAlignment, rtl::StringList& ADst, PContextRec ACtx)
{
    const int width = ACtx ? ACtx->gSRWWidth : 0;
    AddStartKeywordAtOffset(AOffset, PadText(AKeyword, width, AAlignment != 0), ADst, ACtx);
}

void TSTNode::AddOpenParentheses(rtl::StringList& ADst)
{
    AppendToLastLine(ADst, AddOpenParenthesis(ADst, CurrentOptions()), false);
}

void TSTNode::AddCloseParentheses(rtl::StringList& ADst)
{
    AppendToLastLine(ADst, AddCloseParenthesis(ADst, CurrentOptions()), false);
}

void TSTNode::AddOpenParenthesesOpt(const QString& ALit, rtl::StringList& ADst)
{
    if (!ALit.isEmpty())
        AddOpenParentheses(ADst);
}

void TSTNode::AddCloseParenthesesOpt(const QString& ALit, rtl::StringList& ADst)
{
    if (!ALit.isEmpty())
        AddCloseParentheses(ADst);
}

void TSTNode::AssignPosition(TSTNode* ASource, rtl::StringList& ADst, PContextRec ACtx)
{
    if (!IsMainDump(&ADst, ACtx) || !ASource || IsEmptyTokenPosition(ASource->f_Dst_Pos))
        return;
    f_Dst_Pos = ASource->f_Dst_Pos;
    FormatterServices().XMLElRememberPosition(this);
}

void AppendSpaceIfNodePresent(rtl::StringList& ADst, const TSTNode* ANode)
{
    if (ANode && !ANode->FEmpty)
        AppendSpaceToLastLine(ADst);
}

QString FormatCodeLineMark(int AProjectID, int ACodeID, TTokenPosition APos, const QString& AText)
{
    QString t = AText.left(12);
    while (!t.isEmpty() && t.endsWith(u'\\'))
        t.chop(1);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    return u'#' + rtl::FormatV(QStringLiteral("%8.8d"), APos.x) + u'#' + rtl::FormatV(QStringLiteral("%8.8d"), ACodeID) +
           QStringLiteral("#LINE_") + rtl::FormatV(QStringLiteral("%8.8d"), APos.y) + u'#' + t;
}

} // namespace tw
