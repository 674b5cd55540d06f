#!/usr/bin/env python3
"""Checks that event delivery stands above the controls in platform/ui, as its includes show:

- the controls, windows, memo, window and accessibility files see of delivery only what they
  register with and fire through (delivery/Registration.h, delivery/EventFiring.h);
- those two, with the state that registration writes (delivery/DeliveryState.h), see nothing of
  platform/ui but the application host, so that they stand below the controls;
- the dispatcher (delivery/EventDelivery.h) is included by the application alone;
- no two files of delivery include each other, directly or through others.

A file is its header and its source together. usage: check-ui-tiers.py <source directory>"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"(platform/[^"]+)\.h"', re.MULTILINE)
SEEN_BY_CONTROLS = {"platform/ui/delivery/Registration", "platform/ui/delivery/EventFiring"}
BELOW_CONTROLS = SEEN_BY_CONTROLS | {"platform/ui/delivery/DeliveryState"}
SEEN_BELOW_CONTROLS = BELOW_CONTROLS | {"platform/ui/ApplicationHost"}
DISPATCHER = "platform/ui/delivery/EventDelivery"


def include_graph(top):
    graph = {}
    for path in sorted((top / "platform").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        node = str(path.relative_to(top).with_suffix(""))
        includes = set(INCLUDE.findall(path.read_text())) - {node}
        graph.setdefault(node, set()).update(includes)
    return graph


def cycles_within(graph, prefix):
    """Each node of `prefix` that can reach itself through nodes of `prefix`, with the way."""
    inside = {node for node in graph if node.startswith(prefix)}
    found = []
    for start in sorted(inside):
        stack, seen = [(start, [start])], set()
        while stack:
            node, way = stack.pop()
            for next_node in sorted(graph.get(node, ()) & inside):
                if next_node == start:
                    found.append(" -> ".join(way + [start]))
                    stack.clear()
                    break
                if next_node not in seen:
                    seen.add(next_node)
                    stack.append((next_node, way + [next_node]))
    return found


def faults(graph):
    for node, includes in sorted(graph.items()):
        ui = {include for include in includes if include.startswith("platform/ui/")}
        delivery = {include for include in ui if include.startswith("platform/ui/delivery/")}
        if node.startswith("platform/ui/") and not node.startswith("platform/ui/delivery/"):
            for include in sorted(delivery - SEEN_BY_CONTROLS):
                yield f"{node} includes {include}: outside delivery, only Registration and EventFiring"
        if node in BELOW_CONTROLS:
            for include in sorted(ui - SEEN_BELOW_CONTROLS):
                yield f"{node} includes {include}: it stands below the controls"
        if DISPATCHER in includes and node != DISPATCHER and not node.startswith("platform/app/"):
            yield f"{node} includes {DISPATCHER}: only the application dispatches events"
    for way in cycles_within(graph, "platform/ui/delivery/"):
        yield f"include loop in delivery: {way}"


def main():
    found = list(faults(include_graph(pathlib.Path(sys.argv[1]))))
    for fault in found:
        print("FAIL", fault)
    if not found:
        print("ok   delivery stands above the controls, with no loop inside it")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
