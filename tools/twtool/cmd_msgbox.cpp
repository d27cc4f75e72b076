#include "tools/twtool/twtool.h"
#ifdef HAVE_TW_UI_TEXT
#include "common/LangText.h"
#include "ui/text/MessageBoxCore.h"

namespace {

int g_uiLanguage = 0;
int uiLanguage() { return g_uiLanguage; }

bool parseType(const QString& s, tw::TMsgDlgType& type)
{
    static const char* const names[] = {"warning", "error", "information", "confirmation", "custom"};
    for (int i = 0; i < 5; ++i)
        if (s.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0 || s == QString::number(i)) {
            type = static_cast<tw::TMsgDlgType>(i);
            return true;
        }
    return false;
}

bool parseButtons(const QString& list, tw::TMsgDlgButtons& set)
{
    set = 0;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool found = false;
        for (int k = 0; k <= tw::mbClose; ++k)
            if (part.trimmed().compare(tw::ui::ButtonComponentName(static_cast<tw::TMsgDlgBtn>(k)), Qt::CaseInsensitive) == 0) {
                set |= tw::btnSet(static_cast<tw::TMsgDlgBtn>(k));
                found = true;
            }
        if (!found)
            return false;
    }
    return true;
}

QString kindName(int kind)
{
    return kind < 0 ? QStringLiteral("(none)") : tw::ui::ButtonComponentName(static_cast<tw::TMsgDlgBtn>(kind));
}

} // namespace

// twtool msgbox [--ui en|ru] [--type T] [--buttons LIST | --custom CAPTIONS] TEXT:
// what the message box would show, without a window. LIST and CAPTIONS are
// comma-separated; a TEXT of "-" is read from standard input.
static int cmdMsgbox(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString ui = twtool::takeOption(args, QStringLiteral("--ui"), QStringLiteral("en"));
    const QString typeText = twtool::takeOption(args, QStringLiteral("--type"), QStringLiteral("information"));
    const QString buttonsText = twtool::takeOption(args, QStringLiteral("--buttons"));
    const QString customText = twtool::takeOption(args, QStringLiteral("--custom"));
    tw::TMsgDlgType type = tw::mtInformation;
    tw::TMsgDlgButtons set = tw::mbOKOnly;
    const char* usage = "usage: twtool msgbox [--ui en|ru] [--type warning|error|information|confirmation|custom] "
                        "[--buttons Yes,No,... | --custom CAPTION,CAPTION,...] TEXT\n";
    if (args.size() != 1 || (ui != QLatin1String("en") && ui != QLatin1String("ru")) || !parseType(typeText, type) ||
        (!buttonsText.isEmpty() && !customText.isEmpty()) || (!buttonsText.isEmpty() && !parseButtons(buttonsText, set))) {
        twtool::err() << usage;
        return 2;
    }
    g_uiLanguage = ui == QLatin1String("ru") ? 1 : 0;
    tw::setLanguageIndexHook(&uiLanguage);
    const QString text = args.first() == QLatin1String("-") ? twtool::readInput(args.first()) : args.first();

    QStringList custom;
    tw::ui::MsgRoles roles;
    if (!customText.isEmpty()) {
        custom = customText.split(u',').mid(0, 12);
        set = 0;
        for (int i = 0; i < custom.size(); ++i)
            set |= tw::btnSet(static_cast<tw::TMsgDlgBtn>(i));
        roles = tw::ui::CustomRoles(int(custom.size()), -1, -1);
    } else {
        roles = tw::ui::StandardRoles(set);
    }
    const QList<tw::ui::MsgButtonSpec> buttons = tw::ui::MessageButtons(set, custom);
    const QString caption = tw::ui::MessageBoxTitle(type, QStringLiteral("Tarnwell"));
    const QString html = tw::ui::MessageLabelCaption(text);
    twtool::out() << "caption: " << caption << "\n";
    twtool::out() << "html: " << html << "\n";
    QStringList captions;
    for (const auto& b : buttons) {
        const int result = tw::ui::PressResult(b.kind);
        twtool::out() << "button: " << b.name << " \"" << b.caption << "\" "
                      << (result < 0 ? QStringLiteral("(does not close)") : QString::number(result)) << "\n";
        captions << b.caption;
    }
    twtool::out() << "default: " << kindName(roles.defaultKind) << "\n";
    twtool::out() << "escape: " << kindName(roles.escapeKind) << "\n";
    QString copy = tw::ui::MessageCopyText(caption, html, captions);
    copy.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    twtool::out() << "copy:\n" << copy;
    return 0;
}

TW_COMMAND("msgbox", "[--ui en|ru] [--type T] [--buttons LIST | --custom CAPTIONS] TEXT   the message box's texts, "
                     "buttons and roles",
           cmdMsgbox);
#endif
