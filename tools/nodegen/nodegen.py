#!/usr/bin/env python3
"""Writes the parse-tree node classes, their factories and the factories'
contract test from the node table (plsql/tree/nodes.def).

usage: nodegen.py NODES.DEF OUTDIR TESTFILE [EXTENSION.methods ...]

An extension file adds hand-written members to classes of the table, so that
the node dumps of one topic keep their declarations beside their code:

    include "plsql/dump/Foo.h"        a header the generated classes need
    extend Tif_statement
      method void Dump(rtl::StringList& Dst, TContextRec& Ctx) override
      member int FExitCount = 0       a data member, written as it stands

The contract test goes to TESTFILE with _1 to _8 before its extension, in parts
that compile side by side.
"""
import os
import re
import shlex
import sys

BASES = {"TNonTerminalNode", "TSTNodeList"}
FIELD_KINDS = {"node", "ref", "ptr", "kw", "op", "tok", "rule", "lit", "text", "bool", "int", "pos",
               "enum", "obj", "lazy"}
NAME_EXCEPTIONS = {"Tsimple_name": "NewSimpleName", "Tcompound_name": "AppendCompoundNamePart",
                   "Tdesignator": "NewDesignator"}


class TableError(Exception):
    pass


class Field:
    def __init__(self, kind, name, type_, default, line):
        self.kind, self.name, self.type, self.default, self.line = kind, name, type_, default, line


class Factory:
    def __init__(self, name, kind, params, link, options, line):
        self.name, self.kind, self.params, self.link, self.line = name, kind, params, link, line
        self.unguarded = "unguarded" in options
        self.before = options.get("before")
        self.after = options.get("after")


class NodeClass:
    def __init__(self, name, base, attrs, line):
        self.name, self.base, self.line = name, base, line
        self.items = attrs.get("items")
        self.element = attrs.get("element")
        self.stub = "stub" in attrs
        self.fields = []
        self.methods = []
        self.members = []
        self.factory = None

    def field(self, name):
        for f in self.fields:
            if f.name == name:
                return f
        return None


def fail(line, msg):
    raise TableError("nodes.def:%d: %s" % (line, msg))


def parse(path):
    enums, classes, order = {}, {}, []
    current = None
    with open(path, encoding="utf-8") as fh:
        for lineno, raw in enumerate(fh, 1):
            line = raw.split("#", 1)[0].rstrip() if not raw.lstrip().startswith("method") else raw.rstrip()
            if not line.strip():
                continue
            indented = line[0].isspace()
            words = line.split()
            if not indented:
                current = None
                if words[0] == "enum":
                    if len(words) < 3:
                        fail(lineno, "an enum needs a name and values")
                    enums[words[1]] = words[2:]
                elif words[0] == "class":
                    m = re.match(r"class\s+(\w+)\s*:\s*(\w+)\s*(.*)$", line)
                    if not m:
                        fail(lineno, "class <Name> : <Base> [attributes]")
                    name, base, rest = m.groups()
                    attrs = {}
                    for tok in shlex.split(rest):
                        if "=" in tok:
                            k, v = tok.split("=", 1)
                            attrs[k] = v
                        else:
                            attrs[tok] = True
                    for k in attrs:
                        if k not in ("items", "element", "stub"):
                            fail(lineno, "unknown class attribute " + k)
                    if name in classes:
                        fail(lineno, "class %s defined twice" % name)
                    current = NodeClass(name, base, attrs, lineno)
                    classes[name] = current
                    order.append(current)
                else:
                    fail(lineno, "expected enum or class")
                continue
            if current is None:
                fail(lineno, "indented line outside a class")
            stripped = line.strip()
            kind = words[0]
            if kind == "method":
                current.methods.append(stripped[len("method"):].strip())
            elif kind == "factory":
                if current.factory:
                    fail(lineno, "class %s has two factories" % current.name)
                current.factory = parse_factory(stripped, lineno)
            elif kind in FIELD_KINDS:
                parts = shlex.split(stripped)
                default = None
                if "=" in parts:
                    i = parts.index("=")
                    default = " ".join(parts[i + 1:])
                    parts = parts[:i]
                if len(parts) < 2:
                    fail(lineno, "field needs a name")
                type_ = parts[2] if len(parts) > 2 else None
                if kind in ("node", "ref", "ptr", "enum", "obj", "lazy") and not type_:
                    fail(lineno, "field %s needs a type" % parts[1])
                if current.field(parts[1]):
                    fail(lineno, "field %s defined twice" % parts[1])
                current.fields.append(Field(kind, parts[1], type_, default, lineno))
            else:
                fail(lineno, "unknown field kind " + kind)
    return enums, classes, order


