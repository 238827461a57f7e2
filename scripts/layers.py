#!/usr/bin/env python3
"""Draws the source's layers from the code: one box per folder of formats/, platform/,
viewer/, editor/ and tools/, one arrow per folder whose files include a header of another
(the arrow points at what is used). Prints a Graphviz graph; scripts/screenshots turns it
into docs/pictures/architecture.png. An arrow that closes a loop between two folders is
drawn red: a lower layer that reaches back up into the one above it."""
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else '.'
TOPS = ['tools', 'viewer', 'editor', 'platform', 'formats']
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# Folders that hold windows and widgets, drawn as the top row of each program.
LABELS = {
    'viewer': 'viewer\n(windows)', 'editor': 'editor\n(windows)',
}


# Files drawn as a box of their own, apart from their folder: the editor's project document
# and the plain model it holds live beside the windows and views that show them.
OWN_BOXES = {
    'editor/editor_document': 'editor/document', 'editor/project_file': 'editor/document',
    'editor/surface/layout_model': 'editor/document', 'editor/rule_text': 'editor/rule_text',
}


def module_of(path):
    stem = path.rsplit('.', 1)[0]
    if stem in OWN_BOXES:
        return OWN_BOXES[stem]
    parts = path.split('/')
    if parts[0] not in TOPS:
        return None
    return '/'.join(parts[:-1]) if len(parts) > 2 else parts[0]


def main():
    edges = {}
    modules = set()
    for top in TOPS:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith(('.cpp', '.h')):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, ROOT).replace(os.sep, '/')
                source = module_of(rel)
                modules.add(source)
                with open(full, encoding='utf-8', errors='replace') as f:
                    text = f.read()
                for header in INCLUDE.findall(text):
                    target = module_of(header)
                    if target and target != source:
                        modules.add(target)
                        edges[(source, target)] = edges.get((source, target), 0) + 1
    print('digraph layers {')
    print('  rankdir=TB; nodesep=0.25; ranksep=0.45;')
    print('  node [shape=box, style="rounded,filled", fontname="DejaVu Sans", fontsize=10];')
    print('  edge [color="#557799", arrowsize=0.6];')
    colours = {'tools': '#f3e5ab', 'viewer': '#cfe8cf', 'editor': '#cfdcf0',
               'platform': '#eeeeee', 'formats': '#e0e0e0'}
    for top in TOPS:
        members = sorted(m for m in modules if m.split('/')[0] == top)
        if not members:
            continue
        print(f'  subgraph "cluster_{top}" {{ label="{top}/"; fontname="DejaVu Sans"; '
              f'fontsize=11; color="#999999";')
        for m in members:
            label = LABELS.get(m, m.split('/', 1)[1] if '/' in m else m)
            print(f'    "{m}" [label="{label}", fillcolor="{colours[top]}"];')
        print('  }')
    for (a, b), count in sorted(edges.items()):
        back = (b, a) in edges
        style = ' [color="#cc2222", penwidth=1.6]' if back else ''
        print(f'  "{a}" -> "{b}"{style};  // {count} includes')
    print('}')


if __name__ == '__main__':
    main()
