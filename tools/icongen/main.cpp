// Draws the report's images: every .png or .gif that the tree-store list
// (RCDATA) or the support file list (MAIN/ListFiles) names and the templates
// folder has no record for. The shape follows the name (folder, open folder,
// page, database, arrow, filter ...), the colour its kind; variants add marks
// (invalid: red cross, disabled: grey).
//
//   icongen OUTPUT_FOLDER TEMPLATES_FOLDER
#include "GifWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <cstdio>

namespace {

int fail(const QString& text)
{
    std::fprintf(stderr, "icongen: %s\n", text.toLocal8Bit().constData());
    return 1;
}

QColor kindColor(const QString& kind)
{
    struct Rule {
        const char* word;
        QColor color;
    };
    static const Rule rules[] = {
        {"red", QColor(0xC6, 0x28, 0x28)},    {"error", QColor(0xC6, 0x28, 0x28)},
        {"blue", QColor(0x2F, 0x6E, 0xBA)},   {"gray", QColor(0x90, 0x90, 0x90)},
        {"table", QColor(0x2F, 0x6E, 0xBA)},  {"view", QColor(0x2E, 0x8B, 0x57)},
        {"package", QColor(0x8E, 0x5B, 0xB5)}, {"procedure", QColor(0xD9, 0x7B, 0x1E)},
        {"function", QColor(0xD9, 0x7B, 0x1E)}, {"trigger", QColor(0xB0, 0x3A, 0x2E)},
        {"index", QColor(0x1F, 0x8A, 0x8A)},  {"sequence", QColor(0x6B, 0x8E, 0x23)},
        {"synonym", QColor(0x5D, 0x6D, 0x7E)}, {"type", QColor(0x9C, 0x64, 0x2C)},
        {"scheduler", QColor(0x3E, 0x7C, 0xB1)}, {"user", QColor(0x4A, 0x7A, 0x3B)},
        {"role", QColor(0x4A, 0x7A, 0x3B)},   {"schema", QColor(0x55, 0x55, 0x99)},
    };
    for (const Rule& r : rules)
        if (kind.contains(QLatin1String(r.word)))
            return r.color;
    const uint h = qHash(kind);
    return QColor::fromHsv(int(h % 360), 150 + int(h / 360 % 60), 150 + int(h / 21600 % 60));
}

QString initials(const QString& kind)
{
    QString r;
    for (const QString& w : kind.split(QLatin1Char('-'), Qt::SkipEmptyParts))
        if (r.size() < 2)
            r += w.at(0).toUpper();
    return r;
}

void folder(QPainter& p, const QColor& c, bool open)
{
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c.lighter(160));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6.5, 3.5);
    back.lineTo(8, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(c.lighter(125));
    QPainterPath front;
    if (open) {
        front.moveTo(1.5, 13.5);
        front.lineTo(4, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13, 13.5);
    } else {
        front.addRect(QRectF(1.5, 6.5, 13, 7));
    }
    front.closeSubpath();
    p.drawPath(front);
}

void page(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(Qt::white);
    QPainterPath d;
    d.moveTo(3.5, 1.5);
    d.lineTo(10, 1.5);
    d.lineTo(13.5, 5);
    d.lineTo(13.5, 14.5);
    d.lineTo(3.5, 14.5);
    d.closeSubpath();
    p.drawPath(d);
    p.setPen(QPen(c, 1));
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(QPointF(5.5, y + 0.5), QPointF(11.5, y + 0.5));
}

void database(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c.lighter(140));
    p.drawRect(QRectF(3.5, 4, 9, 9));
    p.drawEllipse(QRectF(3.5, 10.5, 9, 4));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(4, 4, 8, 8.5));
    p.setPen(QPen(c.darker(150), 1));
    p.drawLine(QPointF(3.5, 4), QPointF(3.5, 12.5));
    p.drawLine(QPointF(12.5, 4), QPointF(12.5, 12.5));
    p.setBrush(c.lighter(170));
    p.drawEllipse(QRectF(3.5, 2, 9, 4));
}

void badge(QPainter& p, const QColor& c, const QString& text, int size)
{
    p.setPen(QPen(c.darker(140), 1));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), 3, 3);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(text.size() > 1 ? 7 : 9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, text);
}

void triangle(QPainter& p, const QColor& c, bool up)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPolygonF t;
    if (up)
        t << QPointF(8, 3) << QPointF(14, 12) << QPointF(2, 12);
    else
        t << QPointF(2, 4) << QPointF(14, 4) << QPointF(8, 13);
    p.drawPolygon(t);
}

void funnel(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c.lighter(130));
    QPolygonF f;
    f << QPointF(1.5, 2.5) << QPointF(14.5, 2.5) << QPointF(9.5, 8.5) << QPointF(9.5, 14.5) << QPointF(6.5, 12.5)
      << QPointF(6.5, 8.5);
    p.drawPolygon(f);
}