def parse_factory(text, lineno):
    m = re.match(r"factory\s+(\w+)\s*(.*)$", text)
    if not m:
        fail(lineno, "factory <Name> ...")
    name, rest = m.groups()
    kind, params, link = "new", [], None
    m = re.match(r"\(([^)]*)\)\s*(.*)$", rest)
    if m:
        params = [p.strip() for p in m.group(1).split(",") if p.strip()]
        rest = m.group(2)
    else:
        w = rest.split(None, 1)
        if not w or w[0] not in ("append", "append_except", "append_unique"):
            fail(lineno, "factory needs (parameters) or append")
        kind = w[0]
        rest = w[1] if len(w) > 1 else ""
    nolink = []
    m = re.search(r"\bnolink\(([^)]*)\)", rest)
    if m:
        nolink = [p.strip() for p in m.group(1).split(",") if p.strip()]
        rest = rest[:m.start()] + rest[m.end():]
    m = re.search(r"\blink\(([^)]*)\)", rest)
    if m:
        link = [p.strip() for p in m.group(1).split(",") if p.strip()]
        rest = rest[:m.start()] + rest[m.end():]
    options = {}
    for tok in rest.split():
        if "=" in tok:
            k, v = tok.split("=", 1)
            if k not in ("before", "after"):
                fail(lineno, "unknown factory option " + k)
            options[k] = v
        elif tok == "unguarded":
            options[tok] = True
        else:
            fail(lineno, "unknown factory option " + tok)
    fac = Factory(name, kind, params, link, options, lineno)
    fac.nolink = nolink
    return fac


def camel_symbol(cls):
    """The class name without its T, cut at the underscores, each piece begun with a capital;
    a trailing _s (or _s and a digit) becomes List (and the digit)."""
    symbol = cls[1:]
    m = re.match(r"^(.*)_s(\d?)$", symbol)
    suffix = ""
    if m:
        symbol, suffix = m.group(1), "List" + m.group(2)
    pieces = [p for p in symbol.split("_") if p]
    return "".join(p[0].upper() + p[1:] for p in pieces) + suffix


def expected_name(cls, kind):
    if cls in NAME_EXCEPTIONS:
        return NAME_EXCEPTIONS[cls]
    return ("New" if kind == "new" else "Append") + camel_symbol(cls)


def validate(enums, classes, order):
    def known_class(name):
        return name in classes or name in BASES

    names = {}
    for c in order:
        if not known_class(c.base):
            fail(c.line, "unknown base %s" % c.base)
        if c.items and c.items not in classes:
            fail(c.line, "unknown item class %s" % c.items)
        for f in c.fields:
            if f.kind in ("node", "ref") and f.type not in classes:
                fail(f.line, "unknown node class %s" % f.type)
            if f.kind == "enum" and f.type not in enums:
                fail(f.line, "unknown enum %s" % f.type)
            if f.kind == "enum" and f.default and f.default not in enums[f.type]:
                fail(f.line, "%s is not a value of %s" % (f.default, f.type))
        fac = c.factory
        if not fac:
            continue
        if c.stub:
            fail(fac.line, "a stub class has no factory yet")
        if fac.name in names:
            fail(fac.line, "factory %s already builds %s" % (fac.name, names[fac.name]))
        names[fac.name] = c.name
        want = expected_name(c.name, fac.kind)
        if fac.name != want:
            fail(fac.line, "factory of %s must be named %s" % (c.name, want))
        if fac.kind == "append_unique" and not fac.unguarded:
            fail(fac.line, "a unique-clause appender has no exception guard: mark it unguarded")
        if fac.kind != "new":
            if not is_list(c, classes):
                fail(fac.line, "%s is not a list class" % c.name)
            if not c.items:
                fail(fac.line, "list %s needs items=" % c.name)
            continue
        seen = set()
        for i, p in enumerate(fac.params):
            if p == "parser":
                if i != 0:
                    fail(fac.line, "parser must come first")
                continue
            if p in ("-lit", "-flag", "-nil", "FEmpty"):
                continue
            optional = p.endswith("?")
            f = c.field(p.rstrip("?"))
            if not f:
                fail(fac.line, "%s is not a field of %s" % (p, c.name))
            if f.kind in ("ref", "ptr", "obj", "lazy", "pos"):
                fail(fac.line, "field %s is not filled by factories" % p)
            if optional and f.kind not in ("text", "lit"):
                fail(fac.line, "only a text parameter may be optional: %s" % p)
            if p in seen and not optional:
                fail(fac.line, "parameter %s given twice" % p)
            seen.add(p)
        nodes = [p for p in fac.params if c.field(p) and c.field(p).kind == "node"]
        for p in fac.nolink:
            if p not in nodes:
                fail(fac.line, "nolink(%s) is not a node parameter" % p)
        if fac.link is not None:
            if sorted(nodes) != sorted(fac.link + fac.nolink):
                fail(fac.line, "link() and nolink() must list exactly the node parameters")


