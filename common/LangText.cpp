#include "common/LangText.h"
#include "platform/rtl/Format.h"

#include <atomic>

namespace tw {

static std::atomic<LanguageIndexFn> g_languageHook{nullptr};

void setLanguageIndexHook(LanguageIndexFn fn) { g_languageHook = fn; }

int currentLanguageIndex()
{
    const LanguageIndexFn fn = g_languageHook.load();
    if (!fn)
        return 0;
    const int i = fn();
    return i < 0 ? 0 : i;
}

QString PickLangText(const QString& literal, int languageIndex)
{
    if (literal.isEmpty())
        return QString();
    const int n = languageIndex < 0 ? 1 : languageIndex + 1;
    QChar sep = literal.back() == QLatin1Char('\t') ? QLatin1Char('\t') : QLatin1Char('/');
    QString w = literal + sep;
    if (sep == QLatin1Char('/') && w.contains(QLatin1String("</"))) {
        for (int i = 1; i < w.size(); ++i)
            if (w.at(i) == QLatin1Char('/') && w.at(i - 1) != QLatin1Char('<'))
                w[i] = QLatin1Char('\t');
        sep = QLatin1Char('\t');
    }
    auto field = [&](int k) -> QString {
        int start = 0;
        for (int f = 1; start < w.size(); ++f) {
            int end = w.indexOf(sep, start);
            if (end < 0)
                end = w.size();
            if (f == k)
                return w.mid(start, end - start);
            start = end + 1;
        }
        return QString();
    };
    QString r = field(n);
    if (r.isEmpty() && n != 1)
        r = field(1);
    return r;
}

QString PickLangText(const QString& literal) { return PickLangText(literal, currentLanguageIndex()); }

QString PickLangTextFmt(const QString& literal, const QVariantList& args)
{
    return rtl::Format(PickLangText(literal), args);
}

QString PickLangTextIf(bool condition, const QString& whenTrue, const QString& whenFalse)
{
    return PickLangText(condition ? whenTrue : whenFalse);
}

QString CapitalizeFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString r = text;
    r[0] = r.at(0).toUpper();
    for (int i = 1; i < r.size(); ++i)
        r[i] = r.at(i).toLower();
    return r;
}

QString PickLangTextCap(const QString& literal) { return CapitalizeFirst(PickLangText(literal)); }

} // namespace tw
