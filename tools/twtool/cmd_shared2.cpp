#include "tools/twtool/twtool.h"
#include "common/DiagramKeys.h"
#include "common/DiagramObjectNames.h"
#include "common/DiagramPages.h"
#include "common/TextCRC.h"
#include "common/TimeTexts.h"
#include "platform/rtl/Exception.h"

// twtool key [--nomark] NAME: the diagram file key of an object name.
static int cmdKey(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool noMark = twtool::takeFlag(args, QStringLiteral("--nomark"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool key [--nomark] NAME\n";
        return 2;
    }
    twtool::out() << (noMark ? tw::NameHashKey(args.first(), false) : tw::DiagramFileKey(args.first())) << "\n";
    return 0;
}

// twtool text-crc [--mask MASK] FILE|-: the CRC of a text's lines, as a DOTCRC marker holds it.
static int cmdTextCrc(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString mask = twtool::takeOption(args, QStringLiteral("--mask"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool text-crc [--mask MASK] FILE|-\n";
        return 2;
    }
    rtl::StringList lines;
    lines.setText(twtool::readInput(args.first()));
    const std::uint32_t crc = tw::StringsCRC(lines, mask);
    twtool::out() << QString::number(crc, 16).toUpper().rightJustified(8, QLatin1Char('0')) << " " << crc << "\n";
    return 0;
}

// twtool dot-crc PAGE: the CRC a diagram page's marker holds (0 no page, -1 no marker).
static int cmdDotCrc(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool dot-crc PAGE\n";
        return 2;
    }
    twtool::out() << tw::ReadDiagramDotCRC(args.first()) << "\n";
    return 0;
}

// twtool schema-name TAGGED: the display name of a tagged call-graph name.
static int cmdSchemaName(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool schema-name TAGGED_NAME\n";
        return 2;
    }
    try {
        twtool::out() << tw::RemoveSchemaName2(args.first()) << "\n";
        return 0;
    } catch (const rtl::Exception& e) {
        twtool::err() << e.message() << "\n";
        return 1;
    }
}

// twtool elapsed SECONDS: a duration as run times are shown.
static int cmdElapsed(const QStringList& args)
{
    bool ok = false;
    const double seconds = args.size() == 1 ? args.first().toDouble(&ok) : 0;
    if (!ok) {
        twtool::err() << "usage: twtool elapsed SECONDS\n";
        return 2;
    }
    twtool::out() << tw::FormatElapsedTime(seconds / 86400.0) << "\n";
    return 0;
}

TW_COMMAND("key", "[--nomark] NAME   the diagram file key of an object name", cmdKey);
TW_COMMAND("text-crc", "[--mask MASK] FILE|-   CRC-32 of a text's lines (UTF-16LE, CR LF)", cmdTextCrc);
TW_COMMAND("dot-crc", "PAGE   the DOT file CRC a diagram page records", cmdDotCrc);
TW_COMMAND("schema-name", "TAGGED_NAME   display name of a tagged call-graph name", cmdSchemaName);
TW_COMMAND("elapsed", "SECONDS   a duration as run times are shown", cmdElapsed);
