#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"
#include "plsql/lexer/Oracle7Lexer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Collects the lexer's error reports the way the PL/SQL parser does.
class ErrorSink : public tw::TCustomParser {
public:
    tw::TErrorList errors{true};
    QString value;
    bool handed = false;
    void SetYylval(const QString& text) override
    {
        value = text;
        handed = true;
    }
    void yyerror(const QString& msg, const QString& token) override
    {
        errors.Report(msg, token, yynerrs, yyLexer);
    }
    int yyparse() override { return 1; }
};

QString decodeScript(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return QString::fromUtf8(bytes);
}

void prepare(tw::TOracle7Lexer& lexer, ErrorSink& sink, const QString& text, int sc, bool pseudo)
{
    lexer._parser = &sink;
    sink.yyLexer = &lexer;
    lexer.SetInputText(text);
    lexer.start(sc);
    lexer._flag_keep_state = false;
    lexer._recognize_pseudocode = pseudo;
}

int cmdLex(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString sc = twtool::takeOption(args, QStringLiteral("--sc"), QStringLiteral("0"));
    const bool pseudo = twtool::takeFlag(args, QStringLiteral("--pseudocode"));
    const bool bench = twtool::takeFlag(args, QStringLiteral("--bench"));
    if ((sc != QLatin1String("0") && sc != QLatin1String("2")) || args.isEmpty() || (!bench && args.size() != 1)) {
        twtool::err() << "usage: twtool lex [--sc 0|2] [--pseudocode] FILE\n"
                         "       twtool lex --bench [--sc 0|2] FILE|FOLDER...\n";
        return 2;
    }
    const int startCondition = sc.toInt();

    if (bench) {
        // Reads every file first, so that only the scan is timed.
        const QStringList files = twtool::filesOf(args);
        QList<QString> texts;
        qint64 lines = 0;
        qint64 chars = 0;
        for (const QString& f : std::as_const(files)) {
            texts.append(decodeScript(twtool::readInputBytes(f)));
            lines += texts.back().count(QLatin1Char('\n')) + 1;
            chars += texts.back().size();
        }
        qint64 tokens = 0;
        QElapsedTimer timer;
        timer.start();
        for (const QString& t : std::as_const(texts)) {
            tw::TOracle7Lexer lexer;
            ErrorSink sink;
            prepare(lexer, sink, t, startCondition, pseudo);
            while (lexer.yylex() != tw::TK_EOF)
                ++tokens;
        }
        const double secs = std::max(1e-9, timer.nsecsElapsed() / 1e9);
        twtool::out() << "files " << texts.size() << " lines " << lines << " characters " << chars << " tokens " << tokens
                      << " seconds " << QString::number(secs, 'f', 3) << " lines/s "
                      << qint64(lines / secs) << "\n";
        return 0;
    }

    tw::TOracle7Lexer lexer;
    ErrorSink sink;
    prepare(lexer, sink, decodeScript(twtool::readInputBytes(args.first())), startCondition, pseudo);
    auto& out = twtool::out();
    for (;;) {
        sink.handed = false;
        const int code = lexer.yylex();
        if (code == tw::TK_EOF)
            break;
        // The text the parser receives where the lexer hands one on, else the lexer's own.
        out << code << ' ' << twtool::quoted(sink.handed ? sink.value : lexer.yytext) << ' ' << lexer.yylineno << ':' << lexer.yycolno << '\n';
    }
    for (int i = 0; i < sink.errors.count(); ++i) {
        const tw::TErrorDescr* e = sink.errors.Entry(i);
        twtool::err() << "error " << sink.errors[i] << ": " << e->ErrMsg() << " at " << e->LineNo() << ':'
                      << e->ColNo() << '\n';
    }
    return 0;
}

} // namespace

TW_COMMAND("lex", "[--sc 0|2] [--pseudocode] FILE   one line per token: <code> \"<text>\" <line>:<col>"
                  " (the text the parser receives, or the lexer's text; line and column just after the token);"
                  " --bench FILE|FOLDER... times the scan",
           cmdLex);