def is_list(c, classes):
    while c is not None:
        if c.base == "TSTNodeList":
            return True
        c = classes.get(c.base)
    return False


def topo(order, classes):
    done, out = set(), []

    def visit(c):
        if c.name in done:
            return
        if c.base in classes:
            visit(classes[c.base])
        done.add(c.name)
        out.append(c)

    for c in order:
        visit(c)
    return out


# ------------------------------------------------------------------ code

def cpp_field(f):
    k = f.kind
    if k in ("node", "ref"):
        return "%s* %s = nullptr;" % (f.type, f.name)
    if k == "ptr":
        return "%s* %s = nullptr;" % (f.type, f.name)
    if k in ("kw", "op", "tok"):
        return "int32_t %s = 0;" % f.name
    if k in ("rule", "int"):
        return "int32_t %s = %s;" % (f.name, f.default or "0")
    if k == "lit":
        return "LitField %s;" % f.name
    if k == "text":
        return "QString %s;" % f.name
    if k == "bool":
        return "bool %s = %s;" % (f.name, f.default or "false")
    if k == "pos":
        return "TTokenPosition %s;" % f.name
    if k == "enum":
        return "%s %s = %s;" % (f.type, f.name, f.default or "%s(0)" % f.type)
    if k == "obj":
        init = f.default or "new %s" % f.type
        return "std::unique_ptr<%s> %s{%s};" % (f.type, f.name, init)
    if k == "lazy":
        return "std::unique_ptr<%s> %s;" % (f.type, f.name)
    raise AssertionError(k)


def field_size_rank(f):
    return {"bool": 0, "lit": 1, "kw": 2, "op": 2, "tok": 2, "rule": 2, "int": 2, "enum": 2,
            "pos": 2}.get(f.kind, 3)


def param_type(c, p, enums):
    if p == "parser":
        return "TOracle7Parser*"
    if p == "FEmpty" or p == "-flag":
        return "EmptyFlag"
    if p == "-lit":
        return "Lit"
    if p == "-nil":
        return "std::nullptr_t"
    f = c.field(p.rstrip("?"))
    k = f.kind
    if k == "node":
        return f.type + "*"
    if k in ("kw", "op", "tok"):
        return "Tok"
    if k == "lit":
        return "Lit"
    if k == "text":
        return "Txt"
    if k == "rule":
        return "RuleNo"
    if k == "bool":
        return "Flag"
    if k == "int":
        return "Num"
    if k == "enum":
        return f.type
    raise AssertionError(k)


def param_names(c):
    out = []
    for i, p in enumerate(c.factory.params):
        if p.startswith("-"):
            out.append("ignored%d" % (i + 1))
        elif p.endswith("?"):
            out.append("%s_%d" % (p[:-1], i + 1))
        else:
            out.append(p)
    return out


def store(c, p, var="node"):
    f = c.field(p) if p not in ("FEmpty",) else None
    if p == "FEmpty":
        return "%s->FEmpty = FEmpty.value;" % var
    k = f.kind
    if k == "node":
        return "%s->%s = %s;\n        AdoptChild(%s);" % (var, p, p, p)
    if k in ("kw", "op", "tok"):
        return "%s->%s = %s.code;" % (var, p, p)
    if k in ("lit", "text"):
        return "%s->%s = %s.text;" % (var, p, p)
    if k in ("rule", "bool", "int"):
        return "%s->%s = %s.value;" % (var, p, p)
    if k == "enum":
        return "%s->%s = %s;" % (var, p, p)
    raise AssertionError(k)


HEADER = "// Generated by tools/nodegen/nodegen.py from plsql/tree/nodes.def; do not edit.\n"


EXTRA_INCLUDES = []


