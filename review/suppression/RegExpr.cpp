#include "review/suppression/RegExpr.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace tw {

namespace {
constexpr uint32_t kMatchLimit = 1000000;
constexpr uint32_t kDepthLimit = 10000;

QString pcreMessage(int code)
{
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, sizeof(buffer) / sizeof(buffer[0]));
    return n > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), n) : QString::number(code);
}
} // namespace

struct TRegExpr::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    ~Impl()
    {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

TRegExpr::TRegExpr(const QString& APattern, bool ACaseInsensitive)
    : d(std::make_unique<Impl>()), FPattern(APattern), FCaseInsensitive(ACaseInsensitive)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (ACaseInsensitive)
        options |= PCRE2_CASELESS;
    d->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(APattern.utf16()), PCRE2_SIZE(APattern.size()), options,
                            &error, &offset, nullptr);
    if (!d->code)
        throw ERegExprError(QStringLiteral("%1 at offset %2 in \"%3\"").arg(pcreMessage(error)).arg(offset).arg(APattern));
    d->context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(d->context, kMatchLimit);
    pcre2_set_depth_limit(d->context, kDepthLimit);
}

TRegExpr::~TRegExpr() = default;

QVector<TRegExpr::TMatch> TRegExpr::MatchAll(const QString& ASubject, int AStartOffset) const
{
    QVector<TMatch> out;
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(d->code, nullptr);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(ASubject.utf16());
    const PCRE2_SIZE length = PCRE2_SIZE(ASubject.size());
    PCRE2_SIZE start = PCRE2_SIZE(qMax(0, AStartOffset));
    while (start <= length) {
        const int rc = pcre2_match(d->code, subject, length, start, 0, md, d->context);
        if (rc == PCRE2_ERROR_NOMATCH)
            break;
        if (rc < 0) {
            pcre2_match_data_free(md);
            throw ERegExprError(pcreMessage(rc) + QStringLiteral(" in \"%1\"").arg(FPattern));
        }
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
        TMatch m;
        for (int g = 0; g < rc; ++g) {
            TGroup grp;
            if (ov[2 * g] != PCRE2_UNSET) {
                grp.start = int(ov[2 * g]);
                grp.length = int(ov[2 * g + 1] - ov[2 * g]);
            }
            m.groups << grp;
            m.texts << (grp.start >= 0 ? ASubject.mid(grp.start, grp.length) : QString());
        }
        out << m;
        // An empty match moves on by one unit, or the search would stand still.
        start = ov[1] > ov[0] ? ov[1] : ov[1] + 1;
    }
    pcre2_match_data_free(md);
    return out;
}

bool TRegExpr::Search(const QString& ASubject) const
{
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(d->code, nullptr);
    const int rc = pcre2_match(d->code, reinterpret_cast<PCRE2_SPTR>(ASubject.utf16()), PCRE2_SIZE(ASubject.size()),
                               0, 0, md, d->context);
    pcre2_match_data_free(md);
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    if (rc < 0)
        throw ERegExprError(pcreMessage(rc) + QStringLiteral(" in \"%1\"").arg(FPattern));
    return true;
}

} // namespace tw
