#include "common/ProtectPolicy.h"
#include "common/LangText.h"
#include "platform/rtl/Format.h"

namespace tw {

namespace {

QString trimControls(const QString& s)
{
    int b = 0, e = static_cast<int>(s.size());
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

const QString& specialChars()
{
    static const QString s = QString::fromUtf8("!@§$%/()?[]\\+~#.,;:-_<>");
    return s;
}

QString spaced(const QString& chars)
{
    QStringList parts;
    for (QChar c : chars)
        parts << QString(c);
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString THTMLAux::EmptyDisplayValuePlaceholder(const QString& displayValue, const QString& placeholder)
{
    if (!trimControls(displayValue).isEmpty())
        return displayValue;
    if (placeholder.isEmpty())
        return PickLangText(QStringLiteral("(Not specified)/(Не указан)/"));
    return placeholder;
}

QString THTMLAux::MakeHTMLForPreview(const QString& textOrHTML)
{
    QString t = EmptyDisplayValuePlaceholder(textOrHTML, QString());
    const QString lower = t.toLower();
    if (lower.contains(QLatin1String("<p>")) || lower.contains(QLatin1String("<br>"))) {
        t.remove(QLatin1String("\r\n"));
        return t;
    }
    t.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    return QLatin1String("<p>") + t + QLatin1String("</p>");
}

QString TProtectPolicy::CategoryHelpText()
{
    const QString blue = QStringLiteral("<font color=\"#0000FF\">%1</font>");
    const QString lower = QStringLiteral("abcdefghijklmnoprqstuvwxyz");
    QString upper = lower;
    for (QChar& c : upper)
        c = c.toUpper();
    const QString specialListed = QString::fromUtf8("!@§$%/()?[]\\+/~#.,;:-_<>");
    QString r = QStringLiteral("<h5>Password must contain characters from three of the following four categories:</h5>");
    r += QLatin1String("<ol>");
    r += QLatin1String("<li>Latin lower case characters: ") + blue.arg(spaced(lower)) + QLatin1String("</li>");
    r += QLatin1String("<li>Latin upper case characters: ") + blue.arg(spaced(upper)) + QLatin1String("</li>");
    r += QLatin1String("<li>Base 10 digits: ") + blue.arg(spaced(QStringLiteral("0123456789"))) + QLatin1String("</li>");
    r += QLatin1String("<li>Allowed \"special\" characters: ") + blue.arg(spaced(specialListed)) + QLatin1String("</li>");
    r += QLatin1String("<li>Not allowed:<font color=\"#FF0000\"> space & = *  '  \" `</font></li>");
    r += QLatin1String("</ol>");
    return r;
}

bool TProtectPolicy::CheckPassword(const QString& password, QString& error)
{
    if (trimControls(password).isEmpty()) {
        error = PickLangText(QStringLiteral("Password cannot be empty./Пароль не может быть пустым./"));
        return false;
    }
    if (password.size() < MinLength) {
        error = PickLangTextFmt(QStringLiteral("Password should be at least %d characters long./"
                                               "Пароль должен быть не менее %d символов./"),
                                {MinLength});
        return false;
    }
    if (password.size() > MaxLength) {
        error = PickLangTextFmt(QStringLiteral("Password should not be more than %d characters long./"
                                               "Пароль не должен превышать %d символов./"),
                                {MaxLength});
        return false;
    }
    static const QString forbidden = QStringLiteral(" &=*'\"`");
    for (QChar c : password) {
        if (forbidden.contains(c)) {
            error = PickLangText(QString::fromUtf8(
                "Password should not contains one of the next chars:  space & = *  \u2018  \u201C  '  \" `/"
                "Пароль не должен содержать следующих символов: пробел & = *  \u2018  \u201C  '  \" `"));
            return false;
        }
    }
    bool lower = false, upper = false, digit = false, special = false;
    for (QChar c : password) {
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z')
            lower = true;
        else if (u >= 'A' && u <= 'Z')
            upper = true;
        else if (u >= '0' && u <= '9')
            digit = true;
        else if (specialChars().contains(c))
            special = true;
    }
    if (int(lower) + int(upper) + int(digit) + int(special) >= 3) {
        error.clear();
        return true;
    }
    error = QLatin1String("<html>") + CategoryHelpText() + QLatin1String("</html>");
    return false;
}

QString TProtectPolicy::GetInstantHelp()
{
    return rtl::Format(
        QStringLiteral("<html><h4>%s</h4><h5>%s</h5><h5>%s</h5>%s</html>"),
        {PickLangText(QString::fromUtf8("Password Requirements\tТребования к паролю\t")),
         PickLangText(QString::fromUtf8("Password minimum length: <font color=\"#0000FF\">10 characters</font>/"
                                        "Минимальная длина пароля: <font color=\"#0000FF\">10 символов</font>/")),
         PickLangText(QString::fromUtf8("Password maximum length: <font color=\"#0000FF\">25 characters</font>/"
                                        "Максимальная длина пароля: <font color=\"#0000FF\">25 символов</font>/")),
         CategoryHelpText()});
}

} // namespace tw