def parse_extension(path, classes):
    """Adds the methods and members of an extension file to the classes."""
    current = None
    name = os.path.basename(path)
    with open(path, encoding="utf-8") as fh:
        for lineno, raw in enumerate(fh, 1):
            line = raw.rstrip()
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            words = line.split()
            if not line[0].isspace():
                if words[0] == "include" and len(words) == 2:
                    if words[1] not in EXTRA_INCLUDES:
                        EXTRA_INCLUDES.append(words[1])
                    current = None
                elif words[0] == "extend" and len(words) == 2:
                    current = classes.get(words[1])
                    if current is None:
                        raise TableError("%s:%d: unknown class %s" % (name, lineno, words[1]))
                else:
                    raise TableError("%s:%d: expected include or extend" % (name, lineno))
                continue
            if current is None:
                raise TableError("%s:%d: indented line outside an extend block" % (name, lineno))
            text = line.strip()
            if words[0] == "method":
                current.methods.append(text[len("method"):].strip())
            elif words[0] == "member":
                current.members.append(text[len("member"):].strip())
            else:
                raise TableError("%s:%d: expected method or member" % (name, lineno))


def gen_nodes_h(enums, classes, order):
    out = [HEADER, "#pragma once",
           '#include "plsql/tree/Node.h"',
           '#include "plsql/tree/NodeSupport.h"',
           '#include "plsql/tree/Stacks.h"',
           '#include "plsql/tree/FlowchartInfo.h"',
           '#include "plsql/tree/OptionRec.h"',
           "#include <QHash>", "#include <QString>", "#include <cstdint>", "#include <memory>"]
    out += ["#include %s" % inc for inc in EXTRA_INCLUDES]
    out += ["", "namespace tw {", ""]
    for name, values in enums.items():
        if name == "TWrapStyle":
            continue  # declared with the options record
        out.append("enum %s { %s };" % (name, ", ".join(values)))
    out.append("")
    for c in order:
        out.append("class %s;" % c.name)
    out.append("")
    bases = {c.base for c in order}
    ids = {c.name: i + 1 for i, c in enumerate(order)}
    for c in topo(order, classes):
        out.append("class %s : public %s {" % (c.name, c.base))
        out.append("public:")
        if c.name not in bases:
            # No generated class derives from this one: node_cast compares numbers.
            out.append("    using TLeafClass = %s;" % c.name)
            out.append("    static constexpr uint16_t kClassId = %d;" % ids[c.name])
            out.append("    uint16_t ClassId() const override { return kClassId; }")
        if c.items:
            out.append("    using ItemClass = %s;" % c.items)
            out.append("    %s* ItemAt(int index) const;" % c.items)
        if owns(c):
            out.append("    ~%s() override;" % c.name)
        out.append('    const char* ClassName() const override { return "%s"; }' % c.name)
        if c.element:
            out.append("    QString XMLGetElementTagName() const override;")
        if outline_fields(c):
            out.append("    QString OutlineFields() const override;")
        for m in c.methods:
            out.append("    %s%s" % (m, "" if m.endswith("}") else ";"))
        if c.fields or c.members:
            out.append("")
        # Small fields first: they fill the tail of the base class, and grouped
        # by size they leave no holes between them.
        for f in sorted(c.fields, key=field_size_rank):
            out.append("    " + cpp_field(f))
        for m in c.members:
            out.append("    %s%s" % (m, "" if m.endswith(";") or m.endswith("}") else ";"))
        out.append("};")
        out.append("")
    for c in order:
        if c.items:
            out.append("inline %s* %s::ItemAt(int index) const { return static_cast<%s*>(Item(index)); }"
                       % (c.items, c.name, c.items))
    out.append("")
    out.append("// The class names, for outlines and tests.")
    out.append("int NodeClassCount();")
    out.append("const char* NodeClassName(int index);")
    out.append("")
    out.append("} // namespace tw")
    return "\n".join(out) + "\n"


def outline_fields(c):
    """The fields that tell which alternative of the grammar built the node."""
    return [f for f in c.fields if f.kind == "rule" or (f.kind == "enum" and f.type.endswith("order"))]


def link_order(c):
    fac = c.factory
    if fac.link is not None:
        return fac.link
    return [p for p in fac.params if c.field(p) and c.field(p).kind == "node" and p not in fac.nolink]


def owns(c):
    return any(f.kind == "node" for f in c.fields)


