#include "common/AppHooks.h"

#include <atomic>
#include <cstdio>

namespace tw {

namespace {

class StderrLogSink : public IAppLogSink {
public:
    void log(const QString& text, int level) override
    {
        static const char* const names[] = {"none", "error", "warning", "info", "debug", "trace"};
        const int i = level >= 0 && level <= loglevel::Trace ? level : 0;
        std::fprintf(stderr, "[%s] %s\n", names[i], text.toUtf8().constData());
    }
};

StderrLogSink g_stderrSink;
HeadlessMessagePresenter g_headless;
std::atomic<IAppLogSink*> g_sink{nullptr};
std::atomic<IMessagePresenter*> g_presenter{nullptr};
std::atomic<DisplayFormatsFn> g_displayFormats{nullptr};

const char* typeName(TMsgDlgType t)
{
    switch (t) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirmation";
    default: return "Custom";
    }
}

QString resultName(int r)
{
    switch (r) {
    case mrOk: return QStringLiteral("OK");
    case mrCancel: return QStringLiteral("Cancel");
    case mrAbort: return QStringLiteral("Abort");
    case mrRetry: return QStringLiteral("Retry");
    case mrIgnore: return QStringLiteral("Ignore");
    case mrYes: return QStringLiteral("Yes");
    case mrNo: return QStringLiteral("No");
    case mrClose: return QStringLiteral("Close");
    case mrAll: return QStringLiteral("All");
    case mrNoToAll: return QStringLiteral("No to All");
    case mrYesToAll: return QStringLiteral("Yes to All");
    default: return QString::number(r);
    }
}

} // namespace

void setAppLogSink(IAppLogSink* sink) { g_sink = sink; }

IAppLogSink& appLogSink()
{
    IAppLogSink* s = g_sink.load();
    return s ? *s : g_stderrSink;
}

void setMessagePresenter(IMessagePresenter* presenter) { g_presenter = presenter; }

IMessagePresenter& messagePresenter()
{
    IMessagePresenter* p = g_presenter.load();
    return p ? *p : g_headless;
}

void setDisplayFormatsHook(DisplayFormatsFn fn) { g_displayFormats = fn; }

DisplayFormats currentDisplayFormats()
{
    const DisplayFormatsFn fn = g_displayFormats.load();
    if (fn)
        return fn();
    return {QStringLiteral("dd.mm.yyyy"), QStringLiteral("hh:nn:ss")};
}

int ModalResultOfButton(TMsgDlgBtn kind)
{
    static const int results[] = {mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry,
                                  mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone, mrClose};
    return kind >= 0 && kind <= mbClose ? results[kind] : mrNone;
}

QString ButtonCaptionLiteral(TMsgDlgBtn kind)
{
    switch (kind) {
    case mbYes: return QStringLiteral("&Yes/Да/");
    case mbNo: return QStringLiteral("&No/Нет/");
    case mbOK: return QStringLiteral("&OK/Ок/");
    case mbCancel: return QStringLiteral("&Cancel/Отмена/");
    case mbAbort: return QStringLiteral("&Abort/Прервать/");
    case mbRetry: return QStringLiteral("&Retry/Повторить/");
    case mbIgnore: return QStringLiteral("&Ignore/Игнорировать/");
    case mbAll: return QStringLiteral("&All/Все/");
    case mbNoToAll: return QStringLiteral("N&o to All/Нет для всех/");
    case mbYesToAll: return QStringLiteral("Y&es to All/Да для всех/");
    case mbHelp: return QStringLiteral("&Help/Помощь/");
    default: return QString();
    }
}

QString DialogTitleLiteral(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("Warning/Внимание/");
    case mtError: return QStringLiteral("Error/Ошибка/");
    case mtInformation: return QStringLiteral("Information/Информация/");
    case mtConfirmation: return QStringLiteral("Confirmation/Подтверждение/");
    default: return QString();
    }
}

int HeadlessMessagePresenter::safeResult(const MessageBoxRequest& r)
{
    if (!r.customCaptions.isEmpty()) {
        // The button that Escape would press; a one-button box has only that one.
        const int n = static_cast<int>(qMin<qsizetype>(r.customCaptions.size(), 12));
        int esc = r.escapeIndex;
        if (esc < 0 || esc >= n)
            esc = n >= 4 ? 3 : (n >= 2 ? 1 : 0);
        const int result = ModalResultOfButton(static_cast<TMsgDlgBtn>(esc));
        return result == mrNone ? mrCancel : result;
    }
    static const TMsgDlgBtn order[] = {mbCancel, mbNo, mbOK, mbAbort, mbClose, mbNoToAll,
                                       mbIgnore, mbRetry, mbYes, mbAll, mbYesToAll};
    for (TMsgDlgBtn b : order)
        if (r.buttons & btnSet(b))
            return ModalResultOfButton(b);
    return mrCancel; // what closing the window gives
}

int HeadlessMessagePresenter::present(MessageBoxRequest& request)
{
    const int result = safeResult(request);
    QString line = QStringLiteral("Message box (%1): %2").arg(QLatin1String(typeName(request.type)), request.text);
    if (!request.caption.isEmpty())
        line += QStringLiteral(" [caption: %1]").arg(request.caption);
    line += QStringLiteral(" -> answered %1 (no user present)").arg(resultName(result));
    appLogSink().log(line, request.type == mtError ? loglevel::Error : (request.type == mtWarning ? loglevel::Warning : loglevel::Info));
    return result;
}

} // namespace tw
