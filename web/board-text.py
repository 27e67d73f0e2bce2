#!/usr/bin/python3
"""Writes every character that the board can show: those of the string
literals in the given C++ sources (captions, labels, the window's title, the
figure's names), with printable ASCII. The page's fonts are cut down to them."""

import argparse
import re

# A C++ string literal with an optional encoding prefix; the prefix and what
# wraps it (QStringLiteral, u"...") do not matter here.
LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r'\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]+|[0-7]{1,3}|.)')
SIMPLE = {'n': '\n', 't': '\t', 'r': '\r', '0': '\0', '\\': '\\', '"': '"', "'": "'"}


def unescape(body):
    def one(match):
        code = match.group(1)
        if code[0] in 'uU' and len(code) > 1:
            return chr(int(code[1:], 16))
        if code[0] == 'x':
            return chr(int(code[1:], 16))
        if code[0] in '01234567' and code not in SIMPLE:
            return chr(int(code, 8))
        return SIMPLE.get(code, code)
    return ESCAPE.sub(one, body)


def strip_comments(source):
    # Comments may quote text the board never shows; literals keep their slashes.
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"', re.S)
    return pattern.sub(lambda m: m.group(0) if m.group(0).startswith('"') else ' ', source)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--output', required=True)
    parser.add_argument('sources', nargs='+')
    args = parser.parse_args()
    characters = {chr(c) for c in range(0x20, 0x7f)}
    for path in args.sources:
        with open(path, encoding='utf-8') as source:
            text = strip_comments(source.read())
        for literal in LITERAL.finditer(text):
            characters.update(unescape(literal.group(1)))
    shown = sorted(c for c in characters if c.isprintable())
    with open(args.output, 'w', encoding='utf-8') as output:
        output.write(''.join(shown) + '\n')


if __name__ == '__main__':
    main()