def gen_nodes_cpp(enums, classes, order):
    out = [HEADER, '#include "plsql/tree/generated/Nodes.h"', '#include "plsql/tree/StackGuard.h"', "", "namespace tw {", ""]
    for c in order:
        if owns(c):
            out.append("%s::~%s()" % (c.name, c.name))
            out.append("{")
            for f in c.fields:
                if f.kind == "node":
                    out.append("    DisposeNode(std::exchange(%s, nullptr));" % f.name)
            out.append("}")
            out.append("")
        if outline_fields(c):
            out.append("QString %s::OutlineFields() const" % c.name)
            out.append("{")
            parts = ['QStringLiteral("%s=") + QString::number(static_cast<int>(%s))' % (f.name, f.name)
                     for f in outline_fields(c)]
            out.append("    return " + " + QStringLiteral(\" \") + ".join(parts) + ";")
            out.append("}")
            out.append("")
        if c.element and c.element != "custom":
            out.append("QString %s::XMLGetElementTagName() const" % c.name)
            out.append("{")
            out.append('    return QStringLiteral("%s");' % c.element)
            out.append("}")
            out.append("")
    out.append("namespace {")
    out.append("const char* const kClassNames[] = {")
    for c in order:
        out.append('    "%s",' % c.name)
    out.append("};")
    out.append("} // namespace")
    out.append("")
    out.append("int NodeClassCount() { return static_cast<int>(std::size(kClassNames)); }")
    out.append("const char* NodeClassName(int index) { return kClassNames[index]; }")
    out.append("")
    out.append("} // namespace tw")
    out.insert(2, "#include <utility>\n#include <iterator>")
    return "\n".join(out) + "\n"


def signature(c, with_names=True):
    fac = c.factory
    if fac.kind == "append":
        args = ["%s* list" % c.name, "%s* item" % c.items]
    elif fac.kind == "append_except":
        args = ["Tok f_RW_EXCEPTION", "%s* list" % c.name, "%s* item" % c.items]
    elif fac.kind == "append_unique":
        args = ["TOracle7Parser* parser", "%s* list" % c.name, "%s* item" % c.items]
    else:
        args = ["%s %s" % (param_type(c, p, None), n) for p, n in zip(fac.params, param_names(c))]
    return "%s* %s(%s)" % (c.name, fac.name, ", ".join(args))


def gen_factories_h(enums, classes, order):
    out = [HEADER, "#pragma once",
           "// One factory per node class; the grammar's actions call them. Each returns nil",
           "// in a parse that only checks the syntax.",
           '#include "plsql/tree/generated/Nodes.h"', "", "namespace tw {", "",
           "// Sets the child's parent and adds it to the parent's child list; nil is skipped.",
           "void LinkChildNode(TSTNode* AChild, TSTNode* AParent);",
           "// Records a clause that a list allows once, in the parser's error list.",
           "void ReportDuplicateDeclaration(TCustomSQLAnalyser* AAnalyser, const QString& AText);", ""]
    for c in order:
        if c.factory:
            out.append(signature(c) + ";")
    out.append("")
    out.append("} // namespace tw")
    return "\n".join(out) + "\n"


def guard_open(c, lines, indent="    "):
    if not c.factory.unguarded:
        lines.append(indent + "try {")
        return indent + "    "
    return indent


def guard_close(c, lines, indent="    "):
    if not c.factory.unguarded:
        lines.append(indent + "} catch (const EAnalysisBroken&) {")
        lines.append(indent + "    throw;")
        lines.append(indent + "} catch (const std::exception& e) {")
        lines.append(indent + '    FactoryFailed("%s", e);' % c.name)
        lines.append(indent + "    return nullptr;")
        lines.append(indent + "} catch (...) {")
        lines.append(indent + '    FactoryFailed("%s");' % c.name)
        lines.append(indent + "    return nullptr;")
        lines.append(indent + "}")


