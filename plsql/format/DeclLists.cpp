#include "plsql/format/DeclLists.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/format/TokenCase.h"
#include "plsql/tree/TreeState.h"
#include "common/TextFields.h"

#include <memory>

namespace tw {

namespace {

// The state holds its four collectors as plain item lists until the formatter
// first asks for one; then the slot gets the list class of its kind.
template <class L>
L& collector(std::unique_ptr<TItemList>& slot)
{
    if (auto* l = dynamic_cast<L*>(slot.get()))
        return *l;
    auto fresh = std::make_unique<L>();
    L& ref = *fresh;
    slot = std::move(fresh);
    return ref;
}

QString padRight(const QString& t, int w)
{
    return PadText(t, w, true);
}
QString padLeft(const QString& t, int w)
{
    return PadText(t, w, false);
}

bool containsNoCase(const QString& text, const QString& what)
{
    return UpperCodeUnits(text).contains(what);
}

// What the main dump of a list writes besides text.
class Effects {
public:
    Effects(rtl::StringList& dst, const TContextRec& ctx, _xmlDoc* doc, _xmlNode* parent)
        : main(TSTNode::IsMainDump(&dst, &ctx)), analysis(main && TreeState().AnalysisEnabled),
          svc(FormatterServices()), doc(doc), parent(parent)
    {
    }

    _xmlNode* element(const QString& name, TTokenPosition pos)
    {
        if (!main || !parent)
            return nullptr;
        _xmlNode* e = svc.XMLAddChildElement(doc, parent, name);
        if (e) {
            svc.XMLSetAttribute(e, QStringLiteral("line"), QString::number(pos.y));
            svc.XMLSetAttribute(e, QStringLiteral("pos"), QString::number(pos.x));
        }
        return e;
    }
    void attribute(_xmlNode* e, const QString& name, const QString& value, bool onlyWhenSet = true)
    {
        if (e && (!onlyWhenSet || !value.isEmpty()))
            svc.XMLSetAttribute(e, name, value);
    }
    void stat(TDeclStatCluster cluster, int kind, TTokenPosition pos, const QString& name, const QString& text)
    {
        if (analysis)
            svc.AddAnalysisStat(cluster, kind, pos, name, text);
    }
    // The package-specification and package-body clusters count a declaration
    // when the script holds such a unit.
    void packageStats(int kind, TTokenPosition pos, const QString& name, const QString& text)
    {
        if (!analysis)
            return;
        if (svc.StructureTopicCount(QStringLiteral("Package specifications")) > 0)
            svc.AddAnalysisStat(TDeclStatCluster::PackageSpecification, kind, pos, name, text);
        if (svc.StructureTopicCount(QStringLiteral("Package bodies")) > 0)
            svc.AddAnalysisStat(TDeclStatCluster::PackageBody, kind, pos, name, text);
    }
    void typeRefStats(const QString& type, TTokenPosition pos, const QString& name, const QString& text)
    {
        if (containsNoCase(type, QStringLiteral("%TYPE")))
            stat(TDeclStatCluster::Declarations, 8, pos, name, text);
        if (containsNoCase(type, QStringLiteral("%ROWTYPE")))
            stat(TDeclStatCluster::Declarations, 9, pos, name, text);
    }