void plusMinusBox(QPainter& p, const QColor& c, const QString& kind)
{
    p.setPen(QPen(c.darker(130), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 3.5, 9, 9));
    p.setPen(QPen(c.darker(160), 1.5));
    p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
    if (kind.startsWith(QLatin1String("expand")))
        p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
    if (kind == QLatin1String("expand-topmost")) {
        p.setPen(QPen(c, 1));
        p.drawLine(QPointF(1.5, 1.5), QPointF(14.5, 1.5));
    }
}

void circle(QPainter& p, const QColor& ring, const QColor& fill, int size, bool check)
{
    p.setPen(QPen(ring, 1));
    p.setBrush(Qt::white);
    const qreal r = size / 2.0 - 1;
    p.drawEllipse(QPointF(size / 2.0, size / 2.0), r, r);
    if (fill.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QPointF(size / 2.0, size / 2.0), r / 2, r / 2);
    }
    if (check) {
        p.setPen(QPen(ring, 1.6));
        p.drawLine(QPointF(size * 0.28, size * 0.52), QPointF(size * 0.45, size * 0.7));
        p.drawLine(QPointF(size * 0.45, size * 0.7), QPointF(size * 0.75, size * 0.3));
    }
}

void cross(QPainter& p, int size)
{
    p.setPen(QPen(QColor(0xD0, 0x10, 0x10), 2));
    const qreal a = size * 0.55, b = size - 1.5;
    p.drawLine(QPointF(a, a), QPointF(b, b));
    p.drawLine(QPointF(b, a), QPointF(a, b));
}

void arrowMark(QPainter& p, const QColor& c, int size)
{
    p.setPen(QPen(c, 1.6));
    p.drawLine(QPointF(size * 0.55, size - 3.0), QPointF(size - 2.0, size - 3.0));
    p.drawLine(QPointF(size - 4.5, size - 5.5), QPointF(size - 2.0, size - 3.0));
}

// The image of a file name (without folder and extension).
QImage drawImage(const QString& name)
{
    const bool radio = name.startsWith(QLatin1String("radio"));
    const int size = name == QLatin1String("s") ? 1 : radio ? 12 : name == QLatin1String("top") ? 24 : 16;
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    if (size == 1)
        return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QString kind = name;
    bool invalid = false, disabled = false;
    for (const char* v : {"-invalid", "_error", "-error"}) {
        if (kind.endsWith(QLatin1String(v))) {
            invalid = true;
            kind.chop(int(qstrlen(v)));
        }
    }
    if (kind.endsWith(QLatin1String("-disabled"))) {
        disabled = true;
        kind.chop(9);
    }
    bool openFolder = kind.endsWith(QLatin1String("-open-folder")) || kind.endsWith(QLatin1String("-folder-open")) ||
                      kind.endsWith(QLatin1String("-open"));
    bool isFolder = openFolder || kind.endsWith(QLatin1String("-folder")) || kind.endsWith(QLatin1String("-close"));
    QString base = kind;
    base.remove(QRegularExpression(QStringLiteral("(-open-folder|-folder-open|-folder|-open|-close)$")));
    QColor c = kindColor(base);
    if (disabled)
        c = QColor(0xA0, 0xA0, 0xA0);

    if (radio) {
        const QColor red(0xC6, 0x28, 0x28), grey(0x90, 0x90, 0x90), dark(0x40, 0x40, 0x40);
        if (name == QLatin1String("radio_uncheck"))
            circle(p, grey, QColor(), size, false);
        else if (name == QLatin1String("radiooncirlegray"))
            circle(p, grey, grey, size, false);
        else if (name == QLatin1String("radiooncirlered"))
            circle(p, red, red, size, false);
        else
            circle(p, name.contains(QLatin1String("red")) ? red : dark, QColor(), size, true);
    } else if (name == QLatin1String("top")) {
        p.setPen(QPen(QColor(0x44, 0x67, 0x8D), 1));
        p.setBrush(QColor(0xE4, 0xEC, 0xF7));
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x44, 0x67, 0x8D));
        p.drawPolygon(QPolygonF() << QPointF(12, 5) << QPointF(19, 14) << QPointF(5, 14));
        p.drawRect(QRectF(10, 14, 4, 5));
    } else if (base.startsWith(QLatin1String("arrow-"))) {
        triangle(p, QColor(0x2F, 0x6E, 0xBA), base.endsWith(QLatin1String("up")));
    } else if (base.contains(QLatin1String("filter")) && !isFolder) {
        funnel(p, base.contains(QLatin1String("gray")) ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x2F, 0x6E, 0xBA));
        if (base.startsWith(QLatin1String("clear")))
            cross(p, size);
    } else if (base.startsWith(QLatin1String("expand")) || base.startsWith(QLatin1String("collapse"))) {
        plusMinusBox(p, QColor(0x2F, 0x6E, 0xBA), base);
    } else if (base == QLatin1String("search")) {
        p.setPen(QPen(QColor(0x33, 0x33, 0x33), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    } else if (base.endsWith(QLatin1String("object-list"))) {
        page(p, base.startsWith(QLatin1String("enable")) ? QColor(0x2E, 0x8B, 0x57) : QColor(0xA0, 0xA0, 0xA0));
        if (base.startsWith(QLatin1String("disable")))
            cross(p, size);
    } else if (base == QLatin1String("btn_1")) {
        p.setPen(QPen(QColor(0x99, 0xBB, 0xE8), 1));
        p.setBrush(QColor(0xE4, 0xEC, 0xF7));
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
    } else if (base.startsWith(QLatin1String("leaf-")) || base.startsWith(QLatin1String("link_type_file")) ||
               base.startsWith(QLatin1String("synch_user"))) {
        page(p, base.startsWith(QLatin1String("synch_user_formatted")) ? QColor(0x8E, 0x5B, 0xB5)
                : base.startsWith(QLatin1String("synch_user"))         ? QColor(0xD9, 0x7B, 0x1E)
                                                                       : c);
    } else if (base.startsWith(QLatin1String("link_type_db"))) {
        database(p, QColor(0x2F, 0x6E, 0xBA));
    } else if (name.startsWith(QLatin1String("refresh_")) || name.startsWith(QLatin1String("write_back_"))) {
        const bool wb = name.startsWith(QLatin1String("write_back_"));
        QColor fill = base.contains(QLatin1String("remove")) ? QColor(0xC6, 0x28, 0x28)
                      : base.contains(QLatin1String("add"))  ? QColor(0x2E, 0x8B, 0x57)
                      : base.contains(QLatin1String("updated")) ? QColor(0x2F, 0x6E, 0xBA)
                      : base.contains(QLatin1String("compile"))  ? QColor(0xD9, 0x7B, 0x1E)
                                                                 : QColor(0x70, 0x70, 0x70);
        if (wb && name.endsWith(QLatin1String("success")))
            fill = QColor(0x2E, 0x8B, 0x57);
        p.setPen(QPen(fill.darker(140), 1));
        p.setBrush(fill);
        if (wb)
            p.drawPolygon(QPolygonF() << QPointF(8, 1.5) << QPointF(14.5, 8) << QPointF(8, 14.5) << QPointF(1.5, 8));
        else
            p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    } else if (isFolder) {
        folder(p, base.contains(QLatin1String("red")) ? QColor(0xC6, 0x28, 0x28)
                  : base.contains(QLatin1String("blue")) ? QColor(0xE0, 0xA8, 0x30)
                                                         : c,
               openFolder);
        if (!base.contains(QLatin1String("blue")) && !base.contains(QLatin1String("red"))) {
            p.setPen(Qt::NoPen);
            p.setBrush(c.darker(120));
            p.drawRoundedRect(QRectF(9, 9, 6, 6), 1.5, 1.5);
        }
    } else {
        badge(p, c, initials(base), size);
    }
    if (invalid)
        cross(p, size);
    if (base.endsWith(QLatin1String("relinked")))
        arrowMark(p, QColor(0xD9, 0x7B, 0x1E), size);
    p.end();
    return img;
}

bool writeImage(const QString& file, const QImage& img)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (file.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) {
        QFile f(file);
        const QByteArray bytes = GifBytes(img);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    return img.save(file, "PNG");
}

bool isImage(const QString& path)
{
    return path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive);
}

