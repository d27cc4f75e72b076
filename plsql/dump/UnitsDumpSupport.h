#pragma once
// Small steps shared by the dumps of units, declarations, names, types and
// expressions: keyword case, appending, dumping optional children.
#include "plsql/format/FormatState.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/format/TokenCase.h"
#include "plsql/tree/Node.h"
#include "plsql/tree/TreeState.h"
#include "platform/rtl/StringList.h"
#include <QString>

namespace tw::units {

inline QString KW(const QString& s) { return ApplyKeywordCase(s); }
inline void App(rtl::StringList& d, const QString& s) { AppendToLastLine(d, s, false); }
inline void NewLine(rtl::StringList& d, const QString& s) { AppendToLastLine(d, s, true); }
inline int LastLen(const rtl::StringList& d) { return d.count() ? static_cast<int>(d[d.count() - 1].length()) : 0; }
inline int Margin() { return static_cast<int>(CurrentOptions().RightMargin); }
inline int IndentSz() { return static_cast<int>(CurrentOptions().IndentSize); }
// The declaration and head-clause step: nothing when flushed to the right margin.
inline int HeadStep() { return CurrentOptions().FlushToRightMargin ? 0 : IndentSz(); }

template <class N>
inline void D(N* n, rtl::StringList& d, TContextRec& c)
{
    if (n)
        n->Dump(d, c);
}
template <class N>
inline void DB(N* n, rtl::StringList& d, const TContextRec& c)
{
    if (n)
        n->Dump_box(d, c);
}

// The slot-1 forms: the child's element goes under the given one.
template <class N>
inline void DumpIn(N* n, rtl::StringList& d, TContextRec& c, _xmlNode* el)
{
    if (n)
        static_cast<TSTNode*>(n)->Dump(d, c, el);
}
template <class N>
inline void BoxIn(N* n, rtl::StringList& d, const TContextRec& c, _xmlNode* el)
{
    if (n)
        static_cast<TSTNode*>(n)->Dump_box(d, c, el);
}

// Upper-case per code unit.
inline QString Upper(const QString& s)
{
    QString r = s;
    for (QChar& ch : r)
        ch = ch.toUpper();
    return r;
}

// A scratch dump inside an estimation section, Halstead counting off; the
// lines are returned as they were written.
template <class F>
inline void Estimate(F&& f)
{
    TParseTreeState& st = TreeState();
    const bool h = st.HalsteadCountingOn;
    st.HalsteadCountingOn = false;
    TSTNode::EstimationSection(essEnter);
    struct R {
        TParseTreeState& st;
        bool h;
        ~R()
        {
            TSTNode::EstimationSection(essExit);
            st.HalsteadCountingOn = h;
        }
    } r{st, h};
    f();
}

} // namespace tw::units