    const bool main;
    const bool analysis;
    TFormatterServices& svc;

private:
    _xmlDoc* doc;
    _xmlNode* parent;
};

template <class Item>
Item* item(TDoubleListNode* n)
{
    return static_cast<Item*>(n);
}

} // namespace

Tobject_decl_list& ObjectDeclList()
{
    return collector<Tobject_decl_list>(TreeState().ObjectDeclList);
}

Texception_decl_list& ExceptionDeclList()
{
    return collector<Texception_decl_list>(TreeState().ExceptionDeclList);
}

Tcomp_decl_list& CompDeclList()
{
    return collector<Tcomp_decl_list>(TreeState().CompDeclList);
}

T_param_list& ParamList()
{
    return collector<T_param_list>(TreeState().ParamList);
}

QString StripInitOperator(const QString& AText)
{
    QString t = TrimLeftText(AText);
    if (t.startsWith(QLatin1String(":=")))
        return TrimLeftText(t.mid(2));
    if (UpperCodeUnits(t).startsWith(QLatin1String("DEFAULT ")))
        return TrimLeftText(t.mid(8));
    return t;
}

// --- variables and constants

void Tobject_decl_list::CheckSizes()
{
    for (TDoubleListNode* n = dlHead; n; n = n->f_dlNext) {
        const auto* it = item<Tx_object_decl_item>(n);
        m1 = qMax(m1, int(it->s_IDENTIFIER.size()));
        m2 = qMax(m2, int(it->s_object_qualifier_opt.size()));
        m3 = qMax(m3, int(it->s_object_subtype_def.size()));
        m4 = qMax(m4, int(it->s_finit_opt.size()));
    }
}

void Tobject_decl_list::Dump(rtl::StringList& Dst, const TContextRec& Ctx, _xmlDoc* AXMLDoc,
                             _xmlNode* AParentXMLElement)
{
    if (dlSize == 0) {
        Clear();
        return;
    }
    CheckSizes();
    const TOptionRec& o = CurrentOptions();
    const QString qualGap = m2 > 0 ? QStringLiteral(" ") : QString();
    if (o.VarDeclAlignment == 1 && o.VarDeclFixedMinOffset >= m1 + m2 + 2)
        m1 = int(o.VarDeclFixedMinOffset) - m2 - 2;
    TContextRec ctx = Ctx;
    Effects fx(Dst, Ctx, AXMLDoc, AParentXMLElement);

    for (TDoubleListNode* n = dlHead; n; n = n->f_dlNext) {
        const auto* it = item<Tx_object_decl_item>(n);
        const QString& id = it->s_IDENTIFIER;
        const QString& qual = it->s_object_qualifier_opt;
        const QString& type = it->s_object_subtype_def;
        const QString& cs = it->s_character_set_clause;
        const QString init = TrimText(it->s_finit_opt);
        const int kind = containsNoCase(qual, QStringLiteral("CONSTANT")) ? 2 : it->s_default_value ? 0 : 1;

        AppendToLastLine(Dst, IndentText(ctx, 4, DeclListIndentStep()), true);
        const TTokenPosition pos = CurrentOutputPosition(Dst);
        const QString tail = SpaceIfNonBlank(cs) + cs + SpaceIfNonBlank(init) + init + it->s1;
        QString text;
        switch (o.VarDeclAlignment) {
        case 1:
            text = padRight(id, m1 + 1) + padLeft(qual, m2) + qualGap + padRight(type, m3) + tail;
            break;
        case 2:
            text = padRight(id, m1 + 1) + padLeft(qual, m2) + qualGap + type + tail;
            break;
        default:  // compact, also for a style the profile should not hold
            text = id + SpaceIfNonBlank(qual) + qual + SpaceIfNonBlank(type) + type + tail;
            break;
        }
        AppendToLastLine(Dst, text, false);

        const QString value = StripInitOperator(it->s_finit_opt);
        if (fx.main && !value.isEmpty())
            fx.svc.RegisterBuiltinReferences(value, pos);
        if (fx.main && it->f_SourceObject)
            it->f_SourceObject->f_Dst_Pos = pos;
        if (fx.main && it->OnPlaced)
            it->OnPlaced(pos);
        if (_xmlNode* e = fx.element(QStringLiteral("decl"), pos)) {
            fx.attribute(e, QStringLiteral("identifier"), id, false);
            fx.attribute(e, QStringLiteral("qualifier"), qual);
            fx.attribute(e, QStringLiteral("type"), type);
            fx.attribute(e, QStringLiteral("init"), value);
            fx.attribute(e, QStringLiteral("character_set"), UpperCodeUnits(it->s_character_set_name));
        }
        const QString text3 = id + u' ' + qual + u' ' + type;
        fx.stat(TDeclStatCluster::Declarations, kind, pos, id, kind == 0 ? text3 + u' ' + value : text3);
        fx.packageStats(kind == 2 ? 2 : 3, pos, id, text3);
        fx.typeRefStats(type, pos, id, text3);
    }
    Clear();
}

// --- exceptions

void Texception_decl_list::CheckSizes()
{
    for (TDoubleListNode* n = dlHead; n; n = n->f_dlNext)
        m1 = qMax(m1, int(item<Tx_exception_decl>(n)->s_IDENTIFIER.size()));
}

void Texception_decl_list::Dump(rtl::StringList& Dst, const TContextRec& Ctx, _xmlDoc* AXMLDoc,
                                _xmlNode* AParentXMLElement)
{
    if (dlSize == 0) {
        Clear();
        return;
    }
    CheckSizes();
    TContextRec ctx = Ctx;
    Effects fx(Dst, Ctx, AXMLDoc, AParentXMLElement);
    for (TDoubleListNode* n = dlHead; n; n = n->f_dlNext) {
        const auto* it = item<Tx_exception_decl>(n);
        DropBlankLastLine(Dst);
        AppendToLastLine(Dst, IndentText(ctx, 4, DeclListIndentStep()), true);
        const TTokenPosition pos = CurrentOutputPosition(Dst);
        AppendToLastLine(Dst, padRight(it->s_IDENTIFIER, m1) + u' ' + it->s1 + it->s2, false);
        if (_xmlNode* e = fx.element(QStringLiteral("exception_decl"), pos)) {
            fx.attribute(e, QStringLiteral("identifier"), it->s_IDENTIFIER, false);
            fx.attribute(e, QStringLiteral("value"), it->s1 + it->s2, false);
        }
        const QString text = it->s_IDENTIFIER + u' ' + it->s1 + it->s2;
        fx.stat(TDeclStatCluster::Declarations, 6, pos, it->s_IDENTIFIER, text);
        fx.stat(TDeclStatCluster::Exceptions, 0, pos, it->s_IDENTIFIER, text);
        fx.packageStats(4, pos, it->s_IDENTIFIER, text);
    }
    AppendToLastLine(Dst, QString(), true);
    Clear();
}

// --- record components

void Tcomp_decl_list::CheckSizes()
{
    for (TDoubleListNode* n = dlHead; n; n = n->f_dlNext) {
        const auto* it = item<Tx_comp_decl_item>(n);
        m1 = qMax(m1, int(it->s_IDENTIFIER.size()));
        m2 = qMax(m2, int(it->s_component_subtype_def.size()));
        m3 = qMax(m3, int(it->s_finit_opt.size()));
        if (it->s_REF)
            m4 = 3;
    }
}

void Tcomp_decl_list::Dump(rtl::StringList& Dst, const TContextRec& Ctx, _xmlDoc* AXMLDoc,
                           _xmlNode* AParentXMLElement)
{
    if (dlSize == 0) {
        Clear();
        return;
    }
    CheckSizes();
    TContextRec ctx = Ctx;
    Effects fx(Dst, Ctx, AXMLDoc, AParentXMLElement);
    for (TDoubleListNode* n = dlHead; n; n = n->f_dlNext) {
        const auto* it = item<Tx_comp_decl_item>(n);
        const QString comma = n->f_dlNext ? QStringLiteral(",") : QString();
        AppendToLastLine(Dst, IndentText(ctx, 4, CompListIndentStep()), true);
        const TTokenPosition pos = CurrentOutputPosition(Dst);
        const QString init = TrimText(it->s_finit_opt);
        if (_xmlNode* e = fx.element(QStringLiteral("decl"), pos)) {
            fx.attribute(e, QStringLiteral("identifier"), it->s_IDENTIFIER, false);
            fx.attribute(e, QStringLiteral("type"), it->s_component_subtype_def);
            fx.attribute(e, QStringLiteral("init"), StripInitOperator(it->s_finit_opt));
            if (it->s_REF)
                fx.attribute(e, QStringLiteral("ref"), QStringLiteral("yes"));
        }
        if (fx.main && it->f_SourceObject)
            it->f_SourceObject->f_Dst_Pos = pos;
        const QString text = padRight(it->s_IDENTIFIER, m1) + u' ' +
                             padRight(it->s_REF ? QStringLiteral("REF") : QString(), m4) + u' ' +
                             padRight(it->s_component_subtype_def, m2) + u' ' + padRight(init, m3);
        AppendToLastLine(Dst, TrimRightText(text) + comma, false);
    }
    AppendToLastLine(Dst, QString(), true);
    Clear();
}

// --- formal parameters

namespace {

QString casedModes(const Tx_param* p)
{
    QString r;
    for (const QString* m : {&p->s_mode1, &p->s_mode4, &p->s_mode2, &p->s_mode3}) {
        const QString w = TrimText(*m);
        if (!w.isEmpty())
            r = JoinWithSpace(r, ApplyKeywordCase(w));
    }
    return r;
}

} // namespace

QString Tx_param::AsString() const
{
    QString r = JoinWithSpace(s_IDENTIFIER, casedModes(this));
    r = JoinWithSpace(r, s_component_subtype_def);
    r = JoinWithSpace(r, TrimText(s_finit_opt));
    return JoinWithSpace(r, s_character_set);
}

QString FormatParamModeColumn(const QString& AIN, const QString& AOUT, const QString& ANOCOPY, const QString& AREF,
                              bool AwasIN, bool AwasOUT, bool AwasNOCOPY)
{
    const QString in = UpperCodeUnits(TrimText(AIN));
    const QString out = UpperCodeUnits(TrimText(AOUT));
    const QString nocopy = UpperCodeUnits(TrimText(ANOCOPY));
    const QString ref = UpperCodeUnits(TrimText(AREF));
    auto R = [](const QString& t, int w) { return PadText(t, w, false); };
    auto L = [](const QString& t, int w) { return PadText(t, w, true); };
    if (ref == QLatin1String("REF")) {
        QString r = QStringLiteral("REF") + (AwasOUT ? R(out, 4) : out) + (AwasNOCOPY ? R(nocopy, 7) : nocopy);
        return AwasIN ? L(in, 3) + r : r;
    }
    if (in == QLatin1String("IN"))
        return QStringLiteral("IN") + (AwasOUT ? R(out, 4) : out) + (AwasNOCOPY ? R(nocopy, 7) : nocopy);
    QString r = (AwasIN ? QStringLiteral("   ") : QString()) + (AwasOUT ? R(out, 3) : QString()) +
                (AwasNOCOPY ? R(nocopy, 7) : QString());
    return r == QLatin1String("   ") ? QStringLiteral("  ") : r;
}

QString PlaceListComma(const QString& AText, const QString& AComma, const Tx_param* AParam)
{
    const bool follows = AParam && AParam->f_dlNext;
    const bool precedes = AParam && AParam->f_dlPrev;
    switch (CurrentOptions().CommaStyle) {
    case 1:
        return precedes ? AComma + AText : AText;
    case 2:
        return precedes ? AComma + u' ' + AText : AText;
    default:  // trailing, also for a style the profile should not hold: no comma is lost
        return follows ? AText + AComma + u' ' : AText;
    }
}

int LeadingCommaWidth(const Tx_param* AParam)
{
    if (!AParam || !AParam->f_dlPrev)
        return 0;
    switch (CurrentOptions().CommaStyle) {
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return 0;
    }
}

void T_param_list::CheckSizes()
{
    EstLen = 0;
    wasIN = wasOUT = wasNOCOPY = wasREF = false;
    for (TDoubleListNode* n = dlHead; n; n = n->f_dlNext) {
        const auto* p = item<Tx_param>(n);
        m1 = qMax(m1, int(p->s_IDENTIFIER.size()));
        m2 = qMax(m2, int(p->s_component_subtype_def.size()));
        m3 = qMax(m3, int(p->s_finit_opt.size()));
        EstLen += m1 + m2 + m3 + 3;
        const QString in = TrimText(p->s_mode1), out = TrimText(p->s_mode2), nocopy = TrimText(p->s_mode3),
                      ref = TrimText(p->s_mode4);
        wasIN = wasIN || in.size() > 1;
        wasOUT = wasOUT || out.size() > 2;
        wasNOCOPY = wasNOCOPY || nocopy.size() > 5;
        wasREF = wasREF || ref.size() > 1;
        EstLen += int(in.size() + out.size() + nocopy.size() + ref.size()) + 2;
    }
}

void T_param_list::Dump(rtl::StringList& Dst, const TContextRec& Ctx)
{
    CheckSizes();
    TOptionRec& o = CurrentOptions();
    o.ParamDeclDynMinSpace = 2;  // the least gap before the type column under "Fixed"
    if (o.ParamDeclAlignment == 1)
        m1 = qMax(int(o.ParamDeclFixedModeOffset) - 1, m1 + 1);
    const bool hasModes = wasIN || wasOUT || wasNOCOPY || wasREF;
    const bool overflow = o.RightMargin - LeftMargin < EstLen;
    int width = 0;
    Effects fx(Dst, Ctx, nullptr, nullptr);

    // The text of one parameter under the stacked layouts.
    auto stackedText = [&](const Tx_param* p, int64_t alignment) {
        const QString modeCol = hasModes ? FormatParamModeColumn(p->s_mode1, p->s_mode2, p->s_mode3, p->s_mode4, wasIN,
                                                                 wasOUT, wasNOCOPY)
                                         : QString();
        const QString type = p->s_component_subtype_def;
        const QString def = TrimText(p->s_finit_opt);
        switch (alignment) {
        case 1: {
            const QString u = JoinWithSpace(padRight(p->s_IDENTIFIER, m1), modeCol);
            const QString t = u + IndentSpaces(int(qMax<int64_t>(o.ParamDeclFixedTypeOffset - u.size(),
                                                                 o.ParamDeclDynMinSpace))) +
                              padRight(type, m2);
            return JoinWithSpace(t, padRight(def, m3));
        }
        case 2:
            return JoinWithSpace(
                JoinWithSpace(JoinWithSpace(padRight(p->s_IDENTIFIER, m1), modeCol), padRight(type, m2)),
                padRight(def, m3));
        default:
            return JoinWithSpace(JoinWithSpace(JoinWithSpace(p->s_IDENTIFIER, modeCol), type), def);
        }
    };
    auto placeStacked = [&](Tx_param* p, const QString& t) {
        if (p->f_dlPrev) {
            AppendToLastLine(Dst, IndentSpaces(LeftMargin - LeadingCommaWidth(p)), true);
            p->f_Dst_Pos = CurrentOutputPosition(Dst);
        }
        AppendToLastLine(Dst, PlaceListComma(TrimRightText(t), QStringLiteral(","), p), false);
    };
    auto placeWrapped = [&](Tx_param* p, const QString& t, const QString& sep) {
        const int len = int(t.size() + sep.size());
        if (!p->f_dlPrev) {
            AppendToLastLine(Dst, TrimRightText(t) + sep, false);
            width = LeftMargin + len;
        } else if (width + len < o.RightMargin) {
            AppendToLastLine(Dst, t + sep, false);
            width += len;
        } else {
            AppendToLastLine(Dst, IndentSpaces(LeftMargin), true);
            p->f_Dst_Pos = CurrentOutputPosition(Dst);
            AppendToLastLine(Dst, t + sep, false);
            width = LeftMargin + len;
        }
    };

    for (TDoubleListNode* n = dlHead; n; n = n->f_dlNext) {
        auto* p = item<Tx_param>(n);
        p->f_Dst_Pos = CurrentOutputPosition(Dst);
        const QString sep = n->f_dlNext ? QStringLiteral(", ") : QString();
        switch (o.ParamDeclStyle) {
        case 1:
            placeStacked(p, stackedText(p, o.ParamDeclAlignment));
            break;
        case 2:
            if (overflow) {
                placeStacked(p, stackedText(p, 2));
            } else {
                QString t = JoinWithSpace(p->s_IDENTIFIER, casedModes(p));
                t = JoinWithSpace(JoinWithSpace(t, p->s_component_subtype_def), TrimText(p->s_finit_opt));
                placeWrapped(p, t, sep);
            }
            break;
        default:
            placeWrapped(p, p->AsString(), sep);
            break;
        }
        if (fx.analysis) {
            const QString& type = p->s_component_subtype_def;
            const QString text = QStringList{p->s_IDENTIFIER, p->s_mode1, p->s_mode2, p->s_mode3, type, p->s_finit_opt}
                                     .join(u' ');
            fx.typeRefStats(type, p->f_Dst_Pos, p->s_IDENTIFIER, text);
        }
    }
}

} // namespace tw