// Whether the templates folder has a record of that name in the section.
bool hasRecord(const QDir& templates, const QString& section, const QString& record)
{
    const QDir dir(templates.filePath(section));
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files))
        if (fi.completeBaseName().compare(record, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList textLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: icongen OUTPUT_FOLDER TEMPLATES_FOLDER"));
    const QDir out(args[1]), templates(args[2]);
    // (section, record, file) of every image to draw
    struct Job {
        QString section, record, path;
    };
    QList<Job> jobs;
    bool inContent = false;
    for (const QString& line : textLines(templates.filePath(QStringLiteral("RCDATA/ListFile_tree_store_txt.txt")))) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        if (f[0].startsWith(QLatin1String("//["))) {
            inContent = f[0].toUpper() == QLatin1String("//[CONTENT]");
            continue;
        }
        if (inContent && f.size() >= 3) {
            QString path = f[2];
            path.remove(QLatin1Char('"'));
            if (isImage(path))
                jobs.append({QStringLiteral("RCDATA"), f[0], path});
        }
    }
    for (const QString& line : textLines(templates.filePath(QStringLiteral("MAIN/ListFiles.txt")))) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(';'));
        if (f.size() == 3 && isImage(f[2]))
            jobs.append({f[0], f[1], f[2]});
    }
    QDir(out.absolutePath()).removeRecursively();
    QDir().mkpath(out.absolutePath());
    int drawn = 0;
    for (const Job& j : jobs) {
        if (hasRecord(templates, j.section, j.record))
            continue;
        QString name = QString(j.path).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
        const QString ext = name.section(QLatin1Char('.'), -1);
        name.chop(ext.size() + 1);
        const QString file = out.filePath(j.section + QLatin1Char('/') + j.record + QLatin1Char('.') + ext);
        if (!writeImage(file, drawImage(name)))
            return fail(QStringLiteral("cannot write %1").arg(file));
        ++drawn;
    }
    QFile stamp(out.filePath(QStringLiteral(".stamp")));
    if (!stamp.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1").arg(stamp.fileName()));
    std::printf("icongen: %d images in %s\n", drawn, out.absolutePath().toLocal8Bit().constData());
    return 0;
}
