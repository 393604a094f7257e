"""The dumps of one degraded run, and what the checks ask of them.

A node path is "StartLayer" (the game's main layer) followed by child tags:
"StartLayer.9999.0.5" is cell 5 of the board of the board view.
"""
import json


def nodes(node):
    yield node
    for child in node.get("children", []):
        yield from nodes(child)


def label_texts(node):
    return {n["text"] for n in nodes(node) if n.get("type") == "Label" and "text" in n}


class Dumps:
    """The dumps in `work`, the data folder before and after the run, and
    what the game printed."""

    def __init__(self, work, data_before, data_after, log):
        self.work = work
        self.data_before = data_before
        self.data_after = data_after
        self.log = log
        self.cache = {}

    def load(self, file):
        """The dump, or an empty scene when it was not written."""
        if file not in self.cache:
            path = self.work / file
            self.cache[file] = json.loads(path.read_text()) if path.exists() else None
        return self.cache[file] or {"scene": {}}

    def node(self, file, path):
        """The node at `path`, or None."""
        parts = path.split(".")
        scene = self.load(file)["scene"]
        node = next((c for c in scene.get("children", []) if c.get("class") == parts[0]), None)
        for tag in parts[1:]:
            if node is None:
                return None
            node = next((c for c in node.get("children", []) if c.get("tag") == int(tag)), None)
        return node

    def expect(self, file, path, what):
        if not (self.work / file).exists():
            return [f"{file} was not written"]
        return [] if self.node(file, path) else [f"{file}: {what} is missing ({path})"]

    def labels(self, file):
        return [n for n in nodes(self.load(file)["scene"]) if n.get("type") == "Label"]