def gen_factories_cpp(enums, classes, order):
    out = [HEADER, '#include "plsql/tree/generated/Factories.h"', '#include "plsql/tree/FactoryHooks.h"',
           '#include "plsql/tree/TreeState.h"', "", "namespace tw {", ""]
    for c in order:
        fac = c.factory
        if not fac:
            continue
        out.append(signature(c))
        out.append("{")
        body = []
        if fac.kind == "new":
            parser = "parser" if fac.params and fac.params[0] == "parser" else "nullptr"
            if fac.before:
                body.append("    FactoryHook_%s(%s);" % (fac.before, parser))
            body.append("    if (TreeState().SyntaxCheckOnly)")
            body.append("        return nullptr;")
            ind = guard_open(c, body)
            body.append(ind + "FactoryCheckpoint();")
            body.append(ind + "std::unique_ptr<%s> node(new %s);" % (c.name, c.name))
            for i, (p, pname) in enumerate(zip(fac.params, param_names(c))):
                if p == "parser" or p.startswith("-"):
                    continue
                if p.endswith("?"):
                    # a text that fills the field only when written; a later one wins
                    body.append(ind + "if (!%s.text.isEmpty())" % pname)
                    body.append(ind + "    node->%s = %s.text;" % (p[:-1], pname))
                    continue
                for s in store(c, p).split("\n"):
                    body.append(ind + s.strip() if s.startswith(" ") else ind + s)
            for p in link_order(c):
                body.append(ind + "LinkChildNode(%s, node.get());" % p)
            if fac.after:
                body.append(ind + "FactoryHook_%s(node.get(), %s);" % (fac.after, parser))
            body.append(ind + "return node.release();")
            guard_close(c, body)
            for i, p in enumerate(fac.params):
                if p.startswith("-"):
                    body.insert(0, "    (void)ignored%d;" % (i + 1))
        elif fac.kind == "append":
            body.append("    if (TreeState().SyntaxCheckOnly)")
            body.append("        return nullptr;")
            ind = guard_open(c, body)
            body.append(ind + "FactoryCheckpoint();")
            body.append(ind + "if (!list)")
            body.append(ind + "    list = new %s;" % c.name)
            body.append(ind + "AppendItem(list, item);")
            body.append(ind + "return list;")
            guard_close(c, body)
        elif fac.kind == "append_unique":
            # A clause the list allows once: a second one is reported and kept. No guard.
            body.append("    if (TreeState().SyntaxCheckOnly)")
            body.append("        return nullptr;")
            body.append("    FactoryCheckpoint();")
            body.append("    if (!list)")
            body.append("        list = new %s;" % c.name)
            body.append("    else if (item && list->ContainsClause(item))")
            body.append("        ReportDuplicateClause(parser, item->GetListUniquenessString());")
            body.append("    AppendItem(list, item);")
            body.append("    return list;")
        elif fac.kind == "append_except":
            body.append("    if (TreeState().SyntaxCheckOnly)")
            body.append("        return nullptr;")
            ind = guard_open(c, body)
            body.append(ind + "FactoryCheckpoint();")
            body.append(ind + "if (f_RW_EXCEPTION.code != 0) {")
            body.append(ind + "    // the first handler starts the list; a list handed in is not used")
            body.append(ind + "    list = new %s;" % c.name)
            body.append(ind + "    list->f_RW_EXCEPTION = f_RW_EXCEPTION.code;")
            body.append(ind + "} else if (!list) {")
            body.append(ind + "    return nullptr;")
            body.append(ind + "}")
            body.append(ind + "AppendItem(list, item);")
            body.append(ind + "return list;")
            guard_close(c, body)
        out.extend(body)
        out.append("}")
        out.append("")
    out.append("} // namespace tw")
    return "\n".join(out) + "\n"


# ------------------------------------------------------------------ contract test

def sentinel(c, p, i, enums):
    t = param_type(c, p, enums)
    n = i + 1
    if p == "parser":
        return "nullptr"
    if t.endswith("*"):
        return "a%d" % n
    if t == "Tok":
        return "Tok(%d)" % (1000 + n)
    if t == "Lit":
        return 'Lit("L%d")' % n
    if t == "Txt":
        return 'Txt("T%d")' % n
    if t == "RuleNo":
        return "RuleNo(%d)" % (500 + n)
    if t == "EmptyFlag":
        return "EmptyFlag(true)"
    if t == "Flag":
        return "Flag(true)"
    if t == "Num":
        return "Num(%d)" % (700 + n)
    if t == "std::nullptr_t":
        return "nullptr"
    if t in enums:
        return "%s::%s" % ("tw", enums[t][-1])
    raise AssertionError(t)


