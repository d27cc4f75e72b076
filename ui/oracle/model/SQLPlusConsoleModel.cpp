#include "ui/oracle/model/SQLPlusConsoleModel.h"

#include "oracle/sqlplus/SQLPlusService.h"

namespace tw {

void TConsoleScreen::Clear()
{
    m_lines = QStringList{QString()};
    m_column = 0;
    m_pending.clear();
}

void TConsoleScreen::put(QChar c)
{
    QString& line = m_lines.last();
    if (m_column < line.size())
        line[m_column] = c;
    else
        line.append(QString(m_column - line.size(), QLatin1Char(' '))).append(c);
    ++m_column;
}

void TConsoleScreen::Feed(const QByteArray& bytes)
{
    QByteArray data = m_pending + bytes;
    m_pending.clear();
    QByteArray text;
    auto flush = [&] {
        for (QChar c : QString::fromUtf8(text))
            put(c);
        text.clear();
    };
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char b = data[i];
        if (b == '\x1b') {
            // An escape sequence: ESC [ parameters final-byte, or ESC and one character.
            qsizetype j = i + 1;
            if (j >= data.size()) {
                flush();
                m_pending = data.mid(i);
                return;
            }
            if (data[j] == '[') {
                ++j;
                while (j < data.size() && !(data[j] >= '@' && data[j] <= '~'))
                    ++j;
                if (j >= data.size()) {
                    flush();
                    m_pending = data.mid(i);
                    return;
                }
            }
            flush();
            i = j;
            continue;
        }
        if (b == '\r' || b == '\n' || b == '\b' || (uchar(b) < 0x20 && b != '\t')) {
            flush();
            if (b == '\r') {
                m_column = 0;
            } else if (b == '\n') {
                m_lines.append(QString());
                m_column = 0; // the pty's output mapping sends CR LF; a bare LF starts the line too
                while (m_lines.size() > MaxLines)
                    m_lines.removeFirst();
            } else if (b == '\b') {
                if (m_column > 0)
                    --m_column;
            }
            continue;
        }
        if (b == '\t') {
            flush();
            do
                put(QLatin1Char(' '));
            while (m_column % 8);
            continue;
        }
        text += b;
    }
    // Keep an incomplete UTF-8 sequence at the end for the next chunk.
    qsizetype cut = text.size();
    for (qsizetype k = text.size() - 1; k >= 0 && k >= text.size() - 3; --k) {
        const uchar u = uchar(text[k]);
        if ((u & 0xC0) == 0x80)
            continue;
        if (u >= 0xC0) {
            const int need = u >= 0xF0 ? 4 : u >= 0xE0 ? 3 : 2;
            if (text.size() - k < need)
                cut = k;
        }
        break;
    }
    m_pending = text.mid(cut);
    text.truncate(cut);
    flush();
}

TSQLPlusConsoleModel::TSQLPlusConsoleModel(TSQLPlusService& service) : m_service(service)
{
    m_service.onOutput = [this](const QByteArray& b) {
        m_screen.Feed(b);
        notify();
    };
    m_service.onInput = [this](const QByteArray& b) {
        QByteArray echo = b;
        echo.replace("\r\n", "\n");
        echo.replace('\n', "\r\n");
        m_screen.Feed(echo);
        notify();
    };
    m_service.onFinished = [this](int) {
        m_ended = true;
        notify();
    };
}

TSQLPlusConsoleModel::~TSQLPlusConsoleModel()
{
    m_service.onOutput = {};
    m_service.onInput = {};
    m_service.onFinished = {};
}

bool TSQLPlusConsoleModel::Running() const { return m_service.SQLPlusStarted(); }

QString TSQLPlusConsoleModel::DisplayText() const { return m_screen.Text() + m_typed; }

void TSQLPlusConsoleModel::TypeText(const QString& text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            Enter();
        else if (c == QLatin1Char('\b'))
            Backspace();
        else
            m_typed += c;
    }
    notify();
}

void TSQLPlusConsoleModel::Backspace()
{
    if (!m_typed.isEmpty())
        m_typed.chop(1);
    notify();
}

void TSQLPlusConsoleModel::Enter()
{
    const QString line = m_typed;
    m_typed.clear();
    m_service.Start(line + QStringLiteral("\n"));
    notify();
}

} // namespace tw
