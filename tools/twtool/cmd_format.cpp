// Formatter core: the options profile with command-line overrides, and token
// case under a profile's case codes and case-exception dictionaries.
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"

#include "plsql/format/TokenCase.h"
#include "plsql/tree/OptionRec.h"

namespace {

// Applies every "--opt Field=Value" of the arguments to the profile and removes
// them; then puts enumerated fields back into their ranges, saying so.
bool takeOptionAssignments(QStringList& args, tw::TOptionRec& opt)
{
    for (int i = 0; i < args.size();) {
        if (args.at(i) != QLatin1String("--opt")) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            twtool::err() << "--opt needs Field=Value\n";
            return false;
        }
        QString error;
        if (!tw::ApplyOptionAssignment(opt, args.at(i + 1), &error)) {
            twtool::err() << error << "\n";
            return false;
        }
        args.remove(i, 2);
    }
    for (const QString& field : tw::ValidateEnumeratedOptions(opt))
        twtool::err() << field << " out of range: read as " << tw::GetOptionFieldText(opt, field) << "\n";
    opt.ApplyIndentSteps();
    opt.RebuildCaseDictionaries();
    return true;
}

// twtool format-options [--opt Field=Value]... [FIELD...]: the default profile
// with the overrides, one "Field=Value" line per field (all fields without names).
int cmdFormatOptions(const QStringList& argsIn)
{
    QStringList args = argsIn;
    tw::TOptionRec opt = tw::ProfileDefaultOptionRec();
    if (!takeOptionAssignments(args, opt))
        return 2;
    return twtool::printOptionFields(opt, args);
}

// twtool format-case [--opt Field=Value]... CLASS WORD...: each word as the
// formatter writes it. CLASS is keyword, identifier, builtin, package or
// datatype; identifiers, built-ins and packages take an exact spelling or a
// pattern of their dictionary first, as the name nodes do.
int cmdFormatCase(const QStringList& argsIn)
{
    QStringList args = argsIn;
    tw::TOptionRec opt = tw::ProfileDefaultOptionRec();
    if (!takeOptionAssignments(args, opt))
        return 2;
    static const QStringList classes = {"keyword", "identifier", "builtin", "package", "datatype"};
    if (args.size() < 2 || !classes.contains(args.first())) {
        twtool::err() << "usage: twtool format-case [--opt Field=Value]... keyword|identifier|builtin|package|datatype "
                         "WORD...\n";
        return 2;
    }
    const int cls = int(classes.indexOf(args.first()));
    const tw::TCaseDictionaries& d = tw::CaseDictionaries(opt);
    for (qsizetype i = 1; i < args.size(); ++i) {
        QString word = args.at(i);
        bool hit = false;
        if (cls == tw::tcIdentifier || cls == tw::tcBuiltIn || cls == tw::tcBuiltInPackage) {
            const tw::TQuadraticHashTable& table = cls == tw::tcIdentifier ? d.IdentifierCaseTable
                                                   : cls == tw::tcBuiltIn  ? d.BuiltInCaseTable
                                                                           : d.BuiltInPackageCaseTable;
            const tw::RegExprList& patterns = cls == tw::tcIdentifier ? d.IdentifierCasePatterns
                                              : cls == tw::tcBuiltIn  ? d.BuiltInCasePatterns
                                                                      : d.BuiltInPackageCasePatterns;
            hit = tw::LookupCaseException(word, table);
            hit = tw::MatchCaseExceptionPattern(word, patterns) || hit;
        }
        twtool::out() << (hit ? word : tw::ApplyTokenCase(word, cls, opt)) << "\n";
    }
    return 0;
}

} // namespace

TW_COMMAND("format-options", "[--opt Field=Value]... [FIELD...]   the options profile with overrides, by field name",
           cmdFormatOptions);
TW_COMMAND("format-case", "[--opt Field=Value]... CLASS WORD...   words in the case of a token class", cmdFormatCase);
