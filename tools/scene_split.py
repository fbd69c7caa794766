"""Splits scenes that share a layout into one base scene and a short patch per
scene, in the scene loader's patch language (content/scenes/README.md):
`remove` for what a scene lacks, `overrides` for what it sets differently.

The base is the union of the scenes' objects (each scene's children must come
in an order the union keeps) with every value all the scenes that have the
object agree on; a value they set differently is in each scene's patch. A component
whose type differs between the scenes, each type playing the same role, is
written in the base under the role, and each patch names its own type.
A difference the patch language cannot say stops the split, naming the path.
"""

import collections
import copy


class SplitError(Exception):
    pass


def _shared(key, versions):
    """Whether every version sets `key`, all to the same value."""
    versions = list(versions)
    return all(key in v and v[key] == versions[0][key] for v in versions)


def _union_order(lists, where):
    """One order of names in which each list is a subsequence."""
    order = []
    for names in lists:
        at = 0
        for n in names:
            if n in order:
                i = order.index(n)
                if i < at:
                    raise SplitError(f"{where}: the children come in different orders ({n})")
                at = i + 1
            else:
                order.insert(at, n)
                at += 1
    return order


class _Patches:
    def __init__(self, names):
        self.remove = {n: [] for n in names}
        self.overrides = {n: {} for n in names}

    def override(self, scene, path, part):
        slot = self.overrides[scene].setdefault(path, {})
        for key, value in part.items():
            if key == "components":
                slot.setdefault("components", []).extend(value)
            else:
                slot[key] = value


def _join(path, name):
    return f"{path}/{name}" if path else name


def _split_children(path, versions, patches, roles):
    """versions: scene -> list of children (or None when it has none)."""
    lists = {s: [c["name"] for c in kids] for s, kids in versions.items()}
    for s, names in lists.items():
        if len(set(names)) != len(names):
            raise SplitError(f"{path}: two children of one name in {s}")
    order = _union_order(list(lists.values()), path or "the scene")
    out = []
    for name in order:
        having = {s: next(c for c in kids if c["name"] == name) for s, kids in versions.items() if name in lists[s]}
        for s in versions:
            if s not in having:
                patches.remove[s].append(_join(path, name))
        out.append(_split_object(_join(path, name), having, patches, roles))
    return out


def _split_components(path, versions, patches, roles):
    """The base's components, and each scene's component patches."""
    def kind(c):
        return roles.get(c["type"], c["type"])
    shapes = {s: [kind(c) for c in comps] for s, comps in versions.items()}
    first = next(iter(shapes.values()))
    if any(shape != first for shape in shapes.values()):
        raise SplitError(f"{path}: the scenes' components differ in their types or order")
    base = []
    seen = collections.Counter()
    for i, k in enumerate(first):
        comps = {s: versions[s][i] for s in versions}
        nth = seen[k]
        seen[k] += 1
        types = {c["type"] for c in comps.values()}
        placeholder = len(types) > 1
        if placeholder and (k not in roles.values() or nth):
            raise SplitError(f"{path}: component {i} has a different type in each scene")
        keys = [key for key in dict.fromkeys(key for c in comps.values() for key in c) if key != "type"]
        b = {"type": k if placeholder else first[i]}
        for key in keys:
            if _shared(key, comps.values()):
                b[key] = next(iter(comps.values()))[key]
        for s, c in comps.items():
            part = {key: value for key, value in c.items() if key != "type" and key not in b}
            if part or placeholder:
                entry = {"type": c["type"]}
                if nth and not placeholder:
                    entry["index"] = nth
                entry.update(part)
                patches.override(s, path, {"components": [entry]})
        base.append(b)
    return base


def _split_object(path, versions, patches, roles):
    """The base's object at `path`, from each scene's version of it."""
    values = list(versions.values())
    if all(v == values[0] for v in values):
        return copy.deepcopy(values[0])
    if any("prefab" in v for v in values):
        # An instance set apart only by its own overrides: the base holds the
        # plain instance and each scene's overrides go under the instance's path.
        plain = [{k: x for k, x in v.items() if k != "overrides"} for v in values]
        if any(p != plain[0] for p in plain):
            raise SplitError(f"{path}: the prefab instances differ in more than their overrides")
        for s, v in versions.items():
            for inner, part in v.get("overrides", {}).items():
                patches.override(s, _join(path, inner), part)
        return copy.deepcopy(plain[0])
    base = {}
    keys = list(dict.fromkeys(k for v in values for k in v))
    for key in keys:
        if key in ("children", "components"):
            continue
        if _shared(key, values):
            base[key] = values[0][key]
            continue
        if key == "name":
            raise SplitError(f"{path}: named differently in the scenes")
        for s, v in versions.items():
            if key in v:
                patches.override(s, path, {key: v[key]})
    if any("components" in v for v in values):
        base["components"] = _split_components(path, {s: v.get("components", []) for s, v in versions.items()},
                                               patches, roles)
    if any("children" in v for v in values):
        base["children"] = _split_children(path, {s: v.get("children", []) for s, v in versions.items()},
                                           patches, roles)
    return base


def split(scenes, base_name, roles):
    """scenes: name -> scene (a dict with "objects" and perhaps other keys);
    roles: component type -> the role it plays. Returns the base scene and,
    per scene, its patch (a scene based on `base_name`)."""
    names = list(scenes)
    patches = _Patches(names)
    objects = _split_children("", {s: scene["objects"] for s, scene in scenes.items()}, patches, roles)
    base = {"objects": objects}
    out = {}
    for s, scene in scenes.items():
        p = {"base": base_name}
        for key, value in scene.items():
            if key != "objects":
                p[key] = value
        if patches.remove[s]:
            p["remove"] = patches.remove[s]
        if patches.overrides[s]:
            p["overrides"] = patches.overrides[s]
        out[s] = p
    return base, out
