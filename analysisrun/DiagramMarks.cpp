#include "analysisrun/DiagramMarks.h"

#include "diagrams/crud/CRUDGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

void ExtractTreeStoreFiles(const QString& AFolder, const QStringList* ALinks)
{
    QDir().mkpath(AFolder);
    QString js = QStringLiteral(
        "// Expanded and collapsed rows of the matrix pages, kept per page for the session.\r\n"
        "var twTreeStore = {\r\n"
        "  key: function (id) { return 'tw:' + location.pathname + ':' + id; },\r\n"
        "  save: function (id, open) { try { sessionStorage.setItem(this.key(id), open ? '1' : '0'); } catch (e) {} },\r\n"
        "  load: function (id) { try { return sessionStorage.getItem(this.key(id)) === '1'; } catch (e) { return false; } }\r\n"
        "};\r\n");
    if (ALinks) {
        js += QStringLiteral("var twTreeStoreLinks = [");
        for (int i = 0; i < ALinks->size(); ++i)
            js += (i ? QStringLiteral(", ") : QString()) + JSValue(ALinks->at(i));
        js += QStringLiteral("];\r\n");
    }
    QFile f(QDir(AFolder).filePath(QStringLiteral("treestore.js")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(js.toUtf8());
}

} // namespace tw