def expect(c, p, i, enums):
    f = c.field(p)
    n = i + 1
    t = param_type(c, p, enums)
    if p == "FEmpty":
        return None
    if t.endswith("*") and p in c.factory.nolink:
        return ["EXPECT_EQ(n->%s, a%d);" % (p, n),
                "EXPECT_EQ(a%d->FParent, nullptr);" % n,
                "EXPECT_TRUE(a%d->FAdopted);" % n]
    if t.endswith("*"):
        return ["EXPECT_EQ(n->%s, a%d);" % (p, n),
                "EXPECT_EQ(a%d->FParent, n);" % n,
                "EXPECT_TRUE(a%d->FAdopted);" % n]
    if t == "Tok":
        return ["EXPECT_EQ(n->%s, %d);" % (p, 1000 + n)]
    if t in ("Lit", "Txt"):
        return ['EXPECT_EQ(n->%s, QStringLiteral("%s%d"));' % (p, "L" if t == "Lit" else "T", n)]
    if t == "RuleNo":
        return ["EXPECT_EQ(n->%s, %d);" % (p, 500 + n)]
    if t == "Flag":
        return ["EXPECT_TRUE(n->%s);" % p]
    if t == "Num":
        return ["EXPECT_EQ(n->%s, %d);" % (p, 700 + n)]
    if t in enums:
        return ["EXPECT_EQ(n->%s, tw::%s);" % (p, enums[t][-1])]
    return None


def gen_test(enums, classes, order):
    out = [HEADER, "// The factories' contract: every field, parent link and child order, and",
           "// nil in a parse that only checks the syntax.",
           '#include "plsql/tree/generated/Factories.h"', '#include "plsql/tree/TreeState.h"',
           '#include "plsql/tree/TreeTestSupport.h"', "#include <gtest/gtest.h>", "",
           "using namespace tw;", ""]
    for c in order:
        fac = c.factory
        if not fac:
            continue
        out.append("TEST_F(FactoryContract, %s)" % fac.name)
        out.append("{")
        if fac.kind == "new":
            nodes = []
            for i, p in enumerate(fac.params):
                t = param_type(c, p, enums)
                if t.endswith("*") and p != "parser":
                    out.append("    auto* a%d = new %s;" % (i + 1, t[:-1]))
                    nodes.append("a%d" % (i + 1))
            args = ", ".join(sentinel(c, p, i, enums) for i, p in enumerate(fac.params))
            out.append("    %s* n = %s(%s);" % (c.name, fac.name, args))
            out.append("    ASSERT_NE(n, nullptr);")
            out.append('    EXPECT_STREQ(n->ClassName(), "%s");' % c.name)
            last = {p: i for i, p in enumerate(fac.params)}
            for i, p in enumerate(fac.params):
                if p == "parser" or p.startswith("-") or last[p] != i:
                    continue
                e = expect(c, p.rstrip("?"), i, enums)
                for line in e or []:
                    out.append("    " + line)
            if "FEmpty" in fac.params and fac.after != "NotNullOptEmpty":
                out.append("    EXPECT_TRUE(n->FEmpty);")
            idx = {p: i + 1 for i, p in enumerate(fac.params)}
            out.append("    ExpectChildren(n, {%s});" % ", ".join("a%d" % idx[p] for p in link_order(c)))
            out.append("    delete n;")
            # syntax-check-only: nil, and no node is made
            out.append("    {")
            out.append("        SyntaxOnly syntax;")
            for i, p in enumerate(fac.params):
                t = param_type(c, p, enums)
                if t.endswith("*") and p != "parser":
                    out.append("        auto* b%d = new %s;" % (i + 1, t[:-1]))
            out.append("        syntax.Track();")
            args = ", ".join(sentinel(c, p, i, enums).replace("a", "b", 1)
                             if param_type(c, p, enums).endswith("*") and p != "parser"
                             else sentinel(c, p, i, enums) for i, p in enumerate(fac.params))
            out.append("        EXPECT_EQ(%s(%s), nullptr);" % (fac.name, args))
            out.append("        syntax.ExpectNoNodes();")
            for i, p in enumerate(fac.params):
                t = param_type(c, p, enums)
                if t.endswith("*") and p != "parser":
                    out.append("        delete b%d;" % (i + 1))
            out.append("    }")
        elif fac.kind == "append":
            out.append("    auto* i1 = new %s;" % c.items)
            out.append("    auto* i2 = new %s;" % c.items)
            out.append("    %s* list = %s(nullptr, i1);" % (c.name, fac.name))
            out.append("    ASSERT_NE(list, nullptr);")
            out.append('    EXPECT_STREQ(list->ClassName(), "%s");' % c.name)
            out.append("    EXPECT_EQ(%s(list, i2), list);" % fac.name)
            out.append("    EXPECT_EQ(%s(list, nullptr), list);" % fac.name)
            out.append("    ExpectItems(list, {i1, i2});")
            out.append("    ExpectChildren(list, {i1, i2});")
            out.append("    EXPECT_EQ(list->ItemAt(1), i2);")
            out.append("    delete list;")
            out.append("    {")
            out.append("        SyntaxOnly syntax;")
            out.append("        auto* b = new %s;" % c.items)
            out.append("        syntax.Track();")
            out.append("        EXPECT_EQ(%s(nullptr, b), nullptr);" % fac.name)
            out.append("        syntax.ExpectNoNodes();")
            out.append("        delete b;")
            out.append("    }")
        elif fac.kind == "append_unique":
            out.append("    auto* i1 = new %s;" % c.items)
            out.append("    auto* i2 = new %s;" % c.items)
            out.append("    %s* list = %s(nullptr, nullptr, i1);" % (c.name, fac.name))
            out.append("    ASSERT_NE(list, nullptr);")
            out.append("    EXPECT_EQ(%s(nullptr, list, i2), list);  // kept also when reported" % fac.name)
            out.append("    ExpectItems(list, {i1, i2});")
            out.append("    ExpectChildren(list, {i1, i2});")
            out.append("    delete list;")
            out.append("    {")
            out.append("        SyntaxOnly syntax;")
            out.append("        auto* b = new %s;" % c.items)
            out.append("        syntax.Track();")
            out.append("        EXPECT_EQ(%s(nullptr, nullptr, b), nullptr);" % fac.name)
            out.append("        syntax.ExpectNoNodes();")
            out.append("        delete b;")
            out.append("    }")
        elif fac.kind == "append_except":
            out.append("    auto* i1 = new %s;" % c.items)
            out.append("    auto* i2 = new %s;" % c.items)
            out.append("    %s* list = %s(Tok(1001), nullptr, i1);" % (c.name, fac.name))
            out.append("    ASSERT_NE(list, nullptr);")
            out.append("    EXPECT_EQ(list->f_RW_EXCEPTION, 1001);")
            out.append("    EXPECT_EQ(%s(Tok(), list, i2), list);" % fac.name)
            out.append("    ExpectItems(list, {i1, i2});")
            out.append("    ExpectChildren(list, {i1, i2});")
            out.append("    delete list;")
            out.append("    {")
            out.append("        SyntaxOnly syntax;")
            out.append("        auto* b = new %s;" % c.items)
            out.append("        syntax.Track();")
            out.append("        EXPECT_EQ(%s(Tok(1001), nullptr, b), nullptr);" % fac.name)
            out.append("        syntax.ExpectNoNodes();")
            out.append("        delete b;")
            out.append("    }")
        out.append("}")
        out.append("")
    out.append("TEST_F(FactoryContract, ClassNamesFollowTheTable)")
    out.append("{")
    out.append("    ASSERT_EQ(NodeClassCount(), %d);" % len(order))
    out.append('    EXPECT_STREQ(NodeClassName(0), "%s");' % order[0].name)
    out.append("}")
    return out


