#include "common/AppMessages.h"
#include "platform/rtl/Exception.h"

#include <exception>

#ifndef TW_VERSION_MAJOR
#define TW_VERSION_MAJOR 1
#define TW_VERSION_MINOR 0
#define TW_VERSION_PATCH 0
#define TW_VERSION_TWEAK 0
#endif

namespace tw {

int AppMessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                  const QString& caption, const TMsgLinkRoutine& link, int delaySeconds)
{
    MessageBoxRequest r;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    r.helpContext = helpContext;
    r.caption = caption;
    r.link = link;
    r.delaySeconds = delaySeconds;
    return messagePresenter().present(r);
}

int AppMessageBox(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext, bool log,
                  const QObject* sender, const QString& caption, const TMsgLinkRoutine& link, int delaySeconds)
{
    const int result = AppMessageDlg(text, type, buttons, helpContext, caption, link, delaySeconds);
    if (log)
        WriteAppLog(sender, text, true);
    return result;
}

int AppMessageDlgCheck(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                       bool& checked, const QString& checkBoxCaption, const QString& caption,
                       const TMsgLinkRoutine& link)
{
    MessageBoxRequest r;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    r.helpContext = helpContext;
    r.showCheckBox = true;
    r.checked = checked;
    r.checkBoxCaption = checkBoxCaption;
    r.caption = caption;
    r.link = link;
    const int result = messagePresenter().present(r);
    checked = r.checked;
    return result;
}

int AppMessageDlgEx(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                    bool& checked, int left, int top, const QString& helpFile, const QString& checkBoxCaption,
                    bool showCheckBox, const QString& caption, const TMsgLinkRoutine& link)
{
    MessageBoxRequest r;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    r.helpContext = helpContext;
    r.checked = checked;
    r.left = left;
    r.top = top;
    r.helpFile = helpFile;
    r.checkBoxCaption = checkBoxCaption;
    r.showCheckBox = showCheckBox;
    r.caption = caption;
    r.link = link;
    r.delaySeconds = 0;
    const int result = messagePresenter().present(r);
    if (showCheckBox)
        checked = r.checked;
    return result;
}

int AppMessageDlgButtons(const QString& text, TMsgDlgType type, const QStringList& captions,
                         MessageBoxRequest options)
{
    options.text = text;
    options.type = type;
    options.customCaptions = captions.mid(0, 12);
    options.buttons = 0;
    for (int i = 0; i < options.customCaptions.size(); ++i)
        options.buttons |= btnSet(static_cast<TMsgDlgBtn>(i));
    return messagePresenter().present(options);
}

QString ExeVersionText(int major, int minor, int release, int build)
{
    return QStringLiteral("%1.%2 [Release %3 Build %4]").arg(major).arg(minor).arg(release).arg(build);
}

QString GetExeVersionText()
{
    return ExeVersionText(TW_VERSION_MAJOR, TW_VERSION_MINOR, TW_VERSION_PATCH, TW_VERSION_TWEAK);
}

namespace {

// Blanks and control characters at both ends.
QString trimControls(const QString& s)
{
    int b = 0, e = static_cast<int>(s.size());
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QString senderClassName(const QObject* sender)
{
    // A control reports the form it sits on: the topmost widget ancestor.
    const QObject* form = nullptr;
    if (sender->isWidgetType()) {
        for (const QObject* p = sender->parent(); p && p->isWidgetType(); p = p->parent())
            form = p;
    }
    return QString::fromLatin1((form ? form : sender)->metaObject()->className());
}

void writeAppLogImpl(const QString* className, const QString& text, bool showError)
{
    IAppLogSink& sink = appLogSink();
    try {
        if (!sink.addsAppVersion())
            sink.log(QStringLiteral("Version: ") + GetExeVersionText(), loglevel::Error);
        const QString t = text.isEmpty() ? PickLangText(QStringLiteral("Unknown error./Неизвестная ошибка./")) : text;
        sink.log(trimControls(t), loglevel::Error);
        if (className)
            sink.log(QStringLiteral("Object class name: ") + *className, loglevel::Error);
    } catch (const std::exception& e) {
        const QString msg = dynamic_cast<const rtl::Exception*>(&e)
                                ? static_cast<const rtl::Exception&>(e).message()
                                : QString::fromUtf8(e.what());
        try {
            sink.log(msg, loglevel::Error);
        } catch (...) {
        }
        if (showError)
            AppMessageBox(PickLangTextFmt(QStringLiteral("Cannot write to aplication log file . \nError: \"%s\"/"
                                                         "Не удается записать в файл журнала. \nОшибка \"%s\"/"),
                                          {msg}),
                          mtError, mbOKOnly, 0, false);
    }
}

} // namespace

void WriteAppLog(const QObject* sender, const QString& text, bool showError)
{
    if (sender) {
        const QString name = senderClassName(sender);
        writeAppLogImpl(&name, text, showError);
    } else {
        writeAppLogImpl(nullptr, text, showError);
    }
}

void WriteAppLogClass(const QString& senderClassName, const QString& text, bool showError)
{
    writeAppLogImpl(senderClassName.isEmpty() ? nullptr : &senderClassName, text, showError);
}

} // namespace tw
