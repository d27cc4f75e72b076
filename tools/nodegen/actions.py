#!/usr/bin/env python3
"""Checks the factory calls that the grammar's actions name against the node
table, and translates each into the typed C++ call of the generated factories.

usage: actions.py NODES.DEF GRAMMAR.Y [--report] [--emit OUT.tsv] [--wire OUT.y]

The grammar writes its calls in the notation of its rule tables: $k is the node
of component k, $k.text its text, nil no node or text, #KW a keyword's token
code, #'op' an operator's, "..." a text, plain integers flags or numbers, parser
the parser. Factory names of that notation with a trailing S (or S and a digit)
are the names with List of the factory table.

--emit writes one line per rule action: the line number in the grammar, the
call as written, and the C++ expression of the call.

--wire writes a copy of the grammar whose actions call the factories: the
action's yyNode($$) becomes the call that stores its node in $$ (the factories
of the command terminator, the CREATE prefix and the DISTINCT option also set
the lexer's start condition). A call to a factory that is not in the table is
an error.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import nodegen  # noqa: E402

CALL = re.compile(r"/\*\s*((?:New|Append)\w*\s*\(.*\))\s*\*/")
OPERATORS = {"'..'": "TK_DOTDOT", "'<>'": "TK_NE", "'**'": "TK_POWER", "'<<'": "TK_LLABEL",
             "'>>'": "TK_RLABEL", "'>='": "TK_GE", "'<='": "TK_LE", "'!='": "TK_BANG_NE",
             "'^='": "TK_CARET_NE", "'~='": "TK_TILDE_NE", "':='": "TK_ASSIGN", "'=>'": "TK_ARROW",
             "'||'": "TK_CONCAT", "'(+)'": "TK_OUTER_JOIN", "'\\|\\|'": "TK_CONCAT"}


# Token codes of the grammar that the lexer's keyword table leaves out (it never returns them).
NOT_IN_KEYWORD_TABLE = {"UPDATED": 601}


def table_name(name):
    m = re.match(r"^(.*[a-z0-9])S(\d?)$", name)
    return m.group(1) + "List" + m.group(2) if m else name


def split_args(text):
    args, depth, cur, quote = [], 0, "", None
    for ch in text:
        if quote:
            cur += ch
            if ch == quote:
                quote = None
            continue
        if ch in "\"'":
            quote = ch
            cur += ch
        elif ch == "(":
            depth += 1
            cur += ch
        elif ch == ")":
            depth -= 1
            cur += ch
        elif ch == "," and depth == 0:
            args.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        args.append(cur.strip())
    return args


def parse_call(text):
    m = re.match(r"(\w+)\s*\((.*)\)\s*$", text, re.S)
    if not m:
        return None, []
    return m.group(1), split_args(m.group(2))


class Translator:
    def __init__(self, enums, classes, order):
        self.enums, self.classes = enums, classes
        self.factories = {c.factory.name: c for c in order if c.factory}

    def signature(self, c):
        """(parameter type, name) in call order."""
        fac = c.factory
        if fac.kind == "append":
            return [(c.name + "*", "list"), (c.items + "*", "item")]
        if fac.kind == "append_except":
            return [("Tok", "f_RW_EXCEPTION"), (c.name + "*", "list"), (c.items + "*", "item")]
        if fac.kind == "append_unique":
            return [("TOracle7Parser*", "parser"), (c.name + "*", "list"), (c.items + "*", "item")]
        return [(nodegen.param_type(c, p, self.enums), p) for p in fac.params]

    def arg(self, a, ptype, problems):
        if ptype == "TOracle7Parser*":
            if a != "parser":
                problems.append("expected parser, got %s" % a)
            return "this"
        if a.startswith(("New", "Append")):
            inner, _ = self.translate(a, problems)
            return inner
        m = re.match(r"^\$(\d+)(\.text)?$", a)
        if ptype == "std::nullptr_t":
            if a not in ("nil", "0"):
                problems.append("%s passed where the factory ignores a nil" % a)
            return "nullptr"
        if ptype.endswith("*"):
            if a in ("nil", "0"):
                return "nullptr"
            if ptype == "std::nullptr_t":
                return "nullptr"
            if m and not m.group(2):
                return "node_cast<%s>($%s.node)" % (ptype[:-1], m.group(1))
            problems.append("%s where a node is expected" % a)
            return "nullptr"
        if ptype in ("Lit", "Txt"):
            if a == "nil":
                return "%s()" % ptype
            if m and m.group(2):
                return "%s($%s.text)" % (ptype, m.group(1))
            if a.startswith('"'):
                return "%s(u%s)" % (ptype, a)
            if a == "yytext":
                return "%s(yyLexer->yytext)" % ptype
            problems.append("%s where a text is expected" % a)
            return "%s()" % ptype
        if ptype == "Tok":
            if a in ("0", "nil"):
                return "Tok()"
            if a.startswith("#'"):
                op = OPERATORS.get(a[1:])
                if not op:
                    problems.append("unknown operator %s" % a)
                    return "Tok()"
                return "Tok(%s)" % op
            if a[1:] in NOT_IN_KEYWORD_TABLE:
                return "Tok(%d)" % NOT_IN_KEYWORD_TABLE[a[1:]]
            if a.startswith("#$"):
                return "Tok(KW_PP_%s)" % a[2:]   # the conditional-compilation keywords
            if a.startswith("#"):
                return "Tok(KW_%s)" % a[1:]
            problems.append("%s where a token code is expected" % a)
            return "Tok()"
        if ptype in ("EmptyFlag", "Flag") and a in ("true", "false"):
            return "%s(%s)" % (ptype, a)
        if ptype in ("EmptyFlag", "Flag", "RuleNo", "Num"):
            if re.match(r"^-?\d+$", a):
                if ptype == "EmptyFlag":
                    return "EmptyFlag(%s)" % ("true" if a != "0" else "false")
                if ptype == "Flag":
                    return "Flag(%s)" % ("true" if a != "0" else "false")
                return "%s(%s)" % (ptype, a)
            if a == "nil" and ptype in ("EmptyFlag", "Flag"):
                return "%s(false)" % ptype
            problems.append("%s where a number or flag is expected" % a)
            return "%s(0)" % ptype
        if ptype in self.enums:
            values = self.enums[ptype]
            if re.match(r"^\d+$", a) and int(a) < len(values):
                return values[int(a)]
            if a in values:
                return a
            problems.append("%s is not a value of %s" % (a, ptype))
            return values[0]
        problems.append("unhandled parameter type %s" % ptype)
        return a

    def expand(self, c, args, problems):
        """A shortened call: the alternative number for the rule field first ("3;"), then
        "field value" pairs, or positional arguments with nil×n standing for n nils."""
        named = (args and re.match(r"^\d+;", args[0])) or any(
            re.match(r"^(f\w*|FEmpty)\s+\S", a) for a in args) or any("nil×" in a for a in args)
        if not named or c.factory.kind != "new":
            return args
        params = [p.rstrip("?") for p in c.factory.params]
        out = ["nil"] * len(params)
        rest = list(args)
        m = re.match(r"^(\d+);\s*(.*)$", rest[0])
        if m:
            rest[0] = m.group(2)
            rules = [i for i, p in enumerate(params) if c.field(p) and c.field(p).kind == "rule"]
            if len(rules) != 1:
                problems.append("%s: a shortened call needs one rule field" % c.factory.name)
                return args
            out[rules[0]] = m.group(1)
        pos = 0
        for a in rest:
            if not a:
                continue
            if "nil×" in a:
                pos += int(a.split("×")[1])
                continue
            m = re.match(r"^(f\w*|FEmpty)\s+(.+)$", a)
            if m:
                if m.group(1) not in params:
                    problems.append("%s has no parameter %s" % (c.factory.name, m.group(1)))
                    continue
                out[params.index(m.group(1))] = m.group(2)
            else:
                if pos >= len(out):
                    problems.append("%s: too many arguments" % c.factory.name)
                    break
                out[pos] = a
                pos += 1
        return out

    def translate(self, call, problems):
        name, args = parse_call(call)
        if not name:
            problems.append("unreadable call")
            return None, None
        fname = table_name(name)
        c = self.factories.get(fname)
        if not c:
            return None, fname
        sig = self.signature(c)
        args = self.expand(c, args, problems)
        if len(args) != len(sig):
            problems.append("%s takes %d arguments, the action passes %d" % (fname, len(sig), len(args)))
            return None, fname
        out = [self.arg(a, t, problems) for a, (t, _) in zip(args, sig)]
        return "%s(%s)" % (fname, ", ".join(out)), fname


def wire_line(text, fname, cpp):
    """The action with its stand-in replaced by the factory call."""
    if "yyNode($$);" not in text:
        raise SystemExit("action without yyNode($$): " + text.strip())
    return text.replace("yyNode($$);", "$$.node = %s;" % cpp, 1)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    defs, grammar = argv[1], argv[2]
    emit = argv[argv.index("--emit") + 1] if "--emit" in argv else None
    wire = argv[argv.index("--wire") + 1] if "--wire" in argv else None
    wired = []
    report = "--report" in argv
    enums, classes, order = nodegen.parse(defs)
    nodegen.validate(enums, classes, order)
    tr = Translator(enums, classes, order)
    lines, problems, unknown, used = [], [], {}, set()
    with open(grammar, encoding="utf-8") as fh:
        for lineno, text in enumerate(fh, 1):
            m = CALL.search(text)
            if not m:
                wired.append(text)
                continue
            issues = []
            cpp, fname = tr.translate(m.group(1), issues)
            if fname:
                used.add(fname)
            if cpp is None and not issues:
                unknown.setdefault(fname, []).append(lineno)
                wired.append(text)
                continue
            wired.append(wire_line(text, fname, cpp) if cpp else text)
            for i in issues:
                problems.append("%s:%d: %s" % (grammar, lineno, i))
            if cpp:
                lines.append("%d\t%s\t%s" % (lineno, m.group(1), cpp))
    if emit:
        with open(emit, "w", encoding="utf-8") as fh:
            fh.write("\n".join(lines) + "\n")
    if wire and unknown:
        # every action builds its node: a call the table does not have would leave a hole
        for fname, at in sorted(unknown.items()):
            problems.append("%s:%d: %s is not in the node table" % (grammar, at[0], fname))
    if wire:
        with open(wire, "w", encoding="utf-8") as fh:
            fh.write("".join(wired))
    if report:
        print("%d calls translated, %d factories of the table used" % (len(lines), len(used & set(tr.factories))))
        unused = sorted(set(tr.factories) - used)
        if unused:
            print("factories of the table the grammar does not call: " + ", ".join(unused))
        print("%d factories named by the grammar are not in the table yet" % len(unknown))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
