#include "common/AppErrors.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/clauses/Compression.h"
#include "ddl/objects/Readers.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

namespace {

void bind(OracleQuery& q, const QString& name, const QString& value)
{
    q.DeclareVariable(name, OracleVarType::String);
    q.SetVariable(name, value);
}

bool isZeroText(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == u"0";
}

// The columns after STATUS; those the server or target lacks are NULL.
QString tablespaceColumns(const QString& target, const QString& server)
{
    static const char* const order[] = {"BLOCK_SIZE",   "FORCE_LOGGING", "EXTENT_MANAGEMENT",   "ALLOCATION_TYPE",
                                        "SEGMENT_SPACE_MANAGEMENT",      "BIGFILE",             "RETENTION",
                                        "DEF_TAB_COMPRESSION",           "COMPRESS_FOR",        "DEF_INDEX_COMPRESSION",
                                        "INDEX_COMPRESS_FOR"};
    QStringList real{QStringLiteral("EXTENT_MANAGEMENT"), QStringLiteral("ALLOCATION_TYPE")};
    bool all = false;
    if (target >= QLatin1String("9.0"))
        real << QStringLiteral("BLOCK_SIZE") << QStringLiteral("SEGMENT_SPACE_MANAGEMENT");
    if (target >= QLatin1String("9.2"))
        real << QStringLiteral("FORCE_LOGGING");
    if (target >= QLatin1String("9.2.0.3"))
        real << QStringLiteral("DEF_TAB_COMPRESSION");
    if (target >= QLatin1String("A.0")) {
        // The kind words are written from 10g on, so their columns are read from there.
        real << QStringLiteral("BIGFILE") << QStringLiteral("RETENTION");
        if (server >= QLatin1String("B.0"))
            real << QStringLiteral("COMPRESS_FOR");
        all = server >= QLatin1String("C.2");
    }
    QStringList items{QStringLiteral("MIN_EXTLEN"), QStringLiteral("CONTENTS"), QStringLiteral("LOGGING")};
    for (const char* c : order) {
        const QString column = QString::fromLatin1(c);
        items << (all || real.contains(column) ? column : QStringLiteral("NULL ") + column);
    }
    return items.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

class TablespaceReader {
public:
    TablespaceReader(TObjectDDL& o, QStringList* lines, bool appendSlash, bool migrate)
        : m_o(o), m_lines(lines), m_appendSlash(appendSlash), m_migrate(migrate), m_tv(o.TargetOracleVersion())
    {
    }
    void read();

private:
    std::unique_ptr<OracleQuery> prepareQuery(const QString& prefix) const
    {
        auto q = m_o.NewQuery();
        q->SQL() << QStringLiteral("SELECT INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS, PCT_INCREASE, STATUS, ")
                 << tablespaceColumns(m_tv, m_o.OracleVersion())
                 << QStringLiteral("FROM SYS.") + prefix + QStringLiteral("_TABLESPACES ")
                 << QStringLiteral("WHERE TABLESPACE_NAME = :TABLESPACE_NAME");
        bind(*q, QStringLiteral("TABLESPACE_NAME"), m_o.ObjectName());
        return q;
    }
    QString sizeText(qint64 bytes) const { return FormatStorageSize(bytes, m_tv); }
    // INCREMENT_BY blocks in bytes, empty when it cannot be computed.
    QString nextSize(const OracleQuery& f) const
    {
        const qint64 blocks = f.FieldAsInt64(QStringLiteral("BLOCKS"));
        if (blocks <= 0 || isZeroText(f.FieldAsString(QStringLiteral("INCREMENT_BY"))))
            return {};
        return sizeText(f.FieldAsInt64(QStringLiteral("INCREMENT_BY")) * (f.FieldAsInt64(QStringLiteral("BYTES")) / blocks));
    }
    bool isFlashbackOn() const;
    QString tablespaceGroup() const;
    void files(const QString& contents, TMigrateNodes* fileNodes);
    void defaults(const OracleQuery& t, const QString& contents);
    void node(TMigrateNodes* parent, const QString& name, const QString& value, const QString& description,
              const QString& alter, bool noValue, bool recreate)
    {
        m_o.AddMigrateNode(parent, name, value, description, alter, noValue, recreate);
    }

    TObjectDDL& m_o;
    QStringList* m_lines;
    bool m_appendSlash;
    bool m_migrate;
    QString m_tv;
};

bool TablespaceReader::isFlashbackOn() const
{
    if (m_tv < QLatin1String("A.0"))
        return false;
    try {
        DDLWaitCursor cursor(m_o.ChangeCursor());
        auto q = m_o.NewQuery();
        q->SQL() << QStringLiteral("SELECT FLASHBACK_ON") << QStringLiteral("FROM SYS.V_$TABLESPACE")
                 << QStringLiteral("WHERE NAME = :TABLESPACE_NAME");
        bind(*q, QStringLiteral("TABLESPACE_NAME"), m_o.ObjectName());
        q->Execute();
        return !q->Eof() && q->FieldAsString(QStringLiteral("FLASHBACK_ON")).trimmed() == u"YES";
    } catch (...) {
        return false;
    }
}

QString TablespaceReader::tablespaceGroup() const
{
    if (m_tv < QLatin1String("A.0"))
        return {};
    try {
        DDLWaitCursor cursor(m_o.ChangeCursor());
        auto q = m_o.NewQuery();
        q->SQL() << QStringLiteral("SELECT GROUP_NAME") << QStringLiteral("FROM SYS.DBA_TABLESPACE_GROUPS")
                 << QStringLiteral("WHERE TABLESPACE_NAME = :TABLESPACE_NAME");
        bind(*q, QStringLiteral("TABLESPACE_NAME"), m_o.ObjectName());
        q->Execute();
        return q->Eof() ? QString() : q->FieldAsString(QStringLiteral("GROUP_NAME"));
    } catch (...) {
        return {};
    }
}

void TablespaceReader::files(const QString& contents, TMigrateNodes* fileNodes)
{
    auto select = [](bool withColumns, const QString& type) {
        return withColumns
                   ? QStringLiteral("SELECT FILE_NAME, NVL(BYTES, 0) BYTES, NVL(BLOCKS, 0) BLOCKS, AUTOEXTENSIBLE, "
                                    "NVL(INCREMENT_BY, 0) INCREMENT_BY, NVL(MAXBYTES, 0) MAXBYTES, "
                                    "NVL(MAXBLOCKS, 0) MAXBLOCKS, STATUS, '") +
                         type + QStringLiteral("' FILETYPE")
                   : QStringLiteral("SELECT FILE_NAME, NVL(BYTES, 0) BYTES, NVL(BLOCKS, 0) BLOCKS, NULL AUTOEXTENSIBLE, "
                                    "0 INCREMENT_BY, 0 MAXBYTES, 0 MAXBLOCKS, STATUS, '") +
                         type + QStringLiteral("' FILETYPE");
    };
    auto q = m_o.NewQuery();
    q->SQL() << select(m_tv >= QLatin1String("8.0"), QStringLiteral("DATA")) << QStringLiteral("FROM SYS.DBA_DATA_FILES")
             << QStringLiteral("WHERE TABLESPACE_NAME = :TABLESPACE_NAME");
    if (m_tv >= QLatin1String("8.1"))
        q->SQL() << QStringLiteral("UNION ALL") << select(m_o.OracleVersion() >= QLatin1String("8.0"), QStringLiteral("TEMP"))
                 << QStringLiteral("FROM SYS.DBA_TEMP_FILES") << QStringLiteral("WHERE TABLESPACE_NAME = :TABLESPACE_NAME");
    q->SQL() << QStringLiteral("ORDER BY 1");
    bind(*q, QStringLiteral("TABLESPACE_NAME"), m_o.ObjectName());
    try {
        q->Execute();
    } catch (const EOracleError& e) {
        if (m_migrate || !HandleDictionaryPrivilegeError(e.errorCode(), false))
            throw;
        return;
    }
    bool first = true;
    while (!q->Eof()) {
        const QString fileName = q->FieldAsString(QStringLiteral("FILE_NAME"));
        const QString bytes = q->FieldAsString(QStringLiteral("BYTES"));
        const QString next = nextSize(*q);
        const QString maxBytes = q->FieldAsString(QStringLiteral("MAXBYTES"));
        const QString maximum = !isZeroText(maxBytes) && q->FieldAsString(QStringLiteral("MAXBLOCKS")).trimmed() != u"4194302"
                                    ? sizeText(q->FieldAsInt64(QStringLiteral("MAXBYTES")))
                                    : QStringLiteral("UNLIMITED");
        const QString autoExtensible = q->FieldAsString(QStringLiteral("AUTOEXTENSIBLE")).trimmed();
        QString spec = QStringLiteral(" '") + TStrUtils::AdjustSingleQoutesForWhere(TablespaceDiskGroupOfManagedFile(fileName)) +
                       QLatin1Char('\'');
        if (!isZeroText(bytes))
            spec += QStringLiteral(" SIZE ") + sizeText(q->FieldAsInt64(QStringLiteral("BYTES")));
        if (autoExtensible == u"YES")
            spec += QStringLiteral(" AUTOEXTEND ON") + (next.isEmpty() ? QString() : QStringLiteral(" NEXT ") + next) +
                    QStringLiteral(" MAXSIZE ") + maximum;
        const QString head = first ? (contents == u"TEMPORARY" ? QStringLiteral("TEMPFILE") : QStringLiteral("DATAFILE"))
                                   : TStrUtils::Spaces(8);
        m_lines->append(QStringLiteral("  ") + head + spec);
        if (TMigrateNode* n = m_o.AddMigrateNode(fileNodes, QStringLiteral(" '") + fileName + QLatin1Char('\''), spec,
                                                 q->FieldAsString(QStringLiteral("FILETYPE")), QString(), false, false))
            n->fvExFields = QStringList{isZeroText(bytes) ? QStringLiteral("0") : sizeText(q->FieldAsInt64(QStringLiteral("BYTES"))),
                                        autoExtensible, next.isEmpty() ? QStringLiteral("0") : next, maximum,
                                        q->FieldAsString(QStringLiteral("STATUS"))};
        first = false;
        q->Next();
        if (!q->Eof())
            m_lines->last() += QLatin1Char(',');
    }
}

void TablespaceReader::defaults(const OracleQuery& t, const QString& contents)
{
    const QString compression = TTablespaceCompressionOracleClause::GetClause(
        m_o, t.FieldAsString(QStringLiteral("DEF_TAB_COMPRESSION")), t.FieldAsString(QStringLiteral("COMPRESS_FOR")),
        t.FieldAsString(QStringLiteral("DEF_INDEX_COMPRESSION")), t.FieldAsString(QStringLiteral("INDEX_COMPRESS_FOR")));
    if (!m_o.LocalExtractDDLPreferencesRec().ExtractDDLTableStorage && compression.isEmpty())
        return;
    const bool dictionary = t.FieldAsString(QStringLiteral("EXTENT_MANAGEMENT")).trimmed() == u"DICTIONARY";
    const qint64 initial = t.FieldAsInt64(QStringLiteral("INITIAL_EXTENT"));
    const qint64 next = t.FieldAsInt64(QStringLiteral("NEXT_EXTENT"));
    const qint64 minExtents = t.FieldAsInt64(QStringLiteral("MIN_EXTENTS"));
    const qint64 maxExtents = t.FieldAsInt64(QStringLiteral("MAX_EXTENTS"));
    const qint64 pctIncrease = t.FieldAsInt64(QStringLiteral("PCT_INCREASE"));
    const bool storage = dictionary && (initial > 0 || next > 0 || minExtents > 0 || maxExtents > 0 || pctIncrease > 0);
    if (!storage && compression.isEmpty())
        return;
    const bool permanent = contents == u"PERMANENT";
    m_lines->append(QStringLiteral("  DEFAULT"));
    TMigrateNodes* group = m_o.AddMigrateNodesWithChildrenGrouping(nullptr, QStringLiteral("DEFAULT"),
                                                                   QStringLiteral("  DEFAULT\r\n"), QString());
    if (!compression.isEmpty())
        m_lines->append(QStringLiteral("    ") + compression);
    node(group, QStringLiteral("DEF_TAB_COMPRESSION"), compression, QStringLiteral("compress"),
         QStringLiteral("    ") + compression, true, !permanent);
    if (!dictionary)
        return;
    const QString maxText = t.FieldAsString(QStringLiteral("MAX_EXTENTS")).trimmed() == u"2147483645"
                                ? QStringLiteral("UNLIMITED")
                                : t.FieldAsString(QStringLiteral("MAX_EXTENTS"));
    m_lines->append(QStringLiteral("    STORAGE"));
    m_lines->append(QStringLiteral("    ("));
    if (initial > 0)
        m_lines->append(QStringLiteral("      INITIAL ") + sizeText(initial));
    if (next > 0)
        m_lines->append(QStringLiteral("      NEXT ") + sizeText(next));
    if (minExtents > 0)
        m_lines->append(QStringLiteral("      MINEXTENTS ") + t.FieldAsString(QStringLiteral("MIN_EXTENTS")));
    if (maxExtents > 0)
        m_lines->append(QStringLiteral("      MAXEXTENTS ") + maxText);
    if (pctIncrease > 0)
        m_lines->append(QStringLiteral("      PCTINCREASE ") + t.FieldAsString(QStringLiteral("PCT_INCREASE")));
    m_lines->append(QStringLiteral("    )"));
    TMigrateNodes* s = m_o.AddMigrateNodesWithChildrenGrouping(group, QStringLiteral("STORAGE"),
                                                               QStringLiteral("    STORAGE\r\n    (\r\n"),
                                                               QStringLiteral("\r\n    )"));
    auto orZero = [](qint64 v, const QString& text) { return v < 1 ? QStringLiteral("0") : text; };
    node(s, QStringLiteral("INITIAL"), orZero(initial, sizeText(initial)), QStringLiteral("initial"),
         QStringLiteral("      INITIAL "), false, true);
    node(s, QStringLiteral("NEXT"), orZero(next, sizeText(next)), QStringLiteral("next"), QStringLiteral("      NEXT "),
         false, true);
    node(s, QStringLiteral("MINEXTENTS"), orZero(minExtents, t.FieldAsString(QStringLiteral("MIN_EXTENTS"))),
         QStringLiteral("min extents"), QStringLiteral("      MINEXTENTS "), false, true);
    node(s, QStringLiteral("MAXEXTENTS"), orZero(maxExtents, maxText), QStringLiteral("max extents"),
         QStringLiteral("      MAXEXTENTS "), false, true);
    node(s, QStringLiteral("PCTINCREASE"), orZero(pctIncrease, t.FieldAsString(QStringLiteral("PCT_INCREASE"))),
         QStringLiteral("pct increase"), QStringLiteral("      PCTINCREASE "), false, true);
}

void TablespaceReader::read()
{
    if (!m_o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !m_lines)
        return;
    DDLWaitCursor cursor(m_o.ChangeCursor());
    auto t = prepareQuery(QStringLiteral("DBA"));
    try {
        t->Execute();
    } catch (const EOracleError& e) {
        if (!HandleDictionaryPrivilegeError(e.errorCode(), false))
            throw;
        t = prepareQuery(QStringLiteral("USER"));
        t->Execute();
    }
    if (t->Eof())
        return;
    const bool since10 = m_tv >= QLatin1String("A.0");
    const bool since80 = m_tv >= QLatin1String("8.0");
    TMigrateNodes* fileNodes = m_o.AddMigrateNodes(nullptr, QStringLiteral("DATAFILES"), {}, {}, {}, false, false);
    m_o.AddPrompt(m_o.ObjectType(), QString(), m_o.ObjectName(), QString(), QString(), m_lines,
                  TDDLAction::daCreateObject);

    const QString contents = t->FieldAsString(QStringLiteral("CONTENTS")).trimmed();
    const bool undo = contents == u"UNDO";
    const bool temporary = contents == u"TEMPORARY";
    const bool permanent = contents == u"PERMANENT";
    const QString fileWord = !since10 ? QString()
                             : t->FieldAsString(QStringLiteral("BIGFILE")).trimmed() == u"YES" ? QStringLiteral("BIGFILE ")
                                                                                              : QStringLiteral("SMALLFILE ");
    const QString contentsWord = permanent ? QString() : contents + QLatin1Char(' ');
    m_lines->append(QStringLiteral("CREATE ") + fileWord + contentsWord + QStringLiteral("TABLESPACE ") +
                    QuoteOracleName(m_o.ObjectName()));
    if (since10)
        node(nullptr, QStringLiteral("BIGFILE"), fileWord, QStringLiteral("bigfile"), QString(), true, true);
    node(nullptr, QStringLiteral("CONTENTS"), contents, QStringLiteral("tablespace type"), QString(), true, undo);

    files(contents, fileNodes);

    const QString extentManagement = t->FieldAsString(QStringLiteral("EXTENT_MANAGEMENT")).trimmed();
    const QString minExtlen = t->FieldAsString(QStringLiteral("MIN_EXTLEN")).trimmed();
    if (!undo && !temporary) {
        if (since80 && extentManagement == u"DICTIONARY" && !minExtlen.isEmpty())
            m_lines->append(QStringLiteral("  MINIMUM EXTENT ") + minExtlen);
        const QString blockSize = t->FieldAsString(QStringLiteral("BLOCK_SIZE")).trimmed();
        if (!blockSize.isEmpty())
            m_lines->append(QStringLiteral("  BLOCKSIZE ") + blockSize);
        node(nullptr, QStringLiteral("BLOCKSIZE"), blockSize, QStringLiteral("block size"), QString(), true, true);
        if (since80) {
            const QString logging = t->FieldAsString(QStringLiteral("LOGGING")).trimmed();
            if (!logging.isEmpty())
                m_lines->append(QStringLiteral("  ") + logging);
            const QString value = logging == u"LOGGING" ? QStringLiteral("LOGGING") : QStringLiteral("NOLOGGING");
            node(nullptr, QStringLiteral("LOGGING"), value, QStringLiteral("logging"), QStringLiteral("  ") + value, true,
                 false);
        }
        if (m_tv >= QLatin1String("9.2")) {
            const bool force = t->FieldAsString(QStringLiteral("FORCE_LOGGING")).trimmed() == u"YES";
            if (permanent && force)
                m_lines->append(QStringLiteral("  FORCE LOGGING"));
            const QString text = force ? QStringLiteral("  FORCE LOGGING") : QStringLiteral("  NO FORCE LOGGING");
            node(nullptr, QStringLiteral("FORCE_LOGGING"), text, QStringLiteral("force logging"), text, true, !permanent);
        }
        defaults(*t, contents);
        const QString status = t->FieldAsString(QStringLiteral("STATUS")).trimmed();
        if (status == u"ONLINE" || status == u"OFFLINE")
            m_lines->append(QStringLiteral("  ") + status);
        node(nullptr, QStringLiteral("STATUS"), status, QStringLiteral("status"), QStringLiteral("  "), false, false);
        if (permanent)
            m_lines->append(QStringLiteral("  PERMANENT"));
    }
    if (since10) {
        const QString group = temporary ? tablespaceGroup().trimmed() : QString();
        if (!group.isEmpty())
            m_lines->append(QStringLiteral("  TABLESPACE GROUP ") + QuoteOracleName(group));
        node(nullptr, QStringLiteral("TABLESPACE GROUP"), QuoteOracleName(group), QStringLiteral("tablespace group"),
             QStringLiteral("  TABLESPACE GROUP "), false, !temporary);
    }
    const QString allocation = t->FieldAsString(QStringLiteral("ALLOCATION_TYPE")).trimmed();
    if (extentManagement == u"LOCAL") {
        if (allocation == u"SYSTEM")
            m_lines->append(QStringLiteral("  EXTENT MANAGEMENT LOCAL AUTOALLOCATE"));
        else if (allocation == u"UNIFORM")
            m_lines->append(QStringLiteral("  EXTENT MANAGEMENT LOCAL UNIFORM ") +
                            (minExtlen.isEmpty() ? QString()
                                                 : QStringLiteral("SIZE ") + sizeText(t->FieldAsInt64(QStringLiteral("MIN_EXTLEN")))));
    } else if (extentManagement == u"DICTIONARY" && !temporary) {
        m_lines->append(QStringLiteral("  EXTENT MANAGEMENT DICTIONARY"));
    }
    node(nullptr, QStringLiteral("EXTENT_MANAGEMENT"), extentManagement, QStringLiteral("extent managment"), QString(),
         false, false);
    node(nullptr, QStringLiteral("MIN_EXTLEN"), t->FieldAsString(QStringLiteral("MIN_EXTLEN")),
         QStringLiteral("min extent length"), QString(), true, true);
    const QString segmentSpace = t->FieldAsString(QStringLiteral("SEGMENT_SPACE_MANAGEMENT")).trimmed();
    if (!undo && (segmentSpace == u"MANUAL" || segmentSpace == u"AUTO"))
        m_lines->append(QStringLiteral("  SEGMENT SPACE MANAGEMENT ") + segmentSpace);
    node(nullptr, QStringLiteral("SEGMENT_SPACE_MANAGEMENT"), segmentSpace, QStringLiteral("segment-space management"),
         QString(), true, true);
    if (since10) {
        if (!temporary)
            m_lines->append(QStringLiteral("  FLASHBACK ") + (isFlashbackOn() ? QStringLiteral("ON") : QStringLiteral("OFF")));
        // The node asks on its own; outside migrate mode no node is made, so no question either.
        if (m_o.MigrateMode())
            node(nullptr, QStringLiteral("FLASHBACK"), isFlashbackOn() ? QStringLiteral("ON") : QStringLiteral("OFF"),
                 QStringLiteral("flashback"), QStringLiteral("  FLASHBACK "), false, temporary);
        const QString retention =
            t->FieldAsString(QStringLiteral("RETENTION")).trimmed() == u"GUARANTEE" ? QString() : QStringLiteral("NO");
        const QString clause = QStringLiteral("  RETENTION ") + retention + QStringLiteral("GUARANTEE");
        if (undo)
            m_lines->append(clause);
        node(nullptr, QStringLiteral("RETENTION"), retention, QStringLiteral("retention"), clause, true, !undo);
    }
    if (m_appendSlash)
        TObjectDDL::AppendSlash(m_lines, false);
    else
        *m_lines = SplitTextLines(m_lines->join(QStringLiteral("\r\n")).trimmed());
}

} // namespace

QString TablespaceDiskGroupOfManagedFile(const QString& fileName)
{
    if (!fileName.startsWith(QLatin1Char('+')))
        return fileName;
    QStringList parts;
    QString cur;
    for (QChar c : fileName) {
        if (c == u'/' || c == u'\\' || c == u'.') {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    if (parts.size() < 3)
        return fileName;
    bool a = false, b = false;
    parts.at(parts.size() - 1).toLongLong(&a);
    parts.at(parts.size() - 2).toLongLong(&b);
    return a && b ? parts.first() : fileName;
}

void ReadTablespaceDDL(TObjectDDL& object, QStringList* lines, bool appendSlash, bool migrate)
{
    TablespaceReader(object, lines, appendSlash, migrate).read();
}

void ReadTablespaceKind(TObjectDDL& object, const ReaderArgs& args)
{
    ReadTablespaceDDL(object, args.lines, args.appendSlash, args.migrate);
}

} // namespace tw::ddlreaders