TEST_PARTS = 8


def split_test(lines, parts=TEST_PARTS):
    """The contract test in parts that compile side by side: the shared head, then about
    as many tests in each part."""
    starts = [i for i, l in enumerate(lines) if l.startswith("TEST_F(")]
    head = lines[:starts[0]]
    starts.append(len(lines))
    tests = [lines[starts[k]:starts[k + 1]] for k in range(len(starts) - 1)]
    per = (len(tests) + parts - 1) // parts
    texts = []
    for k in range(parts):
        body = [l for t in tests[k * per:(k + 1) * per] for l in t]
        texts.append("\n".join(head + body) + "\n")
    return texts


def test_part_path(testfile, k):
    root, ext = os.path.splitext(testfile)
    return "%s_%d%s" % (root, k + 1, ext)


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as fh:
            if fh.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    src, outdir, testfile = argv[1:4]
    try:
        enums, classes, order = parse(src)
        validate(enums, classes, order)
        for ext in sorted(argv[4:]):
            parse_extension(ext, classes)
    except TableError as e:
        sys.stderr.write("%s\n" % e)
        return 1
    write_if_changed(os.path.join(outdir, "Nodes.h"), gen_nodes_h(enums, classes, order))
    write_if_changed(os.path.join(outdir, "Nodes.cpp"), gen_nodes_cpp(enums, classes, order))
    write_if_changed(os.path.join(outdir, "Factories.h"), gen_factories_h(enums, classes, order))
    write_if_changed(os.path.join(outdir, "Factories.cpp"), gen_factories_cpp(enums, classes, order))
    for k, text in enumerate(split_test(gen_test(enums, classes, order))):
        write_if_changed(test_part_path(testfile, k), text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
