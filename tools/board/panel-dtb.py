#!/usr/bin/env python3
"""panel-dtb: gives the emulated board's LCD controller a 320x240 panel in a decompiled device tree.

    panel-dtb.py IN.dts OUT.dts

The stock tree of the vexpress-a9 board routes the motherboard's CLCD to a DVI
bridge that only a DRM driver understands. This adds a plain parallel panel
(320x240, 6.414 MHz pixel clock), points the CLCD at it so the fbdev driver
takes it, and switches off the second CLCD on the daughterboard.
"""
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
import re
import sys

PANEL = """
\tpanel {
\t\tcompatible = "panel-dpi";
\t\tport {
\t\t\tendpoint {
\t\t\t\tremote-endpoint = <CLCD_EP>;
\t\t\t\tphandle = <0xf001>;
\t\t\t};
\t\t};
\t\tpanel-timing {
\t\t\tclock-frequency = <6414000>;
\t\t\thactive = <320>;
\t\t\tvactive = <240>;
\t\t\thfront-porch = <20>;
\t\t\thback-porch = <38>;
\t\t\thsync-len = <30>;
\t\t\tvfront-porch = <4>;
\t\t\tvback-porch = <15>;
\t\t\tvsync-len = <3>;
\t\t};
\t};
"""


def block(text, header):
    """Start and end offsets of the node that opens with `header`."""
    start = text.index(header)
    depth = 0
    for position in range(start, len(text)):
        if text[position] == "{":
            depth += 1
        elif text[position] == "}":
            depth -= 1
            if depth == 0:
                return start, position
    raise ValueError(header)


def main():
    source, target = sys.argv[1], sys.argv[2]
    text = open(source).read()

    start, end = block(text, "clcd@10020000 {")
    node = text[start:end]
    endpoint = re.search(r"remote-endpoint = <(0x[0-9a-f]+)>;\s*(?:[^;]*;\s*)*?phandle = <(0x[0-9a-f]+)>;",
                         node)
    own = endpoint.group(2)
    node = node.replace("remote-endpoint = <%s>;" % endpoint.group(1), "remote-endpoint = <0xf001>;")
    text = text[:start] + node + text[end:]

    start, _ = block(text, "clcd@1f000 {")
    opening = start + len("clcd@1f000 {")
    text = text[:opening] + '\n\t\t\t\t\tstatus = "disabled";' + text[opening:]

    root_end = text.rindex("};")
    text = text[:root_end] + PANEL.replace("CLCD_EP", own) + text[root_end:]
    open(target, "w").write(text)


main()
