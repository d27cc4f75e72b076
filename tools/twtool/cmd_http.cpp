#include "tools/twtool/twtool.h"

#include "app/HttpClient.h"
#include "common/LangText.h"
#include "platform/files/TextEncoding.h"

#include <QFile>

namespace {

int g_language = 0;
int languageIndex() { return g_language; }

// NAME=VALUE arguments into the two field lists; false for one without "=".
bool splitFields(const QStringList& args, QStringList& names, QStringList& values) {
    for (const QString& a : args) {
        const qsizetype eq = a.indexOf(u'=');
        if (eq < 0)
            return false;
        names.append(a.left(eq));
        values.append(a.mid(eq + 1));
    }
    return true;
}

// Options every request command takes: the UI language and a file of trusted certificates.
void takeRequestOptions(QStringList& args) {
    g_language = twtool::takeOption(args, QStringLiteral("--lang"), QStringLiteral("en")) == u"ru" ? 1 : 0;
    tw::setLanguageIndexHook(languageIndex);
    const QString ca = twtool::takeOption(args, QStringLiteral("--cafile"));
    if (!ca.isEmpty())
        tw::SetHttpCaBundleFile(ca);
    const QString timeout = twtool::takeOption(args, QStringLiteral("--connect-timeout"));
    if (!timeout.isEmpty())
        tw::SetHttpConnectTimeout(timeout.toInt());
}

int cmdEncode(const QStringList& args) {
    if (args.size() % 2 != 0) {
        twtool::err() << "usage: twtool http-encode NAME VALUE [NAME VALUE]...\n";
        return 2;
    }
    QStringList names, values;
    for (qsizetype i = 0; i < args.size(); i += 2) {
        names.append(args[i]);
        values.append(args[i + 1]);
    }
    twtool::out() << tw::EncodeFormFields(names, values) << "\n";
    return 0;
}

int cmdPost(const QStringList& argsIn) {
    QStringList args = argsIn;
    takeRequestOptions(args);
    const bool strip = twtool::takeFlag(args, QStringLiteral("--strip"));
    QStringList names, values;
    if (args.isEmpty() || !splitFields(args.mid(1), names, values)) {
        twtool::err() << "usage: twtool http-post [--lang en|ru] [--strip] [--cafile PEM] URL NAME=VALUE...\n";
        return 2;
    }
    twtool::out() << tw::HttpPostForm(args.first(), names, values, strip, true) << "\n";
    return 0;
}

int cmdUpload(const QStringList& argsIn) {
    QStringList args = argsIn;
    takeRequestOptions(args);
    const bool utf8 = twtool::takeFlag(args, QStringLiteral("--utf8"));
    QStringList names, values;
    if (args.size() < 2 || !splitFields(args.mid(2), names, values)) {
        twtool::err() << "usage: twtool http-upload [--utf8] [--cafile PEM] URL FILE [NAME=VALUE]...\n";
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        twtool::err() << "cannot read " << args[1] << "\n";
        return 1;
    }
    // The file is text in the body's own encoding, as the support desk sends it.
    const QByteArray bytes = file.readAll();
    const QString content = utf8 ? QString::fromUtf8(bytes) : tw::TEncoding::ANSI().GetString(bytes);
    twtool::out() << tw::HttpPostMultipartFile(args[1], content, args.first(), names, values, false, utf8) << "\n";
    return 0;
}

} // namespace

TW_COMMAND("http-encode", "NAME VALUE [NAME VALUE]...   the URL-encoded form body", cmdEncode);
TW_COMMAND("http-post", "[--lang en|ru] [--strip] [--cafile PEM] URL NAME=VALUE...   form post over HTTPS", cmdPost);
TW_COMMAND("http-upload", "[--utf8] [--cafile PEM] URL FILE [NAME=VALUE]...   multipart upload over HTTPS", cmdUpload);
