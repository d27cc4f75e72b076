#pragma once
// Writes old project files, their work folders and an old database from a
// JSON description, for tests and for the diagnostic program. The layout is
// the one the reader expects (TreeSectionLayout.md).
#include <QJsonObject>
#include <QString>

namespace tw {

// spec: {"file": "demo.twp", "signature": text (default the first one),
//  "truncate": n (cut the file to n bytes), "version": 0..,
//  "projectId": n, "itemCount": n,
//  "items": [{"level", "caption", "columns": [..], "expanded", "type", "state",
//             "codeId", "verInfo", "control1", "lastAnalyzed", "lastModified", "created"}],
//  "files": {"path in the work folder": "text"},
//  "oldDb": {"path": "file name in dir", "sql": ["statement", ..]}}; "{dir}" in a
//  statement stands for the folder.
// Items of level 0 get no record. Raises rtl::EFileError on a write failure.
void WriteOldProjectFixture(const QJsonObject& spec, const QString& dir);

} // namespace tw
