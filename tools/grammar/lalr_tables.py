#!/usr/bin/env python3
"""Turns Bison's XML automaton report into the parse tables of TOracle7Parser.

Layout written (one C++ translation unit):
  - per state: default action (0 = none, -n = reduce by rule n without reading a token);
  - per state: action entries (terminal code, action): shifts by ascending code, then the
    reductions grouped by ascending rule number, each group by ascending code; positive =
    shift to state, -n = reduce by rule n, 0 = accept;
  - per state: goto entries (nonterminal, state);
  - per rule: length and left-hand nonterminal.
Rules are Bison's numbers plus one, so the augmented rule (compilation alone) is rule 1 and
no rule is 0, which means accept.

A state gets a default action exactly when, after conflict resolution, its only action is
one reduction. Bison decides its own defaults before resolving conflicts, so it marks fewer.

Bison cannot pin reduce/reduce conflicts of a plain LALR parser (%expect-rr is GLR only), so
this tool counts the conflicts itself and fails when they drift from the pinned numbers.
The report is about 64 MB: it is streamed, never held whole.
"""
import argparse
import sys
import xml.etree.ElementTree as ET


def fail(msg):
    print('lalr_tables: error: ' + msg, file=sys.stderr)
    sys.exit(1)


def read_report(path):
    terminals = {}      # symbol name -> token code
    nonterminals = {}   # symbol name -> symbol number
    rules = {}          # bison rule number -> (lhs, [rhs symbols], usefulness)
    states = {}         # state number -> (shifts {code: st}, gotos {nt: st}, reductions [(sym, rule, enabled)])
    for _, el in ET.iterparse(path, events=('end',)):
        tag = el.tag
        if tag == 'terminal':
            terminals[el.get('name')] = int(el.get('token-number'))
            el.clear()
        elif tag == 'nonterminal':
            nonterminals[el.get('name')] = int(el.get('symbol-number'))
            el.clear()
        elif tag == 'rule' and el.find('lhs') is not None:
            rhs = [s.text for s in el.find('rhs').findall('symbol')]
            rules[int(el.get('number'))] = (el.find('lhs').text, rhs, el.get('usefulness'))
            el.clear()
        elif tag == 'state':
            n = int(el.get('number'))
            shifts, gotos, reds = {}, {}, []
            acts = el.find('actions')
            for t in acts.find('transitions').findall('transition'):
                sym, target = t.get('symbol'), int(t.get('state'))
                if t.get('type') == 'shift':
                    shifts[terminals[sym]] = target
                else:
                    gotos[sym] = target
            for r in acts.find('reductions').findall('reduction'):
                reds.append((r.get('symbol'), r.get('rule'), r.get('enabled') == 'true'))
            if acts.find('solved-conflicts') is not None and len(acts.find('solved-conflicts')):
                fail('state %d: precedence-resolved conflicts; the grammar declares no precedence' % n)
            states[n] = (shifts, gotos, reds)
            el.clear()
    return terminals, nonterminals, rules, states


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('xml')
    ap.add_argument('output')
    ap.add_argument('--pins', required=True,
                    help='file of "name = number" conflict counts and "useless = lhs: rhs" lines')
    a = ap.parse_args()
    pins = {'useless': []}
    for line in open(a.pins, encoding='utf-8'):
        line = line.strip()
        if not line or line.startswith('#'):
            continue
        key, _, value = line.partition('=')
        key, value = key.strip(), value.strip()
        if key == 'useless':
            pins['useless'].append(value)
        elif key in ('shift_reduce', 'reduce_reduce', 'shift_reduce_states', 'reduce_reduce_states'):
            pins[key] = int(value)
        else:
            fail('%s: unknown pin %r' % (a.pins, key))
    for key in ('shift_reduce', 'reduce_reduce', 'shift_reduce_states', 'reduce_reduce_states'):
        if key not in pins:
            fail('%s: %s is not pinned' % (a.pins, key))

    terminals, nonterminals, rules, states = read_report(a.xml)
    for name in nonterminals:
        if name.startswith('$@') or name.startswith('@'):
            fail('mid-rule action (%s): it adds rules and changes the automaton' % name)
    start_rule = rules[0]
    if start_rule[0] != '$accept' or len(start_rule[1]) != 2 or start_rule[1][1] != '$end':
        fail('unexpected augmented rule %r' % (start_rule,))
    start_symbol = start_rule[1][0]

    # Nonterminals numbered from 1 in Bison's order; the augmented symbol is one of them.
    nt_names = sorted(nonterminals, key=lambda s: nonterminals[s])
    nt_index = {name: i + 1 for i, name in enumerate(nt_names)}

    # Rule table: rule k+1 is Bison's k; the augmented rule has compilation alone.
    nrules = len(rules)
    rule_len = [0] * (nrules + 1)
    rule_lhs = [0] * (nrules + 1)
    for k, (lhs, rhs, _) in rules.items():
        rule_len[k + 1] = 1 if k == 0 else len(rhs)
        rule_lhs[k + 1] = nt_index[lhs]

    def show(sym):
        # terminals appear under their quoted aliases
        return sym[1:-1] if len(sym) > 2 and sym[0] == '"' and sym[-1] == '"' else sym

    useless = sorted('%s: %s' % (lhs, ' '.join(show(s) for s in rhs) if rhs else '%empty')
                     for k, (lhs, rhs, u) in rules.items() if u == 'useless-in-parser')
    others = [(k, u) for k, (_, _, u) in rules.items() if u not in ('useful', 'useless-in-parser')]
    if others:
        fail('rules useless in the grammar: %r' % others)

    sr_tokens = rr_tokens = sr_states = rr_states = 0
    nstates = len(states)
    accept_state = goto_start = None
    default = [0] * nstates
    entries = [None] * nstates
    gotos_out = [None] * nstates
    for n in range(nstates):
        shifts, gotos, reds = states[n]
        # conflicts, counted the way Bison counts them
        by_tok = {}
        has_default = False
        for sym, rule, enabled in reds:
            if sym == '$default':
                has_default = True
                continue
            by_tok.setdefault(terminals[sym], []).append((int(rule), enabled))
        sr = sum(1 for t in by_tok if t in shifts)
        rr = sum(len(v) - 1 for v in by_tok.values() if len(v) > 1)
        sr_tokens += sr
        rr_tokens += rr
        sr_states += sr > 0
        # a state counts as reduce/reduce when two reductions compete where no shift wins
        rr_states += any(len(v) > 1 and t not in shifts for t, v in by_tok.items())

        if any(rule == 'accept' for _, rule, _ in reds):
            accept_state = n
            entries[n] = [(0, 0)]
            gotos_out[n] = []
            continue
        enabled = {}
        for sym, rule, en in reds:
            if en and sym != '$default':
                t = terminals[sym]
                if t in enabled:
                    fail('state %d: token %d reduced twice' % (n, t))
                enabled[t] = int(rule) + 1
        default_rule = None
        if has_default:
            rs = {int(rule) for sym, rule, en in reds if sym == '$default'}
            if len(rs) != 1 or shifts or enabled:
                fail('state %d: $default in an inconsistent state' % n)
            default_rule = rs.pop() + 1
        elif not shifts and enabled and len(set(enabled.values())) == 1:
            default_rule = next(iter(enabled.values()))
        if default_rule is not None:
            default[n] = -default_rule
            entries[n] = []
        else:
            ent = [(t, s) for t, s in sorted(shifts.items())]
            ent += [(t, -r) for t, r in sorted(enabled.items(), key=lambda x: (x[1], x[0]))]
            entries[n] = ent
        gotos_out[n] = sorted(((nt_index[s], st) for s, st in gotos.items()))

    goto_start = states[0][1].get(start_symbol)
    if accept_state is None or goto_start is None:
        fail('no accept state')
    # The state after the start symbol only shifts end of input: reduce the augmented rule there
    # instead, and let the augmented symbol lead from state 0 to the accept entry.
    if entries[goto_start] != [(0, accept_state)] or default[goto_start] != 0:
        fail('state %d after %s does more than shift end of input' % (goto_start, start_symbol))
    default[goto_start] = -1
    entries[goto_start] = []
    gotos_out[0] = sorted(gotos_out[0] + [(nt_index['$accept'], accept_state)])

    problems = []
    for key, got in (('shift_reduce', sr_tokens), ('reduce_reduce', rr_tokens),
                     ('shift_reduce_states', sr_states), ('reduce_reduce_states', rr_states)):
        if got != pins[key]:
            problems.append('%s is %d, pinned %d' % (key, got, pins[key]))
    if useless != sorted(pins['useless']):
        problems.append('rules never reduced: %r, pinned %r' % (useless, sorted(pins['useless'])))
    if problems:
        fail('the grammar drifted: ' + '; '.join(problems))

    nentries = sum(len(e) for e in entries)
    ngotos = sum(len(g) for g in gotos_out)
    ndefault = sum(1 for d in default if d)
    for v in (nstates, nrules, len(nt_names) + 1):
        if v > 32767:
            fail('table does not fit 16 bits')

    def rows(values, per=24):
        out = []
        for i in range(0, len(values), per):
            out.append(','.join(str(v) for v in values[i:i + per]))
        return ',\n'.join(out)

    act_flat, act_off = [], [0]
    for e in entries:
        for t, v in e:
            act_flat += [t, v]
        act_off.append(len(act_flat) // 2)
    goto_flat, goto_off = [], [0]
    for g in gotos_out:
        for s, v in g:
            goto_flat += [s, v]
        goto_off.append(len(goto_flat) // 2)

    with open(a.output, 'w') as f:
        f.write('// Generated by tools/grammar/lalr_tables.py from Bison\'s automaton. Do not edit.\n')
        f.write('#include "plsql/grammar/ParseTables.h"\n\n')
        f.write('namespace tw::grammar {\n\n')
        f.write('static const int16_t kDefault[%d] = {\n%s};\n' % (nstates, rows(default)))
        f.write('static const int32_t kActOffset[%d] = {\n%s};\n' % (nstates + 1, rows(act_off)))
        f.write('static const int16_t kAct[%d] = {\n%s};\n' % (len(act_flat), rows(act_flat)))
        f.write('static const int32_t kGotoOffset[%d] = {\n%s};\n' % (nstates + 1, rows(goto_off)))
        f.write('static const int16_t kGoto[%d] = {\n%s};\n' % (len(goto_flat), rows(goto_flat)))
        f.write('static const int16_t kRuleLen[%d] = {\n%s};\n' % (nrules + 1, rows(rule_len)))
        f.write('static const int16_t kRuleLhs[%d] = {\n%s};\n' % (nrules + 1, rows(rule_lhs)))
        f.write('\nconst ParseTables& parseTables()\n{\n')
        f.write('    static const ParseTables t{%d, %d, %d, %d, %d, %d, %d, %d,\n' % (
            nstates, nrules, nentries, ngotos, ndefault, sr_states, rr_states, len(nt_names)))
        f.write('        kDefault, kActOffset, kAct, kGotoOffset, kGoto, kRuleLen, kRuleLhs};\n')
        f.write('    return t;\n}\n\n} // namespace tw::grammar\n')
    print('lalr_tables: %d states, %d rules, %d action entries, %d gotos, %d default states, '
          '%d/%d conflict states' % (nstates, nrules, nentries, ngotos, ndefault, sr_states, rr_states))


if __name__ == '__main__':
    main()
